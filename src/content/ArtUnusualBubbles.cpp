// Bubbles with a job of their own: power-up carriers, the centre wheel of a
// round field, and the lightning, cloud and black-hole bubbles.
#include <cmath>
#include <string>
#include <vector>

#include "content/ArtPaint.h"
#include "content/ArtRecipes.h"
#include "platform/Random.h"

namespace gp::art {
namespace {

// Draws eight 128-pixel bubble pictures with cairo and hands them out as a list of named recipes.
// Every painter works in layers from back to front: a body, then glows or shadows, then the icon,
// with the gloss last so that it lies over the rest. The four power-ups start from one shared
// ringed body, while the others build their own. Path helpers only add an outline to the current
// path, and the caller then strokes, fills or clips it. Because cairo keeps source, line width,
// clip and fill rule between calls, the order of steps matters and save/restore pairs fence off
// the changes.
constexpr int kBall = 128;
// The centre is half of kBall, and the radius leaves a 2 pixel margin for outlines: 64 - 62 = 2.
// The three values must change together.
constexpr double kC = 64, kR = 62;

// Power-up bubbles share a deep night-blue body in a gold ring, so they never
// read as a colour to match; the icon says which power it is.
void PowerBody(cairo_t* cr, Rgb glow) {
    BubbleBody(cr, kC, kC, kR, Hex(0x2c2366));
    cairo_save(cr);
    CirclePath(cr, kC, kC, kR);
    cairo_clip(cr);
    // The halo sits 4 pixels below the centre and fades to nothing at 0.75 * 62 = 46.5 pixels, so
    // the paint below leaves no edge although it covers the whole clip.
    cairo_pattern_t* halo = cairo_pattern_create_radial(kC, kC + 4, 0, kC, kC + 4, 0.75 * kR);
    Stop(halo, 0, glow, 0.65);
    Stop(halo, 1, glow, 0);
    cairo_set_source(cr, halo);
    cairo_paint(cr);
    cairo_pattern_destroy(halo);
    cairo_restore(cr);

    cairo_save(cr);
    // A 6 pixel stroke at radius 58 covers 55 to 61, so the ring stays inside the bubble's edge at
    // 62.
    CirclePath(cr, kC, kC, kR - 4);
    cairo_set_line_width(cr, 6);
    cairo_pattern_t* gold = cairo_pattern_create_linear(kC - kR, kC - kR, kC + kR, kC + kR);
    Stop(gold, 0, Hex(0xfff3b0));
    Stop(gold, 0.35, Hex(0xf7c53a));
    Stop(gold, 0.7, Hex(0xd08c16));
    Stop(gold, 1, Hex(0x7a4a08));
    cairo_set_source(cr, gold);
    cairo_stroke(cr);
    // The context holds its own reference to its source, so the pattern can be released here while
    // it is still set.
    cairo_pattern_destroy(gold);
    // Two thin dark lines sit on the ring's edges, at radii 54.6 and 61.2. The outer one ends at
    // 61.8, still within the bubble.
    for (double rr : {kR - 7.4, kR - 0.8}) {
        CirclePath(cr, kC, kC, rr);
        cairo_set_line_width(cr, 1.2);
        Source(cr, Hex(0x4a2a05), 0.7);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// Fills the current path with a vertical gradient from `top` to `bottom`
// and outlines it underneath in `ink`.
void FillShape(cairo_t* cr, Rgb top, Rgb bottom, Rgb ink, double line = 2.4) {
    double x0, y0, x1, y1;
    // The extents are read while the path still exists, and they leave out the line width. Several
    // shapes in one path share a single gradient, from the highest point to the lowest.
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    cairo_set_line_width(cr, line);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Source(cr, ink, 0.9);
    // Stroking first lets the fill cover the inner half of the line, so a width of 2.4 shows as
    // 1.2 outside the shape. The path must be preserved for that fill, which then uses it up.
    cairo_stroke_preserve(cr);
    VerticalGradient(cr, y0, y1, {{0, top}, {1, bottom}});
    cairo_fill(cr);
}

// The painters passed in only lay down a path. Putting several parts into one painter gives them a
// single shadow instead of shadows that darken where they overlap.
void Shadowed(cairo_t* cr, const Painter& shape, double alpha = 0.55) {
    SoftFill(cr, 2.5, 1.5, 3, alpha, Hex(0x0a0620), shape);
}

// The flame is written in units of about -1 to 1 around its centre, tip at the top, and scaled by
// s. Cairo stores path points already transformed, so the path outlives the restore and a later
// stroke keeps its width in pixels.
void FlamePath(cairo_t* cr, double cx, double cy, double s) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s, s);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0.08, -1.0);
    cairo_curve_to(cr, 0.4, -0.6, 0.82, -0.3, 0.74, 0.3);
    cairo_curve_to(cr, 0.68, 0.76, 0.36, 0.98, 0, 0.98);
    cairo_curve_to(cr, -0.4, 0.98, -0.74, 0.72, -0.74, 0.28);
    cairo_curve_to(cr, -0.74, -0.06, -0.52, -0.28, -0.42, -0.56);
    cairo_curve_to(cr, -0.3, -0.34, -0.22, -0.24, -0.12, -0.18);
    cairo_curve_to(cr, -0.14, -0.55, -0.04, -0.8, 0.08, -1.0);
    cairo_close_path(cr);
    cairo_restore(cr);
}

// Three nested flames, from red outside to near white inside, over a slightly larger soft glow.
void PowerFire(cairo_t* cr) {
    PowerBody(cr, Hex(0xff6a1a));
    const double s = 0.52 * kR;
    SoftFill(cr, 5, 0, 0, 0.9, Hex(0xff8a20), [&](cairo_t* c) { FlamePath(c, kC, kC + 2, s * 1.05); });
    FlamePath(cr, kC, kC + 2, s);
    FillShape(cr, Hex(0xff3d1a), Hex(0xffa21f), Hex(0x7a1404));
    // Smaller flames are moved down so that their bases stay close together while the tips step
    // lower. In units of s the bases lie at 0.98, 0.93 and 0.89, the tips at -1, -0.26 and 0.3.
    FlamePath(cr, kC + 0.02 * s, kC + 2 + 0.34 * s, 0.6 * s);
    // A line width of 0.01 makes the outline practically vanish, leaving just the gradient.
    FillShape(cr, Hex(0xffc93a), Hex(0xfff2a0), Hex(0xff8a20), 0.01);
    FlamePath(cr, kC + 0.02 * s, kC + 2 + 0.6 * s, 0.3 * s);
    Source(cr, Hex(0xfffdf0));
    cairo_fill(cr);
    BubbleGloss(cr, kC, kC, kR, 0.9);
}

// The leaf grows from (x, y) along the angle, and its tip lies at the full length. The curves
// reach three quarters of their control points' offset, so the leaf is 1.5 times `width` across at
// its middle.
void LeafPath(cairo_t* cr, double x, double y, double length, double width, double angle) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, length * 0.3, -width, length * 0.8, -width, length, 0);
    cairo_curve_to(cr, length * 0.8, width, length * 0.3, width, 0, 0);
    cairo_close_path(cr);
    cairo_restore(cr);
}

