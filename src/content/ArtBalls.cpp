// The coloured balls and everything built on them: the random ball, the
// stone, and the shells that hold a ball until they are cracked open.
#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "content/ArtPaint.h"
#include "content/ArtRecipes.h"
#include "platform/Random.h"

namespace gp::art {

// These three add an outline to the current path and leave painting to the caller. The small
// shifts and scales adjust each shape within the common size `s`, so that they can stand in the
// same table.
void HeartSymbol(cairo_t* cr, double cx, double cy, double s) { HeartPath(cr, cx, cy + 0.04 * s, 1.05 * s); }
void DropSymbol(cairo_t* cr, double cx, double cy, double s) { DropPath(cr, cx, cy + 0.02 * s, 1.02 * s); }
void StarSymbol(cairo_t* cr, double cx, double cy, double s) { StarPath(cr, cx, cy + 0.08 * s, 1.08 * s, 0.47 * s, 5, 0); }

namespace {

constexpr int kBall = 128;
// The centre and radius of a full ball: 62 around 64 leaves a margin of 2 pixels on each side of
// the square.
constexpr double kC = 64, kR = 62;

using SymbolPath = void (*)(cairo_t*, double cx, double cy, double s);

// What tells one coloured ball from another. Both function pointers only build a path; `Ball`
// decides how it is painted, filling the symbol and stroking the details.
struct BallColour {
    const char* name;
    Rgb base;
    Rgb shade;  // what the body darkens to at its rim
    SymbolPath symbol;
    SymbolPath details;  // thin lines drawn over the filled symbol, or null
};

// Four hearts turned by 45, 135, 225 and 315 degrees, each with its tip towards the middle, plus a
// curved stem. Restoring the context undoes the rotation but keeps the path, so the leaves and the
// stem gather into one outline for a single fill.
void Clover(cairo_t* cr, double cx, double cy, double s) {
    for (int k = 0; k < 4; ++k) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy - 0.08 * s);
        cairo_rotate(cr, k * M_PI / 2 + M_PI / 4);
        HeartPath(cr, 0, -0.5 * s, 0.5 * s);
        cairo_restore(cr);
    }
    // The stem runs clockwise like the leaves so the union fills without holes.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx + 0.07 * s, cy - 0.1 * s);
    cairo_curve_to(cr, cx + 0.09 * s, cy + 0.4 * s, cx + 0.2 * s, cy + 0.75 * s, cx + 0.4 * s, cy + 1.0 * s);
    cairo_line_to(cr, cx + 0.27 * s, cy + 1.06 * s);
    cairo_curve_to(cr, cx + 0.06 * s, cy + 0.8 * s, cx - 0.07 * s, cy + 0.4 * s, cx - 0.07 * s, cy - 0.1 * s);
    cairo_close_path(cr);
}

// Corners in units of the symbol size, clockwise from the top left. `GemFacets` repeats some of
// these points, so a change of shape has to be made in both places.
const double kGem[][2] = {{-0.52, -0.72}, {0.52, -0.72}, {1.0, -0.2}, {0, 0.96}, {-1.0, -0.2}};

void Gem(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    // After a new sub-path the first line call only sets the starting point, so no line is drawn
    // from an earlier shape.
    for (auto& p : kGem) cairo_line_to(cr, cx + p[0] * s, cy + p[1] * s);
    cairo_close_path(cr);
}

// Separate open lines, meant for stroking: one across the widest part, four zigzagging up to the
// top edge and two running down to the bottom tip.
void GemFacets(cairo_t* cr, double cx, double cy, double s) {
    const double lines[][4] = {{-1.0, -0.2, 1.0, -0.2},  {-0.52, -0.72, -0.3, -0.2}, {0, -0.72, -0.3, -0.2},
                               {0, -0.72, 0.3, -0.2},    {0.52, -0.72, 0.3, -0.2},   {-0.3, -0.2, 0, 0.96},
                               {0.3, -0.2, 0, 0.96}};
    for (auto& l : lines) {
        cairo_move_to(cr, cx + l[0] * s, cy + l[1] * s);
        cairo_line_to(cr, cx + l[2] * s, cy + l[3] * s);
    }
}

