// Screens and furniture: the backgrounds, buttons, panels, the score bar,
// the HUD strip, and the parts of the launcher area (catapult, swap ring,
// pots, side walls).
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "content/ArtPaint.h"
#include "content/ArtRecipes.h"
#include "platform/Random.h"

namespace gp::art {
namespace {

// The three golds run from light to dark so they can be used as highlight, middle and shadow of
// one rounded metal strip. TopBar and Wall both build their trim and body from these colours, so a
// change here shifts both pieces together.
const Rgb kGoldLight = Hex(0xfff0a8), kGold = Hex(0xf2bf3a), kGoldDark = Hex(0x9a6410);
const Rgb kIndigo = Hex(0x3b3f9e), kIndigoDark = Hex(0x22246a);

// Paints from back to front, so each layer covers the ones before it. The bubbles and the weed
// draw from the same generator in turn, so adding, removing or reordering a draw in the bubble
// loop also changes every frond.
void BackgroundGame(cairo_t* cr) {
    const double w = 540, h = 960;
    VerticalGradient(cr, 0, h,
                     {{0, Hex(0x7ab4d8)}, {0.35, Hex(0x4f7fb8)}, {0.7, Hex(0x2f3f82)}, {1, Hex(0x171838)}});
    cairo_paint(cr);
    // Sun rays from above the top left, fading as they go down.
    cairo_save(cr);
    for (int i = 0; i < 5; ++i) {
        // The ray centres go from 0.25 to 1.05 radians below the horizontal in steps of 0.2.
        // Half-widths alternate between 0.05 and 0.07, so neighbours keep a gap of 0.2 - 0.12 =
        // 0.08 radians and their light never adds up.
        double a = 0.25 + i * 0.2, spread = 0.05 + 0.02 * (i % 2);
        PolygonPath(cr, {{-60, -80}, {-60 + 1400 * std::cos(a - spread), -80 + 1400 * std::sin(a - spread)},
                         {-60 + 1400 * std::cos(a + spread), -80 + 1400 * std::sin(a + spread)}});
        // The fade reaches zero at 900 units while the triangles run to 1400, so their straight
        // far ends fall where the ray is already transparent.
        cairo_pattern_t* ray = cairo_pattern_create_radial(-60, -80, 0, -60, -80, 900);
        Stop(ray, 0, {1, 1, 1}, 0.16);
        Stop(ray, 1, {1, 1, 1}, 0);
        cairo_set_source(cr, ray);
        cairo_fill(cr);
        cairo_pattern_destroy(ray);
    }
    cairo_restore(cr);
    // Far-off soft bubbles drifting up.
    Random rnd(42);
    for (int i = 0; i < 26; ++i) {
        double x = rnd.Range(0.f, float(w)), y = rnd.Range(40.f, float(h) * 0.85f), r = rnd.Range(6.f, 34.f);
        double a = rnd.Range(0.04f, 0.1f);
        CirclePath(cr, x, y, r);
        // The gradient starts from a point up and left of the centre, and its opacity grows from
        // 0.3a there to 1.4a at the rim. That makes the bubble look hollow with a bright edge;
        // with the largest a of 0.1 the rim is still only 0.14 opaque.
        cairo_pattern_t* b = cairo_pattern_create_radial(x - r * 0.3, y - r * 0.3, 0, x, y, r);
        Stop(b, 0, {1, 1, 1}, a * 0.3);
        Stop(b, 0.8, {1, 1, 1}, a * 0.6);
        Stop(b, 1, {1, 1, 1}, a * 1.4);
        cairo_set_source(cr, b);
        cairo_fill(cr);
        cairo_pattern_destroy(b);
    }
    // Rolling hills at the bottom, two layers deep.
    struct Hill {
        double base, amp, freq, phase;
        Rgb colour;
        double alpha;
    };
    // Listed far to near: the second hill is lower, darker and more opaque, and must come later to
    // overlap the first. The two sine terms can move a crest by at most 1.4 * amp, so the first
    // stays between about 704 and 776.
    const Hill hills[] = {{740, 26, 2.2, 0.4, Hex(0x26306e), 0.75}, {810, 30, 1.6, 2.1, Hex(0x1a1c48), 0.9}};
    for (auto& hill : hills) {
        cairo_move_to(cr, 0, h);
        // The step of 6 divides 540 exactly, so the last sample lands on the right edge. With a
        // width that is not a multiple of 6 the crest would stop short and slope straight down to
        // the corner.
        for (int x = 0; x <= int(w); x += 6) {
            double t = x / w;
            cairo_line_to(cr, x,
                          hill.base + hill.amp * std::sin(t * hill.freq * M_PI * 2 + hill.phase) +
                              0.4 * hill.amp * std::sin(t * 7.3 + hill.phase * 3));
        }
        cairo_line_to(cr, w, h);
        cairo_close_path(cr);
        Source(cr, hill.colour, hill.alpha);
        cairo_fill(cr);
    }
    // Swaying weed on the hills: tapered fronds, one colour, no detail.
    for (int i = 0; i < 11; ++i) {
        double x = 10 + i * 50 + rnd.Range(-14.f, 14.f), y = 790 + rnd.Range(0.f, 70.f);
        double tall = rnd.Range(70.f, 150.f), lean = rnd.Range(-24.f, 24.f), width = rnd.Range(5.f, 8.f);
        // Gives the point on a frond's spine for t from 0 at the foot to 1 at the tip. Only x
        // follows the cubic, while y rises evenly. At t = 0.5 the opposite bends cancel and leave
        // just 0.075 * lean, so a lean of 20 puts the middle 1.5 units from the foot's x.
        auto centre = [&](double t, double& px, double& py) {
            double u = 1 - t;
            // Cubic from the foot to the tip through two sideways bends.
            double c1x = x + lean, c2x = x - lean, tipx = x + lean * 0.6;
            px = u * u * u * x + 3 * u * u * t * c1x + 3 * u * t * t * c2x + t * t * t * tipx;
            py = y - tall * t;
        };
        const int n = 24;
        // Goes up one edge from foot to tip, then back down the other from tip to foot, so the
        // points form a single closed outline. The first cairo_line_to acts as a move because the
        // previous fill left the path empty.
        for (int side : {1, -1})
            for (int k = side > 0 ? 0 : n; side > 0 ? k <= n : k >= 0; k += side) {
                double t = double(k) / n, px, py, qx, qy;
                centre(t, px, py);
                // A second point slightly further along gives the direction of the spine. At the
                // tip the clamp makes both points equal, so the 1e-9 added to the length prevents
                // a division by zero; the half-width is also 0 there, so both edges meet at the
                // tip.
                centre(std::min(1.0, t + 0.01), qx, qy);
                double dx = qx - px, dy = qy - py, len = std::hypot(dx, dy) + 1e-9;
                double half = width * (1 - t) * side;
                // (-dy, dx) / len is the unit normal of the spine. The sign of side is already in
                // half, so the same formula serves both edges.
                cairo_line_to(cr, px - dy / len * half, py + dx / len * half);
            }
        cairo_close_path(cr);
        Source(cr, Hex(0x233a70), 0.55);
        cairo_fill(cr);
    }
    // The outer circle has a radius of 720, but the corners are only about 551 from its centre, so
    // even they stay below the full 0.35 darkening.
    cairo_pattern_t* vignette = cairo_pattern_create_radial(w / 2, h * 0.42, h * 0.3, w / 2, h * 0.5, h * 0.75);
    Stop(vignette, 0, {0, 0, 0.1}, 0);
    Stop(vignette, 1, {0, 0, 0.1}, 0.35);
    cairo_set_source(cr, vignette);
    cairo_paint(cr);
    cairo_pattern_destroy(vignette);
}

void BackgroundTestbed(cairo_t* cr) {
    VerticalGradient(cr, 0, 960, {{0, Hex(0x46506a)}, {1, Hex(0x23283a)}});
    cairo_paint(cr);
    cairo_set_line_width(cr, 1);
    Source(cr, {1, 1, 1}, 0.07);
    // The half-unit offset centres a line of width 1 on a pixel column when drawn at 1:1, so it
    // stays crisp instead of being smeared over two columns.
    for (int x = 30; x < 540; x += 60) {
        cairo_move_to(cr, x + 0.5, 0);
        cairo_line_to(cr, x + 0.5, 960);
    }
    for (int y = 30; y < 960; y += 60) {
        cairo_move_to(cr, 0, y + 0.5);
        cairo_line_to(cr, 540, y + 0.5);
    }
    // All grid lines go into one stroke, which covers each pixel once. Stroking them one by one
    // would make the crossings brighter than the lines.
    cairo_stroke(cr);
}

// A chunky casual button: a darker lip below the face, a gradient face, an
// inner light edge and a gloss over the upper half. `shape` adds the path
// for a face offset by dy.
void Button(cairo_t* cr, const std::function<void(cairo_t*, double dy)>& shape, double top, double bottom,
            Rgb light, Rgb mid, Rgb lip) {
    // The shadow is cast from the lip's position, 5 units below the face. Plain fills, strokes and
    // clips use up the path, so shape is called again for each stage and has to add the same
    // outline each time for a given dy.
    SoftFill(cr, 3, 0, 3, 0.45, {0, 0, 0.1}, [&](cairo_t* c) { shape(c, 5); });
    shape(cr, 5);
    Source(cr, lip);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    Source(cr, Darker(lip, 0.5), 0.9);
    cairo_stroke(cr);
    // The face covers all of the lip but the part sticking out below it, and that remaining
    // crescent is what gives the button its thickness.
    shape(cr, 0);
    VerticalGradient(cr, top, bottom, {{0, light}, {0.55, mid}, {1, Darker(mid, 0.12)}});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    Source(cr, Darker(lip, 0.4), 0.8);
    cairo_stroke(cr);
    cairo_save(cr);
    shape(cr, 0);
    // Clipping to the face cuts off the outer half of the 6-unit stroke, leaving a light edge 3
    // units wide inside the outline. The clip also uses up the path, hence the next call to shape.
    cairo_clip(cr);
    shape(cr, 0);
    cairo_set_line_width(cr, 6);
    Source(cr, {1, 1, 1}, 0.35);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void Gloss(cairo_t* cr, double x, double y, double w, double h, double r) {
    RoundedRectPath(cr, x, y, w, h, r);
    VerticalFade(cr, y, y + h, {1, 1, 1}, {{0, 0.55}, {1, 0.05}});
    cairo_fill(cr);
}

void ButtonRound(cairo_t* cr) {
    // The gradient limits 4 and 116 are the top and bottom of the face, 60 - 56 and 60 + 56, and
    // have to follow if the circle changes. The lip reaches 121, which still fits in the 128-unit
    // image.
    Button(
        cr, [](cairo_t* c, double dy) { CirclePath(c, 64, 60 + dy, 56); }, 4, 116, Hex(0x9ff0ff), Hex(0x22a8e8),
        Hex(0x10609a));
    // The scale turns the circle into an ellipse reaching from 30 - 22 = 8 to 30 + 22 = 52.
    // Restoring the matrix does not alter a path already built, so the fade below can use plain
    // image coordinates.
    cairo_save(cr);
    cairo_translate(cr, 64, 30);
    cairo_scale(cr, 1, 0.55);
    CirclePath(cr, 0, 0, 40);
    cairo_restore(cr);
    VerticalFade(cr, 8, 52, {1, 1, 1}, {{0, 0.6}, {1, 0.04}});
    cairo_fill(cr);
}

void ButtonWide(cairo_t* cr) {
    Button(
        cr, [](cairo_t* c, double dy) { RoundedRectPath(c, 8, 6 + dy, 384, 98, 46); }, 6, 104, Hex(0xc8ff7a),
        Hex(0x4cc232), Hex(0x237a1c));
    Gloss(cr, 30, 12, 340, 40, 20);
}

void Panel(cairo_t* cr) {
    SoftFill(cr, 6, 0, 6, 0.5, {0, 0, 0.1}, [](cairo_t* c) { RoundedRectPath(c, 10, 8, 580, 378, 44); });
    RoundedRectPath(cr, 10, 8, 580, 378, 44);
    VerticalGradient(cr, 8, 386, {{0, Hex(0x7c8cf0)}, {0.5, Hex(0x5262d0)}, {1, Hex(0x2e3690)}});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    Source(cr, Hex(0x161a50));
    cairo_stroke(cr);
    // Inset by 3 on every side with the radius also reduced by 3, from 44 to 41, so the light line
    // stays parallel to the frame around the corners.
    RoundedRectPath(cr, 13, 11, 574, 372, 41);
    cairo_set_line_width(cr, 2);
    Source(cr, {1, 1, 1}, 0.35);
    cairo_stroke(cr);
    // The cream page inside, sunk below the frame.
    RoundedRectPath(cr, 28, 26, 544, 342, 30);
    VerticalGradient(cr, 26, 368, {{0, Hex(0xfffcf2)}, {1, Hex(0xeee6d2)}});
    cairo_fill(cr);
    cairo_save(cr);
    RoundedRectPath(cr, 28, 26, 544, 342, 30);
    cairo_clip(cr);
    // An inner shadow: the even-odd rule fills everything but the page, and the clip keeps only
    // the softness that spills onto it. The outer rectangle extends 20 units past the image so
    // that its own edges cast nothing into view.
    SoftFill(cr, 5, 0, 4, 0.45, Hex(0x1a1a50), [](cairo_t* c) {
        cairo_set_fill_rule(c, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_rectangle(c, -20, -20, 640, 440);
        RoundedRectPath(c, 28, 26, 544, 342, 30);
    });
    cairo_restore(cr);
    RoundedRectPath(cr, 28, 26, 544, 342, 30);
    cairo_set_line_width(cr, 2);
    Source(cr, Hex(0x1e2470), 0.8);
    cairo_stroke(cr);
    // The studs sit near the corners of the page's bounding box. Because the page is rounded with
    // radius 30, they lie on the frame, about 10 units outside the curve. The first entry names
    // std::pair so that the list's element type can be deduced.
    for (auto [x, y] : {std::pair{29.5, 27.5}, {570.5, 27.5}, {29.5, 366.5}, {570.5, 366.5}}) GoldStud(cr, x, y, 4.5);
}

void BarBack(cairo_t* cr) {
    RoundedRectPath(cr, 2, 2, 596, 44, 22);
    VerticalGradient(cr, 2, 46, {{0, Hex(0x0c0e26)}, {1, Hex(0x2a2e5e)}}, 0.92);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    Source(cr, Hex(0x080a1c));
    cairo_stroke(cr);
    cairo_save(cr);
    RoundedRectPath(cr, 2, 2, 596, 44, 22);
    cairo_clip(cr);
    // This outline sits slightly lower than the bar. Its bottom stroke covers 46 to 48 while the
    // bar ends at 46, so the clip removes it and the light remains only along the top and sides.
    RoundedRectPath(cr, 4, 5, 592, 42, 21);
    cairo_set_line_width(cr, 2);
    Source(cr, {1, 1, 1}, 0.12);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void BarFill(cairo_t* cr) {
    // Inset by 3 from the shape in BarBack on all sides, with the radius reduced from 22 to 19.
    // The two images have the same size, so the fill lies evenly inside the track when they are
    // drawn at the same place.
    RoundedRectPath(cr, 5, 5, 590, 38, 19);
    VerticalGradient(cr, 5, 43, {{0, Hex(0xfff49a)}, {0.45, Hex(0xffc22a)}, {1, Hex(0xf07810)}});
    cairo_fill(cr);
    cairo_save(cr);
    RoundedRectPath(cr, 5, 5, 590, 38, 19);
    cairo_clip(cr);
    // Candy stripes.
    for (int x = -40; x < 640; x += 36) {
        PolygonPath(cr, {{x, 48}, {x + 14, 48}, {x + 40, 0}, {x + 26, 0}});
    }
    Source(cr, {1, 1, 1}, 0.16);
    cairo_fill(cr);
    cairo_restore(cr);
    Gloss(cr, 16, 8, 568, 14, 7);
    RoundedRectPath(cr, 5, 5, 590, 38, 19);
    cairo_set_line_width(cr, 2);
    Source(cr, Hex(0xa84a06), 0.9);
    cairo_stroke(cr);
}

// The top edge stays at -10 whatever the inset, so outlines never show a line along the top of the
// image. The corner radius is not reduced by the inset: the arc centres move instead, so an inset
// of 10 leaves a gap of about 14 on the corner's diagonal.
void TopBarPath(cairo_t* cr, double inset) {
    const double w = 1080, h = 196, r = 56;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, inset, -10);
    cairo_line_to(cr, w - inset, -10);
    cairo_line_to(cr, w - inset, h - r - inset);
    cairo_arc(cr, w - r - inset, h - r - inset, r, 0, M_PI / 2);
    cairo_line_to(cr, r + inset, h - inset);
    cairo_arc(cr, r + inset, h - r - inset, r, M_PI / 2, M_PI);
    cairo_close_path(cr);
}

void TopBar(cairo_t* cr) {
    SoftFill(cr, 6, 0, 8, 0.55, {0, 0, 0.1}, [](cairo_t* c) { TopBarPath(c, 0); });
    TopBarPath(cr, 0);
    VerticalGradient(cr, 0, 196, {{0, Hex(0x2a2c78)}, {0.7, kIndigo}, {1, Hex(0x4a50b8)}});
    cairo_fill(cr);
    cairo_save(cr);
    TopBarPath(cr, 0);
    cairo_clip(cr);
    // A faint diamond lattice keeps the strip from looking flat.
    Source(cr, {1, 1, 1}, 0.04);
    cairo_set_line_width(cr, 2);
    // Each step adds two crossing 45-degree lines. The range begins well left of the bar so that
    // lines entering from the side also cover it, and the single stroke afterwards keeps the
    // crossings as faint as the lines.
    for (int x = -300; x < 1400; x += 60) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + 220, 220);
        cairo_move_to(cr, x + 220, 0);
        cairo_line_to(cr, x, 220);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    TopBarPath(cr, 10);
    cairo_set_line_width(cr, 5);
    // The gradient covers only 120 to 196, so the gold changes from light to dark around the lower
    // corners, and the bottom run at 186 is close to the dark end.
    VerticalGradient(cr, 120, 196, {{0, kGoldLight}, {0.5, kGold}, {1, kGoldDark}});
    cairo_stroke(cr);
    TopBarPath(cr, 0);
    cairo_set_line_width(cr, 3);
    Source(cr, kIndigoDark);
    cairo_stroke(cr);
}

void Catapult(cairo_t* cr) {
    const Rgb wood = Hex(0xb06a32), ink = Hex(0x3a1e0a);
    // Strokes the handle and then the branches with whatever source is set, so the caller chooses
    // the colour first. Drawing in ink with grow 5 and then in wood with grow 0 leaves an outline
    // of 2.5 units all round.
    auto fork = [](cairo_t* c, double grow) {
        cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(c, 30 + grow);
        cairo_move_to(c, 100, 178);
        cairo_line_to(c, 100, 136);
        cairo_stroke(c);
        cairo_set_line_width(c, 24 + grow);
        cairo_move_to(c, 36, 42);
        cairo_curve_to(c, 44, 100, 70, 132, 100, 138);
        cairo_curve_to(c, 130, 132, 156, 100, 164, 42);
        cairo_stroke(c);
    };
    // Only adds the path, so each stroke needs a new call. Offsets are measured from x = 100,
    // which mirrors the band for the other tip. The second control point shares the end's y of
    // 104, so the band arrives level at the pouch.
    auto band = [](cairo_t* c, double x0, double y0) {
        cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(c, x0, y0);
        cairo_curve_to(c, x0 + (100 - x0) * 0.4, y0 + 40, 100 - (100 - x0) * 0.3, 104, 100, 104);
    };
    Blurred(cr, 4, 3, 5, 0.5, [&](cairo_t* c) {
        Source(c, {0, 0, 0});
        fork(c, 0);
    });
    // Rubber bands sit behind the pouch, in front of the fork.
    Source(cr, ink);
    fork(cr, 5);
    cairo_pattern_t* grain = cairo_pattern_create_linear(0, 0, 200, 0);
    for (int i = 0; i <= 8; ++i) {
        double t = i / 8.0;
        // Odd stops are 0.08 darker, which gives streaks of grain. The weight is smallest at i =
        // 3, about 0.115, and largest at the right end, 0.65 * 1.4 = 0.91, so it stays within 0 to
        // 1.
        double bump = (i % 2) ? 0.08 : 0;
        Stop(grain, t, Mix(Lighter(wood, 0.3), Darker(wood, 0.35), std::abs(t - 0.35) * 1.4 + bump));
    }
    cairo_set_source(cr, grain);
    fork(cr, 0);
    cairo_pattern_destroy(grain);
    // Lit edge along the upper left of each branch.
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 4);
    Source(cr, {1, 1, 1}, 0.3);
    cairo_move_to(cr, 30, 48);
    cairo_curve_to(cr, 38, 100, 66, 128, 96, 132);
    cairo_move_to(cr, 158, 48);
    cairo_curve_to(cr, 152, 90, 134, 118, 116, 126);
    cairo_move_to(cr, 91, 150);
    cairo_line_to(cr, 91, 176);
    cairo_stroke(cr);
    cairo_restore(cr);
    // Leather wraps near the tips.
    for (double side : {-1.0, 1.0}) {
        for (int k = 0; k < 3; ++k) {
            // The wraps move inward as they go down, from 63.5 to 61.7 units off centre, to follow
            // the curve of the branch.
            double y = 54 + k * 7, x = 100 + side * (63.5 - k * 0.9);
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, side * -0.12);
            RoundedRectPath(cr, -15, -3, 30, 6, 3);
            cairo_restore(cr);
            Source(cr, Hex(0x5a2e14));
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, 1.2);
            Source(cr, ink);
            cairo_stroke(cr);
        }
    }
    // Each band is a dark stroke of 8 with a red one of 5 on top, leaving a 1.5-unit edge. The
    // pouch is painted afterwards to hide where the bands meet.
    for (double x0 : {36.0, 164.0}) {
        band(cr, x0, 40);
        cairo_set_line_width(cr, 8);
        Source(cr, Hex(0x4a140a));
        cairo_stroke(cr);
        band(cr, x0, 40);
        cairo_set_line_width(cr, 5);
        Source(cr, Hex(0xc8402a));
        cairo_stroke(cr);
    }
    EllipsePath(cr, 100, 106, 26, 9);
    VerticalGradient(cr, 97, 115, {{0, Hex(0x8a5a34)}, {1, Hex(0x4a2a12)}});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    Source(cr, ink);
    cairo_stroke(cr);
}