// The order hides the joins: leaves first, then the arrow over their roots, then the mound over
// the foot of the stem.
void PowerGrow(cairo_t* cr) {
    PowerBody(cr, Hex(0x6ee04a));
    const double s = 0.52 * kR;
    auto arrow = [&](cairo_t* c) {
        cairo_new_sub_path(c);
        PolygonPath(c, {{kC, kC - 1.0 * s}, {kC + 0.6 * s, kC - 0.36 * s}, {kC + 0.2 * s, kC - 0.36 * s},
                        {kC + 0.2 * s, kC + 0.9 * s}, {kC - 0.2 * s, kC + 0.9 * s}, {kC - 0.2 * s, kC - 0.36 * s},
                        {kC - 0.6 * s, kC - 0.36 * s}});
    };
    auto leaves = [&](cairo_t* c) {
        // With y pointing down, M_PI + 0.55 aims up and to the left, and -0.55 mirrors it to the
        // right. Both roots lie 0.16 * s from the middle, inside the stem's half width of 0.2 * s.
        LeafPath(c, kC - 0.16 * s, kC + 0.42 * s, 0.78 * s, 0.3 * s, M_PI + 0.55);
        LeafPath(c, kC + 0.16 * s, kC + 0.14 * s, 0.78 * s, 0.3 * s, -0.55);
    };
    Shadowed(cr, [&](cairo_t* c) {
        arrow(c);
        leaves(c);
    });
    leaves(cr);
    FillShape(cr, Hex(0x9ff07a), Hex(0x2f9a2a), Hex(0x124a10));
    cairo_set_line_width(cr, 1.4);
    Source(cr, Hex(0x1d6b18), 0.7);
    // The veins repeat the leaves' roots and angles and run 0.6 * s of their 0.78 * s length.
    // Moving a leaf means moving its vein too.
    cairo_move_to(cr, kC - 0.16 * s, kC + 0.42 * s);
    cairo_line_to(cr, kC - 0.16 * s - 0.6 * s * std::cos(0.55), kC + 0.42 * s - 0.6 * s * std::sin(0.55));
    cairo_move_to(cr, kC + 0.16 * s, kC + 0.14 * s);
    cairo_line_to(cr, kC + 0.16 * s + 0.6 * s * std::cos(0.55), kC + 0.14 * s - 0.6 * s * std::sin(0.55));
    cairo_stroke(cr);
    arrow(cr);
    FillShape(cr, Hex(0xd8ff9a), Hex(0x46b834), Hex(0x124a10));
    // The mound is centred at 0.92 * s, just below the stem's end at 0.9 * s, so it covers the cut
    // edge.
    EllipsePath(cr, kC, kC + 0.92 * s, 0.55 * s, 0.14 * s);
    FillShape(cr, Hex(0x9a6a3a), Hex(0x5a3818), Hex(0x2a1808), 1.6);
    BubbleGloss(cr, kC, kC, kR, 0.9);
}