// A disc with eight separate rays. The rays start at 0.64 of the size while the disc ends at 0.5,
// which leaves a clear ring between them.
void Sun(cairo_t* cr, double cx, double cy, double s) {
    CirclePath(cr, cx, cy, 0.5 * s);
    for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4;
        cairo_new_sub_path(cr);
        PolygonPath(cr, {{cx + 0.64 * s * std::cos(a - 0.2), cy + 0.64 * s * std::sin(a - 0.2)},
                         {cx + 1.02 * s * std::cos(a), cy + 1.02 * s * std::sin(a)},
                         {cx + 0.64 * s * std::cos(a + 0.2), cy + 0.64 * s * std::sin(a + 0.2)}});
    }
}

// `RandomBall` refers to these entries by index, and the recipes hold references to them, so
// reordering changes its colour wheel, and the table has to live as long as the program.
const BallColour kColours[] = {
    {"BLUE", Hex(0x2b7fe3), Hex(0x0d2c88), DropSymbol, nullptr},
    {"GREEN", Hex(0x3cbb3c), Hex(0x0c5a2c), Clover, nullptr},
    {"RED", Hex(0xdc1e3e), Hex(0x780a2a), HeartSymbol, nullptr},
    {"VIOLET", Hex(0x9a4bd6), Hex(0x3c1478), Gem, GemFacets},
    {"YELLOW", Hex(0xffde2a), Hex(0xc06a00), StarSymbol, nullptr},
    {"ORANGE", Hex(0xff7408), Hex(0xa03400), Sun, nullptr},
};