void SwapRing(cairo_t* cr) {
    auto arrows = [](cairo_t* c) {
        const double r = 52;
        // The starts are half a turn apart and each arc covers 0.72 of a half turn, about 130
        // degrees. The remaining gaps of about 50 degrees make room for the arrowheads.
        for (double start : {-M_PI * 0.95, M_PI * 0.05}) {
            double end = start + M_PI * 0.72;
            cairo_set_line_width(c, 8);
            cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
            cairo_new_sub_path(c);
            cairo_arc(c, 64, 64, r, start, end);
            cairo_stroke(c);
            // Arrowhead pointing along the turn (clockwise on screen).
            double tx = -std::sin(end), ty = std::cos(end), nx = std::cos(end), ny = std::sin(end);
            // (tx, ty) points along the turn and (nx, ny) away from the centre. The tip lies 13
            // ahead of the arc's end and the base 3 behind it, so the head overlaps the stroke
            // without a seam.
            double px = 64 + r * nx, py = 64 + r * ny;
            PolygonPath(c, {{px + tx * 13, py + ty * 13}, {px + nx * 11 - tx * 3, py + ny * 11 - ty * 3},
                            {px - nx * 11 - tx * 3, py - ny * 11 - ty * 3}});
            cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
            cairo_set_line_width(c, 3);
            cairo_stroke_preserve(c);
            cairo_fill(c);
        }
    };
    Blurred(cr, 2.5, 1.5, 2.5, 0.55, [&](cairo_t* c) {
        Source(c, Hex(0x0a0a30));
        arrows(c);
    });
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 128, 128);
    Stop(p, 0, {1, 1, 1});
    Stop(p, 1, Hex(0xc8d8f0));
    cairo_set_source(cr, p);
    arrows(cr);
    cairo_pattern_destroy(p);
}