void PowerWater(cairo_t* cr) {
    PowerBody(cr, Hex(0x3ab8ff));
    const double s = 0.5 * kR;
    // Builds a closed band 0.2 * s thick: the first loop follows the upper edge to the right, the
    // second returns along the lower edge. The sine runs through 4 * M_PI, which is two full
    // waves.
    auto wave = [&](cairo_t* c, double y, double amp) {
        cairo_new_sub_path(c);
        cairo_move_to(c, kC - 0.95 * s, y);
        for (int i = 1; i <= 40; ++i) {
            double t = i / 40.0;
            cairo_line_to(c, kC - 0.95 * s + 1.9 * s * t, y + amp * std::sin(t * 4 * M_PI));
        }
        // This pass has to run backwards; going left to right again would make the outline cross
        // itself.
        for (int i = 40; i >= 0; --i) {
            double t = i / 40.0;
            cairo_line_to(c, kC - 0.95 * s + 1.9 * s * t, y + 0.2 * s + amp * std::sin(t * 4 * M_PI));
        }
        cairo_close_path(c);
    };
    Shadowed(cr, [&](cairo_t* c) {
        DropPath(c, kC, kC - 0.22 * s, 0.78 * s);
        wave(c, kC + 0.72 * s, 0.09 * s);
    });
    DropPath(cr, kC, kC - 0.22 * s, 0.78 * s);
    FillShape(cr, Hex(0x9ce8ff), Hex(0x1f7fe0), Hex(0x0a2a6a));
    EllipsePath(cr, kC - 0.25 * s, kC - 0.02 * s, 0.1 * s, 0.2 * s);
    Source(cr, {1, 1, 1}, 0.85);
    cairo_fill(cr);
    wave(cr, kC + 0.72 * s, 0.09 * s);
    FillShape(cr, Hex(0xbff4ff), Hex(0x4ab0f0), Hex(0x0a2a6a), 2);
    BubbleGloss(cr, kC, kC, kR, 0.9);
}