// Paints in layers from the back: body, symbol, detail lines, gloss. Sizes follow from `r`, so the
// shells can draw the same ball smaller inside their crust; they also pass a weaker gloss, because
// they add their own on top.
void Ball(cairo_t* cr, double cx, double cy, double r, const BallColour& colour, double gloss = 1) {
    BubbleBody(cr, cx, cy, r, colour.base, colour.shade);
    const double s = 0.47 * r;
    Emblem(cr, colour.base, [&](cairo_t* c) { colour.symbol(c, cx, cy, s); });
    if (colour.details) {
        cairo_save(cr);
        colour.details(cr, cx, cy, s);
        cairo_set_line_width(cr, 0.025 * r);
        Source(cr, colour.base, 0.45);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    BubbleGloss(cr, cx, cy, r, gloss);
}

void RandomBall(cairo_t* cr) {
    // Puts the colours in rainbow order: red, orange, yellow, green, blue, violet; the last blends
    // back into red.
    const BallColour* order[] = {&kColours[2], &kColours[5], &kColours[4], &kColours[1], &kColours[0], &kColours[3]};
    cairo_save(cr);
    CirclePath(cr, kC, kC, kR);
    cairo_clip(cr);
    const int steps = 180;
    for (int i = 0; i < steps; ++i) {
        // Runs from 0 to just under 6: the whole part picks a pair of neighbouring colours and the
        // fraction mixes them. Wedge 45 gives 1.5, halfway between orange and yellow, and starts
        // at angle 0, pointing right.
        double t = double(i) / steps * 6;
        int k = int(t);
        Rgb c = Mix(order[k % 6]->base, order[(k + 1) % 6]->base, t - k);
        // Each wedge is 1.6 steps wide, so it overlaps the next one and no thin seams show between
        // their smoothed edges.
        double a0 = -M_PI / 2 + 2 * M_PI * i / steps, a1 = a0 + 2 * M_PI / steps * 1.6;
        cairo_move_to(cr, kC, kC);
        // Reaches 2 pixels past the ball; the clip cuts the true edge.
        cairo_arc(cr, kC, kC, kR + 2, a0, a1);
        cairo_close_path(cr);
        Source(cr, Lighter(c, 0.08));
        cairo_fill(cr);
    }
    cairo_pattern_t* shade = cairo_pattern_create_radial(kC - 0.34 * kR, kC - 0.4 * kR, 0.02 * kR, kC - 0.1 * kR,
                                                         kC - 0.12 * kR, 1.12 * kR);
    Stop(shade, 0, {1, 1, 1}, 0.6);
    Stop(shade, 0.3, {1, 1, 1}, 0.25);
    Stop(shade, 0.6, {1, 1, 1}, 0);
    Stop(shade, 0.84, {0, 0, 0}, 0.18);
    Stop(shade, 1, {0.05, 0, 0.1}, 0.5);
    cairo_set_source(cr, shade);
    // Paints everywhere the clip allows, which limits the shading to the ball.
    cairo_paint(cr);
    cairo_pattern_destroy(shade);
    cairo_restore(cr);
    cairo_save(cr);
    CirclePath(cr, kC, kC, kR - 1);
    cairo_set_line_width(cr, 2);
    Source(cr, Hex(0x3a1850), 0.8);
    cairo_stroke(cr);
    cairo_restore(cr);
    QuestionMark(cr, kC, kC - 0.05 * 0.44 * kR, 0.44 * kR, {1, 1, 1});
    BubbleGloss(cr, kC, kC, kR);
}

// The edge of a rock: a circle roughened by noise, still about 124 across.
void RockPath(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    const int n = 120;
    for (int i = 0; i < n; ++i) {
        double a = 2 * M_PI * i / n;
        // The noise is sampled along a circle, so the last point runs on into the first and the
        // outline closes without a step.
        double rr = r * (1 - 0.045 * Fbm(std::cos(a) * 2.2 + 5, std::sin(a) * 2.2 + 5, 7, 3));
        cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
}

// Greys from noise, painted through the current clip.
void PaintTexture(cairo_t* cr, int w, int h, double scale, uint32_t seed, Rgb dark, Rgb light, double alpha) {
    // Builds the noise as an image of its own and lays it over the drawing at the origin. Callers
    // set a clip first, since the image covers the full `w` x `h` rectangle.
    cairo_surface_t* tex = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    auto* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(tex));
    // Cairo gives the row length in bytes and may pad rows, so pixels are addressed through this
    // value and not through `w`.
    const int stride = cairo_image_surface_get_stride(tex) / 4;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double n = Fbm(x / scale, y / scale, seed, 4);
            // Stretches the contrast around the middle: 0.7 becomes 0.94, and values that
            // overshoot are held at 0 or 1.
            n = std::clamp((n - 0.5) * 2.2 + 0.5, 0.0, 1.0);
            Rgb c = Mix(dark, light, n);
            // Middle greys turn transparent and extremes strongest, so the texture adds light and
            // dark patches without veiling the colour beneath. For 0.94 the factor is 0.88, which
            // at an `alpha` of 0.45 gives about 0.4.
            double a = alpha * std::abs(n - 0.5) * 2;
            // ARGB32 surfaces in cairo hold premultiplied colour, hence the multiplication by `a`.
            auto ch = [a](double v) { return uint32_t(std::lround(v * a * 255)); };
            data[size_t(y) * size_t(stride) + size_t(x)] =
                (uint32_t(std::lround(a * 255)) << 24) | (ch(c.r) << 16) | (ch(c.g) << 8) | ch(c.b);
        }
    // Cairo has to be told that the pixels were written directly before the surface is used as a
    // source.
    cairo_surface_mark_dirty(tex);
    cairo_save(cr);
    cairo_set_source_surface(cr, tex, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(tex);
}

// A crack: a jagged line that is dark in the groove and lit on its lower
// right lip.
void Crack(cairo_t* cr, Random& rnd, double x, double y, double angle, double length, double width) {
    std::vector<std::pair<double, double>> points{{x, y}};
    const int segments = 5;
    for (int i = 0; i < segments; ++i) {
        // The turn adds to the previous angle, so the line wanders instead of jittering around one
        // direction. Each crack takes five numbers from the caller's generator, which influences
        // whatever is drawn from it later.
        angle += rnd.Range(-0.6f, 0.6f);
        x += std::cos(angle) * length / segments;
        y += std::sin(angle) * length / segments;
        points.emplace_back(x, y);
    }
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The light lip goes first, shifted by 0.9 to the lower right; the dark groove then covers all
    // but its edge.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(cr);
        double off = pass == 0 ? 0.9 : 0;
        for (size_t i = 0; i < points.size(); ++i) {
            cairo_line_to(cr, points[i].first + off, points[i].second + off);
        }
        cairo_set_line_width(cr, pass == 0 ? width * 0.9 : width);
        if (pass == 0)
            Source(cr, {1, 1, 1}, 0.45);
        else
            Source(cr, Hex(0x1c2430), 0.7);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// Builds the rock from the back: shaded body, noise, flat faces, specks, cracks, outline, weak
// gloss. The clip set from the body's own path keeps the surface details inside the rough edge.
void Stone(cairo_t* cr) {
    const Rgb grey = Hex(0x8d8c88);
    cairo_save(cr);
    RockPath(cr, kC, kC, kR);
    cairo_pattern_t* body = cairo_pattern_create_radial(kC - 0.34 * kR, kC - 0.4 * kR, 0.02 * kR, kC - 0.1 * kR,
                                                        kC - 0.12 * kR, 1.12 * kR);
    Stop(body, 0, Lighter(grey, 0.5));
    Stop(body, 0.35, Lighter(grey, 0.12));
    Stop(body, 0.7, grey);
    Stop(body, 1, Darker(grey, 0.55));
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    cairo_clip(cr);
    PaintTexture(cr, kBall, kBall, 9, 31, Hex(0x3c3a38), Hex(0xe0ddd6), 0.45);
    // Broad flat faces catch the light unevenly, as a chipped rock does.
    Random rnd(11);
    // One generator with a fixed seed serves faces, specks and cracks in turn, so the stone looks
    // the same in each run. An extra draw anywhere shifts all the shapes after it.
    for (int i = 0; i < 7; ++i) {
        double a = i * 2 * M_PI / 7 + rnd.Range(-0.3f, 0.3f);
        double d = rnd.Range(0.35f, 0.75f) * kR;
        double fx = kC + d * std::cos(a), fy = kC + d * std::sin(a);
        cairo_new_path(cr);
        for (int k = 0; k < 5; ++k) {
            double b = a + k * 2 * M_PI / 5 + rnd.Range(-0.4f, 0.4f);
            double rr = rnd.Range(0.22f, 0.36f) * kR;
            cairo_line_to(cr, fx + rr * std::cos(b), fy + rr * std::sin(b));
        }
        cairo_close_path(cr);
        // How far the face lies towards the light: 1 at the top left, -1 at the lower right. The
        // sign picks white or black and the size sets the strength, from 0.03 to 0.13.
        double lit = -(std::cos(a) + std::sin(a)) / std::sqrt(2.0);
        Source(cr, lit > 0 ? Rgb{1, 1, 1} : Rgb{0, 0, 0}, 0.1 * std::abs(lit) + 0.03);
        cairo_fill(cr);
    }
    for (int i = 0; i < 60; ++i) {
        // The square root spreads the specks evenly over the disc; without it they would crowd
        // around the centre.
        double a = rnd.Range(0.f, 6.283f), d = std::sqrt(rnd.Value()) * 0.9 * kR;
        CirclePath(cr, kC + d * std::cos(a), kC + d * std::sin(a), rnd.Range(0.6f, 1.6f));
        Source(cr, rnd.Value() < 0.5 ? Hex(0x2e2d2b) : Hex(0xf2efe8), rnd.Range(0.25f, 0.55f));
        cairo_fill(cr);
    }
    // The four cracks start near the rim, and their angles point into the rock.
    Crack(cr, rnd, kC - 0.95 * kR, kC + 0.1 * kR, -0.2, 0.55 * kR, 2.4);
    Crack(cr, rnd, kC + 0.5 * kR, kC - 0.85 * kR, 2.0, 0.5 * kR, 2.2);
    Crack(cr, rnd, kC + 0.9 * kR, kC + 0.35 * kR, 3.4, 0.45 * kR, 2.0);
    Crack(cr, rnd, kC - 0.15 * kR, kC + 0.95 * kR, -1.3, 0.35 * kR, 1.8);
    cairo_restore(cr);
    cairo_save(cr);
    // Drawn after the clip is lifted, so the outline keeps its full width.
    RockPath(cr, kC, kC, kR - 1);
    cairo_set_line_width(cr, 2.2);
    Source(cr, Hex(0x2a2a2a), 0.85);
    cairo_stroke(cr);
    cairo_restore(cr);
    BubbleGloss(cr, kC, kC, kR, 0.3);
}

const Rgb kCrust = Hex(0xdbe7f0);

// A hard translucent crust between radii rin and rout, with cracks.
void CrustRing(cairo_t* cr, double rin, double rout, Rgb crust, double alpha, int cracks, uint32_t seed) {
    cairo_save(cr);
    // With two circles in one path, this rule leaves the inner one empty. It governs the clip
    // below as well, so texture and cracks stay on the ring and the ball inside remains visible.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    CirclePath(cr, kC, kC, rout);
    CirclePath(cr, kC, kC, rin);
    cairo_pattern_t* fill = cairo_pattern_create_linear(kC - rout, kC - rout, kC + rout, kC + rout);
    Stop(fill, 0, Lighter(crust, 0.6), alpha);
    Stop(fill, 0.5, crust, alpha);
    // Goes halfway from `alpha` to opaque, so the shaded side looks thicker: 0.72 becomes 0.86.
    Stop(fill, 1, Darker(crust, 0.35), alpha + (1 - alpha) * 0.5);
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    cairo_clip(cr);
    PaintTexture(cr, kBall, kBall, 11, seed, Darker(crust, 0.3), {1, 1, 1}, 0.2);
    Random rnd(seed);
    for (int i = 0; i < cracks; ++i) {
        // Gives each crack its own sector and places it 0.1 to 0.6 of the way in: with four
        // cracks, the first lies between 9 and 54 degrees. This keeps them from bunching together.
        double a = (i + rnd.Range(0.1f, 0.6f)) * 2 * M_PI / cracks;
        // Starts on the outer edge and heads inwards. The length is 1.3 times the ring's width,
        // and the clip cuts off what runs past the inner edge.
        Crack(cr, rnd, kC + rout * std::cos(a), kC + rout * std::sin(a), a + M_PI + rnd.Range(-0.3f, 0.3f),
              (rout - rin) * 1.3, 1.5);
    }
    cairo_restore(cr);

    // The inner lip faces the light on its lower right, the outer rim on its upper left.
    cairo_save(cr);
    cairo_set_line_width(cr, 2.2);
    CirclePath(cr, kC, kC, rin + 1);
    cairo_pattern_t* lip = cairo_pattern_create_linear(kC - rin, kC - rin, kC + rin, kC + rin);
    Stop(lip, 0, Darker(crust, 0.7), 0.8);
    Stop(lip, 1, {1, 1, 1}, 0.9);
    cairo_set_source(cr, lip);
    cairo_stroke(cr);
    cairo_pattern_destroy(lip);
    CirclePath(cr, kC, kC, rout - 1.2);
    cairo_pattern_t* rim = cairo_pattern_create_linear(kC - rout, kC - rout, kC + rout, kC + rout);
    Stop(rim, 0, Darker(crust, 0.35));
    Stop(rim, 1, Darker(crust, 0.75));
    cairo_set_source(cr, rim);
    // The context holds its own reference to the pattern, so it can be released before the stroke.
    cairo_pattern_destroy(rim);
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void Rivets(cairo_t* cr, double radius, int count, double size) {
    for (int i = 0; i < count; ++i) {
        // The half step puts the first of eight rivets at 22.5 degrees, so none sits exactly at
        // the right, bottom, left or top.
        double a = (i + 0.5) * 2 * M_PI / count;
        double x = kC + radius * std::cos(a), y = kC + radius * std::sin(a);
        SoftFill(cr, 1, 0.8, 1.2, 0.6, {0, 0, 0}, [&](cairo_t* c) { CirclePath(c, x, y, size); });
        CirclePath(cr, x, y, size);
        cairo_pattern_t* p = cairo_pattern_create_radial(x - size * 0.4, y - size * 0.4, 0, x, y, size);
        Stop(p, 0, {1, 1, 1});
        Stop(p, 0.5, Hex(0xc9d2dc));
        Stop(p, 1, Hex(0x5d6875));
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
}

// The ball reaches 0.86 of the radius and the crust starts at 0.7, so the translucent ring covers
// the ball's rim and no gap opens between them.
void Shell1(cairo_t* cr, const BallColour& colour) {
    Ball(cr, kC, kC, 0.86 * kR, colour, 0.35);
    CrustRing(cr, 0.7 * kR, kR, Mix(kCrust, colour.base, 0.12), 0.72, 4, 3);
    BubbleGloss(cr, kC, kC, kR, 0.85);
}

void Shell2(cairo_t* cr, const BallColour& colour) {
    Ball(cr, kC, kC, 0.8 * kR, colour, 0.35);
    // The inner crust ends at 0.8 and the outer one starts at 0.79; the small overlap hides the
    // seam. The rivets sit at 0.895, the middle of the outer ring.
    CrustRing(cr, 0.6 * kR, 0.8 * kR, Mix(kCrust, colour.base, 0.12), 0.7, 3, 5);
    CrustRing(cr, 0.79 * kR, kR, Mix(Hex(0x8fa2b8), colour.base, 0.1), 0.88, 3, 9);
    Rivets(cr, 0.895 * kR, 8, 3.3);
    BubbleGloss(cr, kC, kC, kR, 0.85);
}

// Takes no colour: a frosted body and a question mark stand where the other shells show their
// ball.
void ShellClear(cairo_t* cr) {
    const Rgb frost = Hex(0xcfdeea);
    BubbleBody(cr, kC, kC, 0.86 * kR, frost);
    cairo_save(cr);
    CirclePath(cr, kC, kC, 0.86 * kR);
    cairo_clip(cr);
    PaintTexture(cr, kBall, kBall, 4, 21, Hex(0x8fa6bb), {1, 1, 1}, 0.5);
    cairo_restore(cr);
    QuestionMark(cr, kC, kC - 0.04 * kR, 0.38 * kR, Hex(0x3f5f88));
    CrustRing(cr, 0.7 * kR, kR, kCrust, 0.75, 4, 17);
    BubbleGloss(cr, kC, kC, kR, 0.9);
}

void ShellGlass(cairo_t* cr) {
    cairo_save(cr);
    CirclePath(cr, kC, kC, kR);
    cairo_pattern_t* body = cairo_pattern_create_radial(kC, kC, 0, kC, kC, kR);
    Stop(body, 0, Hex(0xeaf7fb), 0.8);
    Stop(body, 0.7, Hex(0xcbe6f0), 0.82);
    Stop(body, 1, Hex(0x7fb3cb), 0.95);
    cairo_set_source(cr, body);
    // The path is kept because it becomes the clip for the reflections that follow.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    cairo_clip(cr);
    // Glass bends the dark of the surroundings in at the top left and
    // gathers light at the lower right.
    cairo_pattern_t* dark = cairo_pattern_create_radial(kC + 0.25 * kR, kC + 0.25 * kR, 0.72 * kR, kC + 0.12 * kR,
                                                        kC + 0.12 * kR, 1.1 * kR);
    // The clear inner circle is shifted to the lower right and reaches past the rim there (0.35 +
    // 0.72 = 1.07 radii), so no dark falls on that side. At the top left the outer circle ends at
    // about 0.93, so the rim there gets full strength.
    Stop(dark, 0, Hex(0x4f8aa6), 0);
    Stop(dark, 1, Hex(0x4f8aa6), 0.7);
    cairo_set_source(cr, dark);
    cairo_paint(cr);
    cairo_pattern_destroy(dark);
    cairo_pattern_t* caustic = cairo_pattern_create_radial(kC + 0.4 * kR, kC + 0.5 * kR, 0, kC + 0.4 * kR,
                                                           kC + 0.5 * kR, 0.5 * kR);
    Stop(caustic, 0, {1, 1, 1}, 0.75);
    Stop(caustic, 1, {1, 1, 1}, 0);
    cairo_set_source(cr, caustic);
    cairo_paint(cr);
    cairo_pattern_destroy(caustic);
    // Two slanted streaks of reflected window light.
    for (auto [offset, width, alpha] : {std::tuple{-0.2, 0.22, 0.5}, std::tuple{0.2, 0.08, 0.4}}) {
        cairo_save(cr);
        cairo_translate(cr, kC, kC);
        cairo_rotate(cr, M_PI / 4);
        cairo_rectangle(cr, offset * kR - width * kR / 2, -kR * 1.2, width * kR, kR * 2.4);
        // The rotation is dropped before the gradient is made. The bar stays slanted because its
        // corners were transformed when added, while the fade runs plainly from top left to lower
        // right.
        cairo_restore(cr);
        cairo_pattern_t* streak = cairo_pattern_create_linear(kC - kR, kC - kR, kC + kR, kC + kR);
        Stop(streak, 0, {1, 1, 1}, alpha);
        Stop(streak, 0.6, {1, 1, 1}, alpha * 0.3);
        Stop(streak, 1, {1, 1, 1}, 0);
        cairo_set_source(cr, streak);
        cairo_fill(cr);
        cairo_pattern_destroy(streak);
    }
    cairo_restore(cr);
    cairo_save(cr);
    // Set in by half the line width, so the outer edge of the rim falls exactly on the ball's
    // radius.
    CirclePath(cr, kC, kC, kR - 1.5);
    cairo_set_line_width(cr, 3);
    cairo_pattern_t* rim = cairo_pattern_create_linear(kC - kR, kC - kR, kC + kR, kC + kR);
    Stop(rim, 0, {1, 1, 1}, 0.95);
    Stop(rim, 0.5, Hex(0x9cc9dc), 0.9);
    Stop(rim, 1, Hex(0x3d6e86), 0.95);
    cairo_set_source(cr, rim);
    cairo_stroke(cr);
    cairo_pattern_destroy(rim);
    CirclePath(cr, kC, kC, kR * 0.9);
    cairo_set_line_width(cr, 1.2);
    Source(cr, {1, 1, 1}, 0.5);
    cairo_stroke(cr);
    cairo_restore(cr);
    BubbleGloss(cr, kC, kC, kR, 1);
    // A twinkle says "glass" even when the ball is small on screen.
    StarPath(cr, kC + 0.42 * kR, kC - 0.5 * kR, 0.16 * kR, 0.03 * kR, 4, 0);
    Source(cr, {1, 1, 1}, 0.95);
    cairo_fill(cr);
}

}  // namespace

std::vector<Recipe> BallRecipes() {
    std::vector<Recipe> recipes;
    for (const auto& colour : kColours)
        recipes.push_back({std::string("ball_") + colour.name, kBall, kBall,
                           [&colour](cairo_t* cr) { Ball(cr, kC, kC, kR, colour); }});
    recipes.push_back({"ball_random", kBall, kBall, RandomBall});
    recipes.push_back({"stone", kBall, kBall, Stone});
    for (const auto& colour : kColours)
        recipes.push_back({std::string("shell1_") + colour.name, kBall, kBall,
                           [&colour](cairo_t* cr) { Shell1(cr, colour); }});
    for (const auto& colour : kColours)
        recipes.push_back({std::string("shell2_") + colour.name, kBall, kBall,
                           [&colour](cairo_t* cr) { Shell2(cr, colour); }});
    recipes.push_back({"shell_clear", kBall, kBall, ShellClear});
    recipes.push_back({"shell_glass", kBall, kBall, ShellGlass});
    return recipes;
}

}  // namespace gp::art