// Symmetric about x = 80. The flat top at y = 34 never shows in the finished pot, because Pot
// paints the opening and the rim over it.
void PotBody(cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 12, 34);
    cairo_line_to(cr, 148, 34);
    cairo_curve_to(cr, 142, 80, 136, 104, 124, 112);
    cairo_curve_to(cr, 108, 118, 52, 118, 36, 112);
    cairo_curve_to(cr, 24, 104, 18, 80, 12, 34);
    cairo_close_path(cr);
}

void Pot(cairo_t* cr) {
    const Rgb straw = Hex(0xd89a50), ink = Hex(0x4a2a10);
    SoftFill(cr, 3, 2, 3, 0.45, {0, 0, 0}, [](cairo_t* c) {
        PotBody(c);
        EllipsePath(c, 80, 30, 74, 16);
    });
    PotBody(cr);
    cairo_pattern_t* shade = cairo_pattern_create_linear(12, 0, 148, 0);
    Stop(shade, 0, Lighter(straw, 0.2));
    Stop(shade, 0.4, straw);
    Stop(shade, 1, Darker(straw, 0.45));
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
    // Woven rows: each strand is a rounded bead, light on top, and the rows
    // are offset by half a strand.
    cairo_save(cr);
    PotBody(cr);
    cairo_clip(cr);
    for (int row = 0; row < 8; ++row) {
        double y = 38 + row * 10.5;
        // Beads are 18 wide on a pitch of 20. Starting at k = -1 puts the first at -12, so shifted
        // rows also reach the left side, and the clip cuts the beads to the pot's outline.
        for (int k = -1; k < 9; ++k) {
            double x = 8 + k * 20 + (row % 2) * 10;
            RoundedRectPath(cr, x, y, 18, 9, 4.5);
            cairo_pattern_t* bead = cairo_pattern_create_linear(0, y, 0, y + 9);
            Stop(bead, 0, {1, 1, 1}, 0.35);
            Stop(bead, 0.5, {1, 1, 1}, 0);
            Stop(bead, 1, Darker(straw, 0.7), 0.45);
            cairo_set_source(cr, bead);
            cairo_fill(cr);
            cairo_pattern_destroy(bead);
        }
    }
    // Painted after the beads so that the weave darkens towards the right together with the body.
    // The left 55 percent is left untouched.
    cairo_pattern_t* depth = cairo_pattern_create_linear(12, 0, 148, 0);
    Stop(depth, 0, {0, 0, 0}, 0);
    Stop(depth, 0.55, {0, 0, 0}, 0);
    Stop(depth, 1, {0.1, 0.05, 0}, 0.3);
    cairo_set_source(cr, depth);
    cairo_paint(cr);
    cairo_pattern_destroy(depth);
    cairo_restore(cr);
    PotBody(cr);
    cairo_set_line_width(cr, 2.5);
    Source(cr, ink);
    cairo_stroke(cr);
    // The opening and its braided rim.
    EllipsePath(cr, 80, 30, 66, 11);
    // The dark opening is 66 by 11, slightly larger than the rim's 64 by 10 hole, so no straw
    // shows between them.
    VerticalGradient(cr, 19, 41, {{0, Hex(0x1e0f06)}, {1, Hex(0x4a2a12)}});
    cairo_fill(cr);
    cairo_save(cr);
    // With the even-odd rule the two ellipses leave a ring, and the rule applies to the clip as
    // well as the fill. The clip then confines the outlines and braid marks to the ring.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    EllipsePath(cr, 80, 30, 76, 18);
    EllipsePath(cr, 80, 30, 64, 10);
    VerticalGradient(cr, 12, 48, {{0, Lighter(straw, 0.45)}, {0.6, straw}, {1, Darker(straw, 0.35)}});
    cairo_fill_preserve(cr);
    cairo_clip_preserve(cr);
    cairo_set_line_width(cr, 2.2);
    Source(cr, ink);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1.4);
    Source(cr, Darker(straw, 0.5), 0.7);
    for (int i = 0; i < 28; ++i) {
        double a = i * 2 * M_PI / 28;
        // The marks are centred on a 70 by 14 ellipse, midway between the rim's outer 76 by 18 and
        // inner 64 by 10.
        double x = 80 + 70 * std::cos(a), y = 30 + 14 * std::sin(a);
        cairo_move_to(cr, x - 5, y - 6);
        cairo_line_to(cr, x + 3, y + 6);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

// A tileable side wall: the pattern repeats every 64 pixels and nothing
// crosses the top or bottom edge.
void Wall(cairo_t* cr) {
    cairo_pattern_t* body = cairo_pattern_create_linear(0, 0, 32, 0);
    Stop(body, 0, Darker(kIndigo, 0.45));
    Stop(body, 0.3, Lighter(kIndigo, 0.25));
    Stop(body, 0.55, kIndigo);
    Stop(body, 1, Darker(kIndigo, 0.55));
    cairo_set_source(cr, body);
    cairo_paint(cr);
    cairo_pattern_destroy(body);
    cairo_rectangle(cr, 8, 0, 2, 256);
    Source(cr, {1, 1, 1}, 0.18);
    cairo_fill(cr);
    // A band and its shadow cover y - 5 to y + 7, so the first spans 27 to 39 and the last 219 to
    // 231. Four periods of 64 fill the 256-unit image exactly; a different pitch must still divide
    // the height or the tiles will show a seam.
    for (int k = 0; k < 4; ++k) {
        double y = 32 + k * 64;
        cairo_rectangle(cr, 0, y - 5, 32, 10);
        VerticalGradient(cr, y - 5, y + 5, {{0, kGoldLight}, {0.5, kGold}, {1, kGoldDark}});
        cairo_fill(cr);
        cairo_rectangle(cr, 0, y + 5, 32, 2);
        Source(cr, {0, 0, 0.1}, 0.35);
        cairo_fill(cr);
        CirclePath(cr, 16, y, 2.5);
        Source(cr, kGoldDark);
        cairo_fill(cr);
    }
}

}  // namespace

// The painters use fixed coordinates, so a size here must change together with the numbers in its
// function. Sizes include room for shadows: the top bar's shape ends at 196 in an image 220 high.
std::vector<Recipe> UiRecipes() {
    return {
        {"background_game", 540, 960, BackgroundGame},
        {"background_testbed", 540, 960, BackgroundTestbed},
        {"button_round", 128, 128, ButtonRound},
        {"button_wide", 400, 120, ButtonWide},
        {"panel", 600, 400, Panel},
        {"bar_back", 600, 48, BarBack},
        {"bar_fill", 600, 48, BarFill},
        {"top_bar", 1080, 220, TopBar},
        {"catapult", 200, 200, Catapult},
        {"swap_ring", 128, 128, SwapRing},
        {"pot", 160, 120, Pot},
        {"wall", 32, 256, Wall},
    };
}

}  // namespace gp::art