void PowerTriple(cairo_t* cr) {
    PowerBody(cr, Hex(0xd070ff));
    // With s = 32.24 the small bubbles have a radius of about 14.2, and their centres lie about 32
    // apart, which leaves gaps of nearly 4 pixels on all three sides.
    const double s = 0.52 * kR, r = 0.44 * s;
    struct Mini {
        double x, y;
        Rgb c;
    };
    const Mini minis[] = {{kC, kC - 0.44 * s, Hex(0xdc1e3e)},
                          {kC - 0.5 * s, kC + 0.42 * s, Hex(0x2b7fe3)},
                          {kC + 0.5 * s, kC + 0.42 * s, Hex(0xffde2a)}};
    Shadowed(cr, [&](cairo_t* c) {
        for (auto& m : minis) CirclePath(c, m.x, m.y, r);
    });
    for (auto& m : minis) {
        BubbleBody(cr, m.x, m.y, r, m.c);
        BubbleGloss(cr, m.x, m.y, r);
    }
    BubbleGloss(cr, kC, kC, kR, 0.9);
}

// The wheel is layered as shadow, ink outline, wood, highlights and hub. The hub comes last
// because it covers the point where the spokes meet.
void Wheel(cairo_t* cr) {
    const Rgb wood = Hex(0xa8642e), ink = Hex(0x3a1e0a);
    // Strokes eight spokes, each a thin shaft and a thicker handle, in whatever source the caller
    // has set. `extra` widens both for the outline pass. Round caps add half the width: a handle
    // ends at 0.9 * 62 + 6 = 61.8, or 63.3 with the outline, still inside the picture.
    auto spokes = [&](cairo_t* c, double extra) {
        cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
        for (int i = 0; i < 8; ++i) {
            // Taking off a quarter turn puts spoke 0 straight up, since y points down.
            double a = i * M_PI / 4 - M_PI / 2;
            double ca = std::cos(a), sa = std::sin(a);
            cairo_set_line_width(c, 8 + extra);
            cairo_move_to(c, kC, kC);
            cairo_line_to(c, kC + 0.76 * kR * ca, kC + 0.76 * kR * sa);
            cairo_stroke(c);
            cairo_set_line_width(c, 12 + extra);
            cairo_move_to(c, kC + 0.78 * kR * ca, kC + 0.78 * kR * sa);
            cairo_line_to(c, kC + 0.9 * kR * ca, kC + 0.9 * kR * sa);
            cairo_stroke(c);
        }
    };
    // Leaves two circles in the path, which the even-odd rule fills as a band with an open middle.
    // The rule stays set on the context, so the passes on the main one are wrapped in save and
    // restore.
    auto ring = [&](cairo_t* c) {
        cairo_set_fill_rule(c, CAIRO_FILL_RULE_EVEN_ODD);
        CirclePath(c, kC, kC, 0.72 * kR);
        CirclePath(c, kC, kC, 0.52 * kR);
    };
    Blurred(cr, 3, 2, 3.5, 0.6, [&](cairo_t* c) {
        Source(c, {0, 0, 0});
        spokes(c, 0);
        ring(c);
        cairo_fill(c);
    });
    // Outlines first, wood on top: the spokes and the ring share one outline.
    Source(cr, ink);
    // An extra 3 leaves 1.5 pixels of ink on each side of the wood, matching the visible half of
    // the ring's 3 pixel stroke below.
    spokes(cr, 3);
    cairo_save(cr);
    ring(cr);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_pattern_t* grain = cairo_pattern_create_linear(kC - kR, kC - kR, kC + kR, kC + kR);
    Stop(grain, 0, Lighter(wood, 0.45));
    Stop(grain, 0.5, wood);
    Stop(grain, 1, Darker(wood, 0.45));
    cairo_set_source(cr, grain);
    spokes(cr, 0);
    cairo_save(cr);
    ring(cr);
    cairo_set_source(cr, grain);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(grain);
    // Lit upper edges of the handles and the ring.
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4 - M_PI / 2;
        double ca = std::cos(a), sa = std::sin(a);
        cairo_set_line_width(cr, 2.5);
        // The highlights are shifted 2 pixels up and left, towards the light end of the wood
        // gradient.
        cairo_move_to(cr, kC + 0.8 * kR * ca - 2, kC + 0.8 * kR * sa - 2);
        cairo_line_to(cr, kC + 0.89 * kR * ca - 2, kC + 0.89 * kR * sa - 2);
        Source(cr, {1, 1, 1}, 0.4);
        cairo_stroke(cr);
    }
    cairo_new_sub_path(cr);
    // From M_PI to 1.5 * M_PI is the upper left quarter, because angles run clockwise on screen.
    cairo_arc(cr, kC, kC, 0.68 * kR, M_PI * 1.0, M_PI * 1.5);
    cairo_set_line_width(cr, 2.5);
    Source(cr, {1, 1, 1}, 0.35);
    cairo_stroke(cr);
    // The gold line runs along the middle of the band: (0.52 + 0.72) / 2 = 0.62.
    CirclePath(cr, kC, kC, 0.62 * kR);
    cairo_set_line_width(cr, 2.6);
    Source(cr, Hex(0xf2c248));
    cairo_stroke(cr);
    cairo_restore(cr);
    // Brass hub with a jewel.
    const double hub = 0.3 * kR;
    SoftFill(cr, 2, 1.5, 2.5, 0.6, {0, 0, 0}, [&](cairo_t* c) { CirclePath(c, kC, kC, hub); });
    CirclePath(cr, kC, kC, hub);
    // The gradient starts up and left of the centre, but still inside the hub's circle, so the
    // bright spot looks like light on a dome.
    cairo_pattern_t* brass = cairo_pattern_create_radial(kC - 0.4 * hub, kC - 0.4 * hub, 0, kC, kC, hub);
    Stop(brass, 0, Hex(0xfff2b0));
    Stop(brass, 0.6, Hex(0xe0a52a));
    Stop(brass, 1, Hex(0x8a5a0c));
    cairo_set_source(cr, brass);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(brass);
    cairo_set_line_width(cr, 1.6);
    Source(cr, Hex(0x4a2a05));
    cairo_stroke(cr);
    for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4;
        // The studs sit about 14.5 pixels out, between the jewel's edge at 9.7 and the hub's edge
        // at 18.6.
        CirclePath(cr, kC + 0.78 * hub * std::cos(a), kC + 0.78 * hub * std::sin(a), 1.6);
        Source(cr, Hex(0x6a4208));
        cairo_fill(cr);
    }
    const double jewel = 0.52 * hub;
    BubbleBody(cr, kC, kC, jewel, Hex(0xe0203a));
    StarPath(cr, kC, kC, jewel * 0.75, jewel * 0.35, 8, 0);
    Source(cr, {1, 1, 1}, 0.18);
    cairo_fill(cr);
    BubbleGloss(cr, kC, kC, jewel);
}

void BoltPath(cairo_t* cr, double cx, double cy, double s) {
    const double p[][2] = {{-0.1, -1.0}, {0.52, -1.0}, {0.12, -0.24}, {0.56, -0.24},
                           {-0.3, 1.0},  {-0.04, 0.1}, {-0.5, 0.1}};
    // With no current point after this call, the first line_to acts as a move_to, so the loop
    // needs no special first step.
    cairo_new_sub_path(cr);
    for (auto& q : p) cairo_line_to(cr, cx + q[0] * s, cy + q[1] * s);
    cairo_close_path(cr);
}

void Light(cairo_t* cr) {
    BubbleBody(cr, kC, kC, kR, Hex(0x3b3fc4));
    cairo_save(cr);
    CirclePath(cr, kC, kC, kR);
    cairo_clip(cr);
    cairo_pattern_t* halo = cairo_pattern_create_radial(kC, kC, 0, kC, kC, 0.8 * kR);
    Stop(halo, 0, Hex(0x9ae8ff), 0.7);
    Stop(halo, 1, Hex(0x9ae8ff), 0);
    cairo_set_source(cr, halo);
    cairo_paint(cr);
    cairo_pattern_destroy(halo);
    // Little arcs of electricity crawling along the inside of the rim.
    Random rnd(5);
    cairo_set_line_width(cr, 1.6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int k = 0; k < 5; ++k) {
        double a = k * 2 * M_PI / 5 + 0.5;
        cairo_new_path(cr);
        for (int i = 0; i <= 6; ++i) {
            // Seven points 0.12 apart span 0.72 radians, while the arcs start 1.26 apart, so gaps
            // remain between them. The radius wavers by up to 5 around 49.6, which stays inside
            // the rim.
            double b = a + i * 0.12, rr = 0.8 * kR + rnd.Range(-5.f, 5.f);
            cairo_line_to(cr, kC + rr * std::cos(b), kC + rr * std::sin(b));
        }
        Source(cr, Hex(0xc8f4ff), 0.8);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    const double s = 0.56 * kR;
    // The glow uses a bolt 8% larger and lies under the shadow and the bolt itself.
    SoftFill(cr, 5, 0, 0, 1, Hex(0xfff27a), [&](cairo_t* c) { BoltPath(c, kC, kC, s * 1.08); });
    Shadowed(cr, [&](cairo_t* c) { BoltPath(c, kC, kC, s); }, 0.4);
    BoltPath(cr, kC, kC, s);
    FillShape(cr, Hex(0xfffbe0), Hex(0xffbe1a), Hex(0x8a4a00), 2.6);
    BubbleGloss(cr, kC, kC, kR);
}

void CloudPath(cairo_t* cr, double cx, double cy, double s) {
    const double puffs[][3] = {{-0.52, 0.18, 0.36}, {-0.12, -0.12, 0.5}, {0.4, 0.02, 0.42},
                               {0.68, 0.3, 0.28},   {0.1, 0.3, 0.38},    {-0.3, 0.34, 0.3}};
    // Overlapping circles merge when filled under the default winding rule, but a stroke still
    // draws the arcs inside the cloud.
    for (auto& p : puffs) CirclePath(cr, cx + p[0] * s, cy + p[1] * s, p[2] * s);
}

// A faint small cloud sits behind, up and to the right, and the main one is drawn over it.
void Cloud(cairo_t* cr) {
    BubbleBody(cr, kC, kC, kR, Hex(0x68b8f0));
    const double s = 0.62 * kR;
    cairo_save(cr);
    CirclePath(cr, kC, kC, kR - 2);
    cairo_clip(cr);
    CloudPath(cr, kC + 0.45 * kR, kC - 0.42 * kR, 0.45 * s);
    Source(cr, {1, 1, 1}, 0.5);
    cairo_fill(cr);
    cairo_restore(cr);
    Shadowed(cr, [&](cairo_t* c) { CloudPath(c, kC - 0.04 * kR, kC + 0.06 * kR, s); }, 0.35);
    cairo_save(cr);
    CloudPath(cr, kC - 0.04 * kR, kC + 0.06 * kR, s);
    cairo_set_line_width(cr, 2.6);
    Source(cr, Hex(0x3a6a9a), 0.7);
    // The stroke must come before the fill, which then hides the arcs where puffs overlap and
    // leaves just the outer contour.
    cairo_stroke_preserve(cr);
    VerticalGradient(cr, kC - 0.4 * s, kC + 0.7 * s, {{0, {1, 1, 1}}, {0.55, Hex(0xf4f8ff)}, {1, Hex(0xbcd2ea)}});
    cairo_fill(cr);
    cairo_restore(cr);
    BubbleGloss(cr, kC, kC, kR);
}

// Everything up to the restore is clipped to the disc; the hole, its glow and the dark rim are
// drawn afterwards, on top.
void BlackHole(cairo_t* cr) {
    cairo_save(cr);
    CirclePath(cr, kC, kC, kR);
    cairo_pattern_t* body = cairo_pattern_create_radial(kC, kC, 0, kC, kC, kR);
    Stop(body, 0, Hex(0x000000));
    Stop(body, 0.55, Hex(0x1a0a34));
    Stop(body, 0.9, Hex(0x3c1670));
    Stop(body, 1, Hex(0x1a0830));
    cairo_set_source(cr, body);
    // The disc's path is kept after filling because the clip below reuses it.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    cairo_clip(cr);
    // Spiral arms wind in towards the middle, brighter as they fall in.
    auto arms = [&](cairo_t* c, double width) {
        cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
        for (int k = 0; k < 4; ++k) {
            double a0 = k * M_PI / 2;
            for (int i = 0; i < 60; ++i) {
                double t0 = i / 60.0, t1 = (i + 1) / 60.0;
                auto at = [&](double t, double& x, double& y) {
                    // t runs from the hole outwards, turning 1.3 times. The radius goes from 0.22
                    // to 1.08 of kR, so the faint outer ends pass the disc's edge and the clip
                    // cuts them.
                    double rr = (0.22 + 0.86 * t) * kR, a = a0 + t * 2.6 * M_PI;
                    x = kC + rr * std::cos(a);
                    y = kC + rr * std::sin(a);
                };
                double x0, y0, x1, y1;
                at(t0, x0, y0);
                at(t1, x1, y1);
                cairo_move_to(c, x0, y0);
                cairo_line_to(c, x1, y1);
                // At width 10 this gives 12 at the hole and about 2.2 at the last piece, while the
                // opacity falls almost to zero.
                cairo_set_line_width(c, width * (1.2 - t0));
                Rgb col = Mix(Hex(0xffd0ff), Hex(0x8a3cff), t0);
                Source(c, col, 0.95 * (1 - t0));
                cairo_stroke(c);
            }
        }
    };
    // A wide blurred pass beneath the thin sharp one makes the arms glow.
    Blurred(cr, 3, 0, 0, 1, [&](cairo_t* c) { arms(c, 10); });
    arms(cr, 3.5);
    Random rnd(3);
    for (int i = 0; i < 18; ++i) {
        // Stars keep between 0.35 and 0.92 of kR, clear of the hole at 0.23. No call takes more
        // than one random draw among its arguments, since C++ leaves their order open and the
        // picture could then differ between compilers.
        double a = rnd.Range(0.f, 6.283f), d = rnd.Range(0.35f, 0.92f) * kR;
        CirclePath(cr, kC + d * std::cos(a), kC + d * std::sin(a), rnd.Range(0.5f, 1.3f));
        Source(cr, {1, 1, 1}, rnd.Range(0.5f, 0.95f));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // The glowing edge of the hole itself.
    Blurred(cr, 3, 0, 0, 1, [&](cairo_t* c) {
        CirclePath(c, kC, kC, 0.25 * kR);
        cairo_set_line_width(c, 5);
        Source(c, Hex(0xffb0ff));
        cairo_stroke(c);
    });
    // The black disc covers the inner part of the glow, so the light shows just around the hole.
    CirclePath(cr, kC, kC, 0.23 * kR);
    Source(cr, {0, 0, 0});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    Source(cr, Hex(0xffe8ff), 0.9);
    cairo_stroke(cr);
    // A 2 pixel line at radius 61 ends exactly at kR.
    CirclePath(cr, kC, kC, kR - 1);
    cairo_set_line_width(cr, 2);
    Source(cr, Hex(0x0c0418), 0.9);
    cairo_stroke(cr);
    BubbleGloss(cr, kC, kC, kR, 0.55);
}

}  // namespace

// Pairs each name with a size and a painter; nothing is drawn while the list is built. The sizes
// must stay kBall square because the painters place everything around the fixed centre kC.
std::vector<Recipe> SpecialRecipes() {
    return {
        {"power_FIRE", kBall, kBall, PowerFire},   {"power_GROW", kBall, kBall, PowerGrow},
        {"power_WATER", kBall, kBall, PowerWater}, {"power_TRIPLE", kBall, kBall, PowerTriple},
        {"wheel", kBall, kBall, Wheel},            {"light", kBall, kBall, Light},
        {"cloud", kBall, kBall, Cloud},            {"black_hole", kBall, kBall, BlackHole},
    };
}

}  // namespace gp::art
