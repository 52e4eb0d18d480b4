// The pictures of the level map of Sugarvale: the ground of its four
// regions (meadows, sugar hills, the river land, the night forest) as
// seamless tiles with the hems where one region gives way to the next, the
// road and the river that run through them, the bridge, the trees, flowers,
// candy, reeds, pines and lanterns along the way, Pellina's cottage at the
// start and the sign where the levels to come begin; the level buttons
// with their lock, stars, ring and glow; and Pellina herself.
//
// Scenery is drawn at 100 pixels per world unit, the ground at 66.7 (the
// view of 8.1 units is 540 pixels wide in the default window).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "content/ArtPaint.h"
#include "content/ArtRecipes.h"

namespace gp::art {
namespace {

// Paints the pictures of the level map with cairo. MapRecipes at the end ties a name and a pixel
// size to a painter, and the painter lays out its picture with literal coordinates for that size,
// so the two must be changed together. The ground painters first write noise straight into the
// pixels through PaintPixels and then scatter details with Strew, both built to wrap at the tile's
// edges. The other painters work from back to front: shadow or glow, body, then highlights.
// Helpers such as Shaded and LinearY only choose the paint, and the cairo_fill after them uses up
// the current path, so a shape needed twice is built twice.
constexpr double kPi = 3.14159265358979323846;

const Rgb kGoldLight = Hex(0xfff0a8), kGold = Hex(0xf2bf3a), kGoldDark = Hex(0x9a6410);
const Rgb kInk = Hex(0x2a1d3a);

// --- small tools -----------------------------------------------------------------------------------------------

// Value noise that repeats every `px` by `py` cells.
double PeriodicNoise(double x, double y, int px, int py, uint32_t seed) {
    // In C++ the remainder keeps the sign of the dividend: -1 % 3 is -1, and adding 3 before the
    // second % turns it into cell 2. Without that, cells left of or above the origin would not
    // repeat the ones inside the tile.
    auto wrap = [](int v, int p) { return ((v % p) + p) % p; };
    // Rounding down, not toward zero, keeps the fraction in 0..1 for negative positions too: -0.5
    // lies in cell -1 with fx 0.5.
    const int ix = int(std::floor(x)), iy = int(std::floor(y));
    double fx = x - ix, fy = y - iy;
    // Eases the fraction so that the slope is zero at both cell borders, which hides the grid:
    // 0.25 becomes 0.0625 * 2.5 = 0.156, while 0 and 1 stay as they are.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    // The four corners of the cell. In the last column ix + 1 wraps to 0, so the noise arrives at
    // the right edge with the value it has on the left edge; the rows do the same. This relies on
    // Hash01 giving the same number for the same arguments.
    const double a = Hash01(wrap(ix, px), wrap(iy, py), seed), b = Hash01(wrap(ix + 1, px), wrap(iy, py), seed);
    const double c = Hash01(wrap(ix, px), wrap(iy + 1, py), seed), d = Hash01(wrap(ix + 1, px), wrap(iy + 1, py), seed);
    // Blends along x on both rows, then between the rows along y, so the result never leaves the
    // range of the four corner values.
    return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
}

// Fractal periodic noise in 0..1: `cells` features across the tile at the
// first octave, each octave twice as fine.
double PeriodicFbm(double u, double v, int cells, uint32_t seed, int octaves) {
    // The weights are summed along with the noise, so dividing by them brings the result back to
    // the range of a single octave: four octaves weigh 1 + 0.5 + 0.25 + 0.125 = 1.875. There must
    // be at least one octave, or the division is 0 by 0.
    double sum = 0, weight = 0, amp = 1;
    int c = cells;
    for (int i = 0; i < octaves; ++i) {
        // The position is scaled by the same c that serves as the period, so a whole number of
        // periods fits across the tile in each octave. The seed moves on per octave so that the
        // finer layers do not repeat the pattern of the coarse one.
        sum += amp * PeriodicNoise(u * c, v * c, c, c, seed + uint32_t(i) * 131u);
        weight += amp;
        amp *= 0.5;
        // Doubling keeps the period a whole number, which the tiling needs: 3 cells go on as 6, 12
        // and 24.
        c *= 2;
    }
    return sum / weight;
}

// Fills whatever has been gathered in the current path and clears it. Circles collected beforehand
// are therefore painted in one go, and a translucent colour does not darken where they overlap.
void Fill(cairo_t* cr, Rgb c, double alpha = 1) {
    Source(cr, c, alpha);
    cairo_fill(cr);
}

// Sets the source only; the caller fills. As cairo keeps source and path apart, it may be called
// before or after the shape is built.
void LinearY(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha = 1) {
    VerticalGradient(cr, y0, y1, {{0, top}, {1, bottom}}, alpha);
}

// A sphere-like shading of the current path: light from the top left.
void Shaded(cairo_t* cr, double cx, double cy, double r, Rgb base, double alpha = 1) {
    // The small bright circle sits up and to the left of the centre, at 0.53 r from it, well
    // inside the outer circle of 1.15 r. The outer one is larger than r so that the edge of a
    // round shape does not turn fully dark all the way round. Parts of a path still farther out
    // take the last, darkest stop, since cairo's gradients continue their end colours.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - 0.35 * r, cy - 0.4 * r, 0.05 * r, cx, cy, 1.15 * r);
    Stop(p, 0, Lighter(base, 0.45), alpha);
    Stop(p, 0.55, base, alpha);
    Stop(p, 1, Darker(base, 0.35), alpha);
    cairo_set_source(cr, p);
    // The context holds its own reference to the pattern once it is the source, so this drops only
    // the local one and the caller can still fill with it.
    cairo_pattern_destroy(p);
}

// The soft contact shadow every standing thing casts on the ground.
void GroundShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.32) {
    // The softness follows the height of the ellipse but does not fall below 2: ry 11 gives 5.5
    // and ry 4 gives 2. Callers draw the shadow before the object that stands on it, so that the
    // object covers it.
    SoftFill(cr, std::max(2.0, ry * 0.5), 0, 0, alpha, {0.05, 0.1, 0.05}, [&](cairo_t* c) {
        EllipsePath(c, cx, cy, rx, ry);
    });
}

void Sparkle(cairo_t* cr, double x, double y, double s, double alpha) {
    StarPath(cr, x, y, s, s * 0.28, 4, 0);
    Fill(cr, {1, 1, 1}, alpha);
}

// --- ground ----------------------------------------------------------------------------------------------------

// Writes `shade(u, v)` (u, v in 0..1 across the tile) into the surface as
// opaque pixels.
void PaintPixels(cairo_t* cr, const std::function<Rgb(double u, double v)>& shade) {
    // The target is borrowed from the context and must not be destroyed here. It has to be an
    // image surface with 32-bit pixels, as the loop below writes whole words. Writing to the
    // memory goes past the context's scale and clip, so the tile is covered whatever those are.
    cairo_surface_t* s = cairo_get_target(cr);
    // Cairo asks for a flush before its memory is touched directly and for mark_dirty afterwards;
    // without the pair, pending drawing could be lost or the new pixels overlooked.
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    // Cairo gives the row length in bytes, and it may be longer than the visible row. Divided by 4
    // it counts pixels, which is how the array is indexed.
    const int stride = cairo_image_surface_get_stride(s) / 4;
    auto* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Samples at pixel centres, from 0.5 / w to 1 - 0.5 / w, so the step from the last
            // column to the first one of the next tile is as long as any other step.
            Rgb c = shade((x + 0.5) / w, (y + 0.5) / h);
            // The clamp keeps a value outside 0..1 from spilling into the neighbouring channel's
            // bits. 0.5 becomes 127.5 and is rounded to 128.
            auto ch = [](double v) { return uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
            // Alpha is always 255, so cairo's premultiplied format needs no further step: the
            // colour is stored as it is. The array is indexed in size_t to keep the product out of
            // int.
            data[size_t(y) * size_t(stride) + size_t(x)] = 0xFF000000u | ch(c.r) << 16 | ch(c.g) << 8 | ch(c.b);
        }
    cairo_surface_mark_dirty(s);
}

// Small things strewn over a tile so that they wrap round its edges.
void Strew(cairo_t* cr, double w, double h, int count, uint32_t seed,
           const std::function<void(cairo_t*, double x, double y, double r1, double r2)>& one) {
    // The four numbers per thing come from its index and the seed, not from a running generator,
    // so changing the count leaves the earlier things where they were.
    for (int i = 0; i < count; ++i) {
        const double x = Hash01(i, 1, seed) * w, y = Hash01(i, 2, seed) * h;
        const double r1 = Hash01(i, 3, seed), r2 = Hash01(i, 4, seed);
        // Draws the thing nine times, shifted by whole tiles. A circle of radius 8 at x 558 on a
        // 560 tile is cut at the right edge, and its copy at x -2 paints the missing part on the
        // left. For this to match, the callback must take its looks from r1 and r2 and use x and y
        // only as the place. All copies of one thing come before the next thing, so overlaps stack
        // alike on both edges.
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) one(cr, x + dx * w, y + dy * h, r1, r2);
    }
}

void GroundMeadow(cairo_t* cr) {
    const double w = 560, h = 560;
    const Rgb dark = Hex(0x5ea94a), mid = Hex(0x7cc65a), light = Hex(0xa6dc6e), sun = Hex(0xc9ea84);
    // The pixels must come first, as PaintPixels overwrites everything in the surface. The coarse
    // noise n (3 cells) lays out the large patches, the finer m (9 cells) the sunny spots.
    PaintPixels(cr, [&](double u, double v) {
        const double n = PeriodicFbm(u, v, 3, 11, 4), m = PeriodicFbm(u, v, 9, 12, 3);
        // Stretches the middle of the noise: below about 0.21 the ground is purely dark, above
        // about 0.79 purely mid. The light green then sets in at 0.58, so at n = 0.7 the weights
        // are 0.84 for mid and 0.36 for light.
        Rgb c = Mix(dark, mid, std::clamp(n * 1.7 - 0.35, 0.0, 1.0));
        c = Mix(c, light, std::clamp((n - 0.58) * 3.0, 0.0, 1.0));
        // Sets in above m = 0.7 and is capped at a half, reached near m = 0.93, so the green still
        // shows through the brightest spots.
        c = Mix(c, sun, std::clamp((m - 0.7) * 2.2, 0.0, 0.5));
        return c;
    });
    // Grass blades and little flowers.
    Strew(cr, w, h, 260, 21, [&](cairo_t* c, double x, double y, double r1, double r2) {
        const double len = 6 + r1 * 7;
        cairo_move_to(c, x, y);
        // The blade rises by len and its tip leans by up to 4 units to either side. The control
        // points lean less than the tip, so it bends over toward the top.
        cairo_curve_to(c, x + 1, y - len * 0.5, x + (r2 - 0.5) * 6, y - len * 0.8, x + (r2 - 0.5) * 8, y - len);
        cairo_set_line_width(c, 1.6);
        cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
        // r1 also set the length, so blades longer than 9.5 are the dark ones and the shorter ones
        // are light.
        Source(c, r1 > 0.5 ? Hex(0x4c9a3c) : Hex(0xb7e57c), 0.8);
        cairo_stroke(c);
    });
    const Rgb petals[] = {Hex(0xffffff), Hex(0xffe45c), Hex(0xff9fc4), Hex(0xc7b5ff)};
    Strew(cr, w, h, 46, 22, [&](cairo_t* c, double x, double y, double r1, double r2) {
        // The remainder guards the index: should r1 be exactly 1, the product is 4 and wraps to
        // the first colour instead of reading past the array.
        const Rgb p = petals[int(r1 * 4) % 4];
        for (int k = 0; k < 5; ++k) {
            // Five petals 72 degrees apart, with r2 turning the whole flower by up to one radian
            // so that they do not all face the same way.
            const double a = k * 2 * kPi / 5 + r2;
            CirclePath(c, x + 2.6 * std::cos(a), y + 2.6 * std::sin(a), 2.2);
        }
        Fill(c, p, 0.95);
        CirclePath(c, x, y, 1.5);
        Fill(c, Hex(0xf5a623));
    });
}

void GroundSugar(cairo_t* cr) {
    const double w = 560, h = 560;
    const Rgb pink = Hex(0xf6b3cf), cream = Hex(0xfde4ee), rose = Hex(0xe995bb), mint = Hex(0xc5f0de);
    // The swirl's phase grows by 4 full turns across u and by 2 down v. Those are whole numbers,
    // and the noise that bends the stripes repeats as well, so the sine meets itself at the tile's
    // edges. Other factors for u and v must keep the number of turns whole.
    PaintPixels(cr, [&](double u, double v) {
        const double n = PeriodicFbm(u, v, 3, 31, 4), m = PeriodicFbm(u, v, 5, 32, 3);
        // Frosting lies in soft swirls.
        const double swirl = 0.5 + 0.5 * std::sin((u * 2 + v) * 2 * kPi * 2 + n * 6);
        Rgb c = Mix(rose, pink, std::clamp(n * 1.6 - 0.2, 0.0, 1.0));
        // Cream needs two things at once: the crest of a swirl (above 0.7, capped at 0.55) and
        // enough noise (above 0.3). Where n is low the second factor is 0 and the stripes break
        // off.
        c = Mix(c, cream, std::clamp((swirl - 0.7) * 2.0, 0.0, 0.55) * std::clamp(n * 2 - 0.6, 0.0, 1.0));
        c = Mix(c, mint, std::clamp((m - 0.66) * 3.0, 0.0, 0.7));
        return c;
    });
    const Rgb bits[] = {Hex(0xffffff), Hex(0x6fd3f7), Hex(0xffd84a), Hex(0x9b7bff), Hex(0xff6f91), Hex(0x7fe08a)};
    Strew(cr, w, h, 240, 33, [&](cairo_t* c, double x, double y, double r1, double r2) {
        // The same context is passed on for the next copy, so the shift and turn have to be undone
        // each time or they would add up.
        cairo_save(c);
        cairo_translate(c, x, y);
        // The sprinkle is laid out around the origin and so turns about its own middle. Half a
        // turn is enough for all directions, because a rounded bar looks the same after it.
        cairo_rotate(c, r2 * kPi);
        RoundedRectPath(c, -4, -1.3, 8, 2.6, 1.3);
        Fill(c, bits[int(r1 * 6) % 6], 0.9);
        cairo_restore(c);
    });
}

void GroundRiver(cairo_t* cr) {
    const double w = 560, h = 560;
    const Rgb deep = Hex(0x3f9a68), mid = Hex(0x62b87c), light = Hex(0x8fd08b), moss = Hex(0x4f8f5c);
    PaintPixels(cr, [&](double u, double v) {
        const double n = PeriodicFbm(u, v, 4, 41, 4), m = PeriodicFbm(u, v, 12, 42, 2);
        Rgb c = Mix(deep, mid, std::clamp(n * 1.8 - 0.4, 0.0, 1.0));
        c = Mix(c, light, std::clamp((n - 0.6) * 3.0, 0.0, 1.0));
        c = Mix(c, moss, std::clamp((m - 0.62) * 2.5, 0.0, 0.6));
        return c;
    });
    // Pebbles go down before the grass, so blades may cross them. r2 sets both the height and the
    // tone of a pebble, which makes the taller ones lean toward the second, darker colour.
    Strew(cr, w, h, 120, 43, [&](cairo_t* c, double x, double y, double r1, double r2) {
        EllipsePath(c, x, y, 3 + r1 * 3, 2 + r2 * 1.5);
        Fill(c, Mix(Hex(0xb9c9b0), Hex(0x8aa28c), r2), 0.8);
    });
    Strew(cr, w, h, 160, 44, [&](cairo_t* c, double x, double y, double r1, double r2) {
        cairo_move_to(c, x, y);
        cairo_line_to(c, x + (r2 - 0.5) * 5, y - 6 - r1 * 6);
        cairo_set_line_width(c, 1.6);
        cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
        Source(c, Hex(0x2f7a4c), 0.7);
        cairo_stroke(c);
    });
}

void GroundNight(cairo_t* cr) {
    const double w = 560, h = 560;
    const Rgb deep = Hex(0x14263a), mid = Hex(0x1d3a4e), moss = Hex(0x25514f), glow = Hex(0x35637a);
    PaintPixels(cr, [&](double u, double v) {
        const double n = PeriodicFbm(u, v, 3, 51, 4), m = PeriodicFbm(u, v, 7, 52, 3);
        Rgb c = Mix(deep, mid, std::clamp(n * 1.8 - 0.4, 0.0, 1.0));
        // Moss comes in above m = 0.55 and stops at 0.7 of its full strength; the glow is mixed in
        // afterwards and so lies over the moss where both apply.
        c = Mix(c, moss, std::clamp((m - 0.55) * 2.0, 0.0, 0.7));
        c = Mix(c, glow, std::clamp((n - 0.68) * 3.0, 0.0, 0.6));
        return c;
    });
    // Size and opacity both grow with r1, from radius 1.2 at 0.35 to radius 2.6 at 0.75, so the
    // larger dots are also the brighter ones. The second random number is not needed, but the
    // callback's signature asks for it.
    Strew(cr, w, h, 70, 53, [&](cairo_t* c, double x, double y, double r1, double) {
        CirclePath(c, x, y, 1.2 + r1 * 1.4);
        Fill(c, Hex(0xbfe9ff), 0.35 + r1 * 0.4);
    });
    Strew(cr, w, h, 150, 54, [&](cairo_t* c, double x, double y, double r1, double r2) {
        cairo_move_to(c, x, y);
        cairo_line_to(c, x + (r2 - 0.5) * 5, y - 5 - r1 * 6);
        cairo_set_line_width(c, 1.5);
        cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
        Source(c, Hex(0x2e6a5c), 0.7);
        cairo_stroke(c);
    });
}

// Where a region begins: its ground reaches down over the one before in a
// shaped edge and fades into its own tiles above. The picture's middle
// height is the border between the two.
void Hem(cairo_t* cr, Rgb body, Rgb edge, int style) {
    const double w = 560, h = 160, border = 80;
    // The outline is needed for the shadow and again for the body, and a fill uses up the path,
    // hence a function that rebuilds it. It starts and ends 20 units beyond the sides, which keeps
    // its upright sides and their shadow out of the picture.
    auto edgePath = [&](cairo_t* c) {
        cairo_move_to(c, -20, 0);
        cairo_line_to(c, w + 20, 0);
        cairo_line_to(c, w + 20, border);
        // The count sets the width of one shape over the 560 units: about 62 for frosting, 40 for
        // the bank, 80 for the trees and 51 for the morning grass.
        const int bumps = style == 0 ? 9 : style == 1 ? 14 : style == 2 ? 7 : 11;
        // Counts down because the path has just come down the right side and has to travel back to
        // the left. With 0 included, the last shape stands at x = 0, and closing the path runs
        // outside the picture.
        for (int i = bumps; i >= 0; --i) {
            const double x = w * i / bumps, r = Hash01(i, style, 71);
            // The random depth lies between 90 and 104, always below the border at 80.
            const double y = border + 10 + 14 * r;
            if (style == 0) {  // frosting drips
                // A drip takes up 0.4 of a step, and the straight run to the next one makes the
                // other 0.6. A curve goes only part of the way to its control points: with these
                // at 106 to 120, the drip's tip ends near 101 to 111.
                cairo_line_to(c, x + w / bumps * 0.3, border + 4);
                cairo_curve_to(c, x + w / bumps * 0.25, y + 16, x - w / bumps * 0.05, y + 16, x - w / bumps * 0.1, border + 6);
            } else if (style == 1) {  // a grassy bank
                // A saw edge: one point down to between 90 and 104, then back up to between 76 and
                // 82. The same r drives both, so a deep tooth also has a high notch.
                cairo_line_to(c, x + 4, y);
                cairo_line_to(c, x - 2, border + 2 - 6 * r);
            } else if (style == 2) {  // the dark of the trees
                // Starts where the former curve ended, one step to the right, so the scallops join
                // without a gap. Their control points at 120 to 134 bring the lowest parts to
                // about 111 to 121.
                cairo_curve_to(c, x + w / bumps * 0.6, y + 30, x + w / bumps * 0.1, y + 30, x, border + 4);
            } else {  // morning grass
                cairo_curve_to(c, x + w / bumps * 0.7, y + 6, x + w / bumps * 0.2, y + 6, x, border - 2);
            }
        }
        cairo_close_path(c);
    };
    // The shadow goes first, so the body painted over it leaves it visible only along the lower
    // edge.
    SoftFill(cr, 6, 0, 6, 0.35, Darker(body, 0.6), edgePath);
    edgePath(cr);
    // Clear at the top, 0.95 at y 48 and opaque from the border at y 80 down, so the join between
    // the two grounds is fully hidden. The last stop lies at y 160, beyond the deepest shape, so
    // the edge colour comes in only partly: a drip ending at 111 has gone 0.39 of the way toward
    // it.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    Stop(p, 0, body, 0);
    Stop(p, 0.3, body, 0.95);
    Stop(p, 0.5, body, 1);
    Stop(p, 1, edge, 1);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// --- the road and the river ------------------------------------------------------------------------------------

// Across the picture (top to bottom) the road: a darker rim, warm sand and
// pebbles; along it the pattern repeats.
void Road(cairo_t* cr) {
    const double w = 128, h = 64;
    LinearY(cr, 0, h, Hex(0xd9b07a), Hex(0xc99a62));
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    // The sand covers y 7 to 57 and leaves 7 units of the darker ground as a rim on either side.
    cairo_rectangle(cr, 0, 7, w, h - 14);
    VerticalGradient(cr, 7, h - 7, {{0, Hex(0xf8e2b0)}, {0.5, Hex(0xffefc8)}, {1, Hex(0xf1d39a)}});
    cairo_fill(cr);
    for (int i = 0; i < 14; ++i) {
        // Pebble centres stay between y 14 and 50. With a half height of at most 3 they keep clear
        // of the rims.
        const double x = Hash01(i, 1, 81) * w, y = 14 + Hash01(i, 2, 81) * (h - 28);
        EllipsePath(cr, x, y, 2.5 + Hash01(i, 3, 81) * 2.5, 1.6 + Hash01(i, 4, 81) * 1.4);
        Fill(cr, Mix(Hex(0xe0c08c), Hex(0xc9a070), Hash01(i, 5, 81)), 0.9);
    }
    // The dark lines lie at 5 to 7.5 and 56.5 to 59, across the places where rim and sand meet at
    // 7 and 57.
    cairo_rectangle(cr, 0, 5, w, 2.5);
    Fill(cr, Hex(0xa47848), 0.8);
    cairo_rectangle(cr, 0, h - 7.5, w, 2.5);
    Fill(cr, Hex(0xa47848), 0.8);
}

void Water(cairo_t* cr) {
    const double w = 128, h = 64;
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    // The stops mirror each other around the middle, so both banks are equally wide: green to sand
    // over the first tenth, and water from 0.16 on, which is y 10 to 54 of the 64. Ripples start
    // between y 16 and 48 and so stay off the banks.
    Stop(p, 0, Hex(0x5a8f52));
    Stop(p, 0.1, Hex(0x9a8a5a));
    Stop(p, 0.16, Hex(0x3aa7d8));
    Stop(p, 0.5, Hex(0x62c8f0));
    Stop(p, 0.84, Hex(0x2f93c8));
    Stop(p, 0.9, Hex(0x9a8a5a));
    Stop(p, 1, Hex(0x5a8f52));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 9; ++i) {
        const double x = Hash01(i, 1, 91) * w, y = 16 + Hash01(i, 2, 91) * (h - 32), len = 14 + Hash01(i, 3, 91) * 22;
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + len * 0.3, y - 2, x + len * 0.7, y + 2, x + len, y);
        cairo_set_line_width(cr, 2.2);
        Source(cr, {1, 1, 1}, 0.55);
        cairo_stroke(cr);
        cairo_move_to(cr, x + len - w, y);
        cairo_curve_to(cr, x + len * 0.3 - w, y - 2, x + len * 0.7 - w, y + 2, x + len - w, y);
        cairo_stroke(cr);
    }
}

void Bridge(cairo_t* cr) {
    const double w = 170, h = 120;
    GroundShadow(cr, w / 2, h / 2 + 8, 78, 40, 0.35);
    // Planks across the way.
    for (int i = 0; i < 8; ++i) {
        // A plank of 10.5 every 12.2 units leaves gaps of 1.7 through which the shadow shows. The
        // last one starts at 99.4 and ends at 109.9, inside the 120 of the picture.
        const double y = 14 + i * 12.2;
        RoundedRectPath(cr, 24, y, w - 48, 10.5, 3);
        Fill(cr, Mix(Hex(0xb77a45), Hex(0x9a5f32), Hash01(i, 0, 101)));
        cairo_move_to(cr, 30, y + 3);
        cairo_line_to(cr, w - 30, y + 3);
        cairo_set_line_width(cr, 1);
        Source(cr, Hex(0xd9a26a), 0.6);
        cairo_stroke(cr);
    }
    // Rails and posts.
    for (double x : {18.0, w - 18.0}) {
        // The rails cover x 12 to 24 and 146 to 158 and so meet the ends of the planks at 24 and
        // 146. The posts are 3 units wider on each side and overlap both.
        RoundedRectPath(cr, x - 6, 8, 12, h - 16, 5);
        LinearY(cr, 8, h - 8, Hex(0x8a5428), Hex(0x6b3f1c));
        cairo_fill(cr);
        for (double y : {10.0, h / 2 - 6, h - 22.0}) {
            RoundedRectPath(cr, x - 9, y, 18, 12, 4);
            Fill(cr, Hex(0x5b3418));
        }
    }
}

// --- scenery ---------------------------------------------------------------------------------------------------

void LeafyCrown(cairo_t* cr, double cx, double cy, double r, Rgb base, uint32_t seed) {
    const int n = 7;
    auto crown = [&](cairo_t* c) {
        // Seven circles on a flattened ring make the bumpy outline, and the seed varies their size
        // between 0.5 and 0.62 of r. The ring alone could leave a hole, which the middle circle of
        // 0.7 r closes. The crown can reach about 1.14 r to the side, so leave room for that when
        // changing r.
        for (int i = 0; i < n; ++i) {
            const double a = i * 2 * kPi / n + 0.3;
            CirclePath(c, cx + 0.52 * r * std::cos(a), cy + 0.42 * r * std::sin(a), r * (0.5 + 0.12 * Hash01(i, 0, seed)));
        }
        CirclePath(c, cx, cy, r * 0.7);
    };
    crown(cr);
    Shaded(cr, cx, cy, r, base);
    cairo_fill(cr);
    for (int i = 0; i < 5; ++i) {
        // Y grows downward, so angles from -2.3 to -0.9 run over the top of the crown from left to
        // right. These spots are filled one by one, so they grow lighter where they overlap.
        const double a = -2.3 + i * 0.35;
        CirclePath(cr, cx + 0.45 * r * std::cos(a), cy + 0.4 * r * std::sin(a), r * 0.22);
        Fill(cr, Lighter(base, 0.35), 0.35);
    }
}

void Trunk(cairo_t* cr, double cx, double top, double bottom, double wTop, double wBottom) {
    PolygonPath(cr, {{cx - wTop / 2, top}, {cx + wTop / 2, top}, {cx + wBottom / 2, bottom},
                     {cx - wBottom / 2, bottom}});
    // The gradient spans the foot, the widest part of the trunk in the calls here, so the narrower
    // top shows only the middle of it.
    cairo_pattern_t* p = cairo_pattern_create_linear(cx - wBottom / 2, 0, cx + wBottom / 2, 0);
    Stop(p, 0, Hex(0x9a6a3c));
    Stop(p, 0.6, Hex(0x7a4f2a));
    Stop(p, 1, Hex(0x5a3719));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void RoundTree(cairo_t* cr, bool apples) {
    const double w = 130, h = 160;
    GroundShadow(cr, w / 2 + 6, h - 14, 44, 11);
    // The trunk begins at y 80 and the middle of the crown reaches down to about 96, so the crown,
    // drawn afterwards, hides the trunk's cut top.
    Trunk(cr, w / 2, 80, h - 14, 12, 20);
    LeafyCrown(cr, w / 2, 60, 52, apples ? Hex(0x58b04a) : Hex(0x4fa84c), apples ? 3 : 4);
    if (apples)
        for (int i = 0; i < 6; ++i) {
            const double x = w / 2 - 34 + Hash01(i, 1, 5) * 68, y = 36 + Hash01(i, 2, 5) * 46;
            CirclePath(cr, x, y, 6.5);
            // Shaded and filled one at a time, so that each apple has its own highlight; a single
            // fill would spread one light over all of them.
            Shaded(cr, x, y, 6.5, Hex(0xe8413c));
            cairo_fill(cr);
        }
}

void Bush(cairo_t* cr) {
    const double w = 100, h = 70;
    GroundShadow(cr, w / 2, h - 12, 40, 9);
    for (int i = 0; i < 4; ++i) {
        // Circles of radius 20 stand 17 apart and overlap into one outline, with every second one
        // raised by 8. They are shaded together as one round mass.
        const double x = 24 + i * 17, y = 38 - (i % 2) * 8;
        CirclePath(cr, x, y, 20);
    }
    Shaded(cr, w / 2, 32, 42, Hex(0x3f9a45));
    cairo_fill(cr);
    for (int i = 0; i < 5; ++i) {
        CirclePath(cr, 20 + Hash01(i, 1, 6) * 60, 22 + Hash01(i, 2, 6) * 26, 3.2);
        Fill(cr, i % 2 ? Hex(0xff8fb8) : Hex(0xfff3a0));
    }
}

void Flowers(cairo_t* cr, Rgb petal) {
    const double w = 80, h = 50;
    (void)h;
    for (int i = 0; i < 6; ++i) {
        // Keeps a flower inside the picture: its petals reach 7.8 from the centre, which lies 10
        // or more from the sides, and the stem ends 12 below y, at 48 of 50 at the lowest.
        const double x = 10 + Hash01(i, 1, uint32_t(petal.r * 100)) * (w - 20), y = 14 + Hash01(i, 2, 7) * 22;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 1, y + 12);
        cairo_set_line_width(cr, 2);
        Source(cr, Hex(0x3f8f3a));
        cairo_stroke(cr);
        for (int k = 0; k < 5; ++k) {
            const double a = k * 2 * kPi / 5;
            CirclePath(cr, x + 4.2 * std::cos(a), y + 4.2 * std::sin(a), 3.6);
        }
        Fill(cr, petal);
        CirclePath(cr, x, y, 2.6);
        Fill(cr, Hex(0xf5a623));
    }
}

void Rock(cairo_t* cr) {
    const double w = 70, h = 50;
    GroundShadow(cr, w / 2 + 3, h - 12, 28, 7);
    cairo_move_to(cr, 10, h - 14);
    cairo_curve_to(cr, 6, 20, 24, 8, 38, 12);
    cairo_curve_to(cr, 56, 8, 66, 24, 60, h - 14);
    cairo_close_path(cr);
    Shaded(cr, w / 2, 22, 32, Hex(0xa8adb8));
    cairo_fill(cr);
    cairo_move_to(cr, 22, 18);
    cairo_curve_to(cr, 30, 14, 40, 14, 46, 18);
    cairo_set_line_width(cr, 2.5);
    Source(cr, {1, 1, 1}, 0.45);
    cairo_stroke(cr);
}

void House(cairo_t* cr) {
    const double w = 240, h = 230;
    GroundShadow(cr, w / 2 + 10, h - 26, 96, 22, 0.35);
    // Walls.
    RoundedRectPath(cr, 50, 110, 140, 96, 8);
    LinearY(cr, 110, 206, Hex(0xfff3dc), Hex(0xf0d7ae));
    cairo_fill(cr);
    // Roof: a pink frosted cap.
    cairo_move_to(cr, 30, 118);
    // The eaves at x 30 and 210 stand out 20 units beyond the walls, and the lower curve sags to
    // about y 125, so the roof covers the top edge of the walls at 110. The chimney is drawn later
    // and thus stands in front of the roof.
    cairo_curve_to(cr, 60, 70, 90, 36, 120, 24);
    cairo_curve_to(cr, 150, 36, 180, 70, 210, 118);
    cairo_curve_to(cr, 170, 128, 70, 128, 30, 118);
    cairo_close_path(cr);
    Shaded(cr, 110, 60, 110, Hex(0xf56fa1));
    cairo_fill(cr);
    for (int i = 0; i < 7; ++i) {
        // Dabs of radius 9 stand 25 apart along the eaves, every second one 4 lower. They do not
        // touch, and one fill after the loop paints them all.
        const double x = 44 + i * 25;
        CirclePath(cr, x, 118 + (i % 2) * 4, 9);
    }
    Fill(cr, Hex(0xfde4ee));
    // Chimney, door, windows.
    RoundedRectPath(cr, 150, 38, 22, 40, 4);
    Fill(cr, Hex(0xb9785a));
    RoundedRectPath(cr, 104, 150, 34, 56, 16);
    LinearY(cr, 150, 206, Hex(0x9a5f32), Hex(0x6b3f1c));
    cairo_fill(cr);
    CirclePath(cr, 131, 182, 3);
    Fill(cr, kGold);
    for (double x : {64.0, 156.0}) {
        RoundedRectPath(cr, x, 140, 28, 28, 6);
        Fill(cr, Hex(0xffe08a));
        cairo_move_to(cr, x + 14, 140);
        cairo_line_to(cr, x + 14, 168);
        cairo_move_to(cr, x, 154);
        cairo_line_to(cr, x + 28, 154);
        cairo_set_line_width(cr, 3);
        Source(cr, Hex(0xc98a5a));
        cairo_stroke(cr);
    }
    // A heart over the door.
    HeartPath(cr, 121, 132, 7);
    Fill(cr, Hex(0xff5c8a));
}

void SugarHill(cairo_t* cr) {
    const double w = 260, h = 150;
    GroundShadow(cr, w / 2, h - 18, 118, 16);
    cairo_move_to(cr, 8, h - 20);
    cairo_curve_to(cr, 40, 30, 100, 14, 130, 16);
    cairo_curve_to(cr, 170, 14, 220, 30, w - 8, h - 20);
    cairo_close_path(cr);
    Shaded(cr, w / 2 - 20, 50, 130, Hex(0xf7a8c8));
    cairo_fill(cr);
    // Its cream cap runs down in drips.
    cairo_move_to(cr, 56, 52);
    cairo_curve_to(cr, 90, 18, 170, 18, 204, 52);
    for (int i = 6; i >= 0; --i) {
        // The cap's upper edge ended on the right at (204, 52), so the drips are laid from right
        // to left. Each curve ends at (x - 4, 58), and the last, with x = 60, stops at 56, right
        // under the starting point, so closing the path adds only a short upright line.
        const double x = 60 + i * 24;
        cairo_curve_to(cr, x + 12, 64 + 10 * Hash01(i, 0, 8), x + 2, 70 + 12 * Hash01(i, 1, 8), x - 4, 58);
    }
    cairo_close_path(cr);
    Shaded(cr, 120, 36, 90, Hex(0xfff4f8));
    cairo_fill(cr);
    CirclePath(cr, 130, 22, 11);
    Shaded(cr, 130, 22, 11, Hex(0xe8203c));
    cairo_fill(cr);
    const Rgb bits[] = {Hex(0x6fd3f7), Hex(0xffd84a), Hex(0x9b7bff), Hex(0x7fe08a)};
    for (int i = 0; i < 12; ++i) {
        cairo_save(cr);
        cairo_translate(cr, 80 + Hash01(i, 1, 9) * 100, 34 + Hash01(i, 2, 9) * 22);
        cairo_rotate(cr, Hash01(i, 3, 9) * kPi);
        RoundedRectPath(cr, -4, -1.3, 8, 2.6, 1.3);
        Fill(cr, bits[i % 4]);
        cairo_restore(cr);
    }
}

void CandyCane(cairo_t* cr) {
    const double w = 60, h = 130;
    GroundShadow(cr, w / 2, h - 8, 14, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    auto cane = [&](cairo_t* c) {
        cairo_move_to(c, 34, h - 10);
        cairo_line_to(c, 34, 34);
        // Continues from the shaft's top at (34, 34), over the crook's highest point at y 22, to
        // (10, 34). The negative direction is what takes it over the top; cairo_arc would hang the
        // half circle below.
        cairo_arc_negative(c, 22, 34, 12, 0, kPi);
    };
    cane(cr);
    cairo_set_line_width(cr, 13);
    Source(cr, Hex(0xfdf6f6));
    cairo_stroke(cr);
    // The dashes and the butt caps must not reach the gleam drawn afterwards, so they are set
    // between save and restore. The path is built again because the white stroke used it up.
    cairo_save(cr);
    cane(cr);
    cairo_set_line_width(cr, 13);
    double dash[] = {7, 7};
    cairo_set_dash(cr, dash, 2, 0);
    // Round caps are put on each dash and would add half the line width, 6.5, to both ends,
    // closing the gaps of 7 and hiding the white. Butt caps keep the stripes equal.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    Source(cr, Hex(0xe8203c));
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_move_to(cr, 30, h - 14);
    cairo_line_to(cr, 30, 36);
    cairo_set_line_width(cr, 2.5);
    Source(cr, {1, 1, 1}, 0.6);
    cairo_stroke(cr);
}

void Lollipop(cairo_t* cr) {
    const double w = 90, h = 150;
    GroundShadow(cr, w / 2, h - 8, 16, 5);
    RoundedRectPath(cr, w / 2 - 3.5, 60, 7, h - 66, 3);
    Fill(cr, Hex(0xfbf2e8));
    CirclePath(cr, w / 2, 42, 36);
    Fill(cr, Hex(0xffffff));
    cairo_save(cr);
    // The white disc has radius 36 and the clip 34, which leaves a white rim of 2. The wedges are
    // drawn out to 40, so the clip and not their cornered outer edge shapes the candy.
    CirclePath(cr, w / 2, 42, 34);
    cairo_clip(cr);
    const Rgb bands[] = {Hex(0xff6fa8), Hex(0xffe066), Hex(0x6fd3f7), Hex(0x9b7bff)};
    for (int i = 0; i < 24; ++i) {
        // A wedge starts 30 degrees after the one before, but its points cover only 0 to 0.25
        // radians, about 14 degrees. The white disc therefore shows between the colours as
        // stripes.
        const double a0 = i * kPi / 6, a1 = a0 + kPi / 12;
        cairo_move_to(cr, w / 2, 42);
        for (double a = a0; a <= a1 + 1e-6; a += 0.05) {
            const double r = 40;
            cairo_line_to(cr, w / 2 + r * std::cos(a + 1.2), 42 + r * std::sin(a + 1.2));
        }
        cairo_close_path(cr);
        Fill(cr, bands[i % 4]);
    }
    // A clip can only be narrowed until it is restored, so this is what allows later drawing to
    // reach past the candy again. The gloss then goes over all the stripes at once.
    cairo_restore(cr);
    CirclePath(cr, w / 2, 42, 34);
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2 - 12, 28, 2, w / 2, 42, 36);
    Stop(p, 0, {1, 1, 1}, 0.55);
    Stop(p, 0.5, {1, 1, 1}, 0.05);
    Stop(p, 1, {0.3, 0, 0.2}, 0.25);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void Gumdrop(cairo_t* cr) {
    const double w = 60, h = 56;
    GroundShadow(cr, w / 2, h - 8, 22, 5);
    cairo_move_to(cr, 8, h - 10);
    cairo_curve_to(cr, 6, 16, 20, 8, 30, 8);
    cairo_curve_to(cr, 40, 8, 54, 16, 52, h - 10);
    cairo_close_path(cr);
    Shaded(cr, 28, 24, 30, Hex(0xffffff));
    cairo_fill(cr);
    for (int i = 0; i < 10; ++i) {
        // The grains go on after the body and keep to the box from (14, 16) to (46, 44), above its
        // flat foot at y 46.
        CirclePath(cr, 14 + Hash01(i, 1, 10) * 32, 16 + Hash01(i, 2, 10) * 28, 1.6);
        Fill(cr, {1, 1, 1}, 0.8);
    }
}

void Cupcake(cairo_t* cr) {
    const double w = 100, h = 100;
    GroundShadow(cr, w / 2, h - 10, 34, 7);
    PolygonPath(cr, {{22, 52}, {78, 52}, {70, h - 12}, {30, h - 12}});
    LinearY(cr, 52, h - 12, Hex(0x7ad3f2), Hex(0x3a9ac8));
    cairo_fill(cr);
    for (int i = 0; i < 6; ++i) {
        // The pleats are 9 apart at the top and 7 at the bottom, so they draw together like the
        // sides of the cup.
        cairo_move_to(cr, 28 + i * 9, 54);
        cairo_line_to(cr, 33 + i * 7, h - 14);
        cairo_set_line_width(cr, 1.5);
        Source(cr, {1, 1, 1}, 0.4);
        cairo_stroke(cr);
    }
    // The middle puff is raised by 8 and has radius 18 against 15 beside it. Together with the one
    // added next they form a single path, so the cream is shaded as one heap.
    for (int i = 0; i < 3; ++i) CirclePath(cr, 34 + i * 16, 48 - (i == 1 ? 8 : 0), 18 - (i == 1 ? 0 : 3));
    CirclePath(cr, 50, 26, 13);
    Shaded(cr, 48, 34, 30, Hex(0xffd0e2));
    cairo_fill(cr);
    CirclePath(cr, 50, 14, 7);
    Shaded(cr, 50, 14, 7, Hex(0xe8203c));
    cairo_fill(cr);
}

void Reeds(cairo_t* cr) {
    const double h = 90;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 6; ++i) {
        const double x = 12 + i * 9, lean = (Hash01(i, 1, 12) - 0.5) * 14, top = 16 + Hash01(i, 2, 12) * 22;
        cairo_move_to(cr, x, h - 6);
        // The first control point is straight above the root, so a reed leaves the ground upright
        // and leans, by up to 7 units, only farther up.
        cairo_curve_to(cr, x, h - 30, x + lean, top + 20, x + lean, top);
        cairo_set_line_width(cr, 2.6);
        Source(cr, Hex(0x4e8f3a));
        cairo_stroke(cr);
        if (i % 2 == 0) {
            EllipsePath(cr, x + lean * 0.95, top + 8, 3.2, 8);
            Fill(cr, Hex(0x7a4a24));
        }
    }
}

void LilyPad(cairo_t* cr) {
    const double w = 60, h = 40;
    cairo_move_to(cr, w / 2, h / 2);
    // Starting from the centre and stopping 0.45 radians short of a full turn cuts the leaf's
    // notch, about 26 degrees wide, on the right.
    cairo_arc(cr, w / 2, h / 2, 24, 0.35, 2 * kPi - 0.1);
    cairo_close_path(cr);
    cairo_save(cr);
    cairo_translate(cr, 0, h / 2);
    cairo_scale(cr, 1, 0.62);
    cairo_translate(cr, 0, -h / 2);
    cairo_restore(cr);
    Shaded(cr, w / 2, h / 2, 24, Hex(0x5fbf4a));
    cairo_fill(cr);
    CirclePath(cr, w / 2 - 6, h / 2 - 4, 5);
    Fill(cr, Hex(0xffb6d0));
    CirclePath(cr, w / 2 - 6, h / 2 - 4, 2);
    Fill(cr, Hex(0xfff08a));
}

void Willow(cairo_t* cr) {
    const double w = 160, h = 180;
    GroundShadow(cr, w / 2 + 6, h - 14, 56, 12);
    Trunk(cr, w / 2, 70, h - 14, 14, 24);
    LeafyCrown(cr, w / 2, 62, 56, Hex(0x6fbf5a), 13);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 16; ++i) {
        // Sixteen strands from x 26 to 134 start on a wave between y 44 and 76, which hides where
        // they are attached. They end at 152 at the lowest, above the trunk's foot at 166, and are
        // drawn last so that they hang in front of it.
        const double x = 26 + i * 7.2, y0 = 60 + 16 * std::sin(i * 0.8);
        cairo_move_to(cr, x, y0);
        cairo_curve_to(cr, x + 2, y0 + 30, x - 2, y0 + 50, x + 1, y0 + 66 + 10 * Hash01(i, 0, 14));
        cairo_set_line_width(cr, 4);
        Source(cr, Mix(Hex(0x4f9a45), Hex(0x8fd06a), Hash01(i, 1, 14)), 0.9);
        cairo_stroke(cr);
    }
}

void Pine(cairo_t* cr, bool small) {
    const double w = small ? 80 : 110, h = small ? 120 : 180;
    GroundShadow(cr, w / 2 + 4, h - 10, w * 0.32, 8, 0.45);
    RoundedRectPath(cr, w / 2 - 5, h - 34, 10, 26, 3);
    Fill(cr, Hex(0x3a2616));
    const int tiers = small ? 3 : 4;
    for (int t = 0; t < tiers; ++t) {
        // A tier is taller than the step to the next one, so they overlap. The large pine has
        // steps of 30.4 and tiers 42 high, which leaves nearly 12 units of overlap; the small one
        // has 22.2 and 32.
        const double top = 8 + t * (h - 40) / (tiers + 0.6), bottom = top + (h - 40) / tiers * 1.2;
        // The tiers widen downward. In the large pine the half width goes from 49 * 0.5875 = 28.8
        // at the top to the full 49 at the bottom, which leaves 6 units to the sides of the
        // picture.
        const double half = (w / 2 - 6) * (0.45 + 0.55 * (t + 1) / tiers);
        cairo_move_to(cr, w / 2, top);
        cairo_curve_to(cr, w / 2 + half * 0.4, top + (bottom - top) * 0.5, w / 2 + half, bottom - 8, w / 2 + half, bottom);
        cairo_curve_to(cr, w / 2 + half * 0.3, bottom + 4, w / 2 - half * 0.3, bottom + 4, w / 2 - half, bottom);
        cairo_curve_to(cr, w / 2 - half, bottom - 8, w / 2 - half * 0.4, top + (bottom - top) * 0.5, w / 2, top);
        cairo_close_path(cr);
        cairo_pattern_t* p = cairo_pattern_create_linear(w / 2 - half, 0, w / 2 + half, 0);
        Stop(p, 0, Hex(0x2b6b66));
        Stop(p, 0.45, Hex(0x174a4a));
        Stop(p, 1, Hex(0x0c2b33));
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        // Moonlight on the left edges.
        cairo_move_to(cr, w / 2 - 2, top + 4);
        // Follows the left outline with the same bend but 3 to 4 units farther in at the foot, so
        // the light lies on the tree and not beside it.
        cairo_curve_to(cr, w / 2 - half * 0.4, top + (bottom - top) * 0.5, w / 2 - half + 3, bottom - 8, w / 2 - half + 4, bottom - 2);
        cairo_set_line_width(cr, 2);
        Source(cr, Hex(0x9fd8ff), 0.35);
        cairo_stroke(cr);
    }
}

void GlowShrooms(cairo_t* cr) {
    const double w = 80, h = 70;
    SoftFill(cr, 10, 0, 0, 0.8, Hex(0x5ff0ff), [&](cairo_t* c) { EllipsePath(c, w / 2, h / 2 + 4, 30, 20); });
    const double caps[][3] = {{26, 44, 13}, {48, 36, 16}, {62, 50, 9}};
    for (auto& m : caps) {
        // Each row holds x, y and half width of a cap. The stem runs from the cap's y down to 62,
        // where all three stand, and its top disappears under the cap, whose lower edge is 2 units
        // deeper.
        RoundedRectPath(cr, m[0] - 3, m[1], 6, h - 8 - m[1], 2.5);
        Fill(cr, Hex(0xd8f6ff));
        cairo_move_to(cr, m[0] - m[2], m[1] + 2);
        cairo_curve_to(cr, m[0] - m[2], m[1] - m[2] * 1.1, m[0] + m[2], m[1] - m[2] * 1.1, m[0] + m[2], m[1] + 2);
        cairo_close_path(cr);
        Shaded(cr, m[0], m[1] - m[2] * 0.4, m[2], Hex(0x3fd8f0));
        cairo_fill(cr);
        CirclePath(cr, m[0] - m[2] * 0.3, m[1] - m[2] * 0.45, m[2] * 0.18);
        Fill(cr, {1, 1, 1}, 0.8);
    }
}

void Firefly(cairo_t* cr) {
    const double s = 48;
    // The gradient ends at the picture's half width with alpha 0 and stays clear beyond it, so
    // painting the whole surface leaves no visible square.
    cairo_pattern_t* p = cairo_pattern_create_radial(s / 2, s / 2, 0, s / 2, s / 2, s / 2);
    Stop(p, 0, Hex(0xfffbd0), 1);
    Stop(p, 0.18, Hex(0xfff27a), 0.9);
    Stop(p, 0.5, Hex(0xd8ff5a), 0.25);
    Stop(p, 1, Hex(0xd8ff5a), 0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

void Lantern(cairo_t* cr) {
    const double w = 60, h = 110;
    // Centred on the lamp, which spans y 16 to 40, and with a radius of half the picture's width,
    // so the glow has faded out when it meets the sides. It is painted first and lies behind post
    // and lamp.
    cairo_pattern_t* glow = cairo_pattern_create_radial(w / 2, 28, 0, w / 2, 28, 30);
    Stop(glow, 0, Hex(0xffe08a), 0.75);
    Stop(glow, 1, Hex(0xffb04a), 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    GroundShadow(cr, w / 2, h - 6, 12, 4, 0.5);
    RoundedRectPath(cr, w / 2 - 2.5, 34, 5, h - 40, 2);
    Fill(cr, Hex(0x2a2a3a));
    RoundedRectPath(cr, w / 2 - 10, 16, 20, 24, 5);
    Fill(cr, Hex(0xffe9a0));
    cairo_set_line_width(cr, 2.5);
    RoundedRectPath(cr, w / 2 - 10, 16, 20, 24, 5);
    Source(cr, Hex(0x2a2a3a));
    cairo_stroke(cr);
    PolygonPath(cr, {{w / 2 - 13, 16}, {w / 2, 8}, {w / 2 + 13, 16}});
    Fill(cr, Hex(0x2a2a3a));
}

void Cloud(cairo_t* cr) {
    const double w = 280, h = 130;
    // All puffs go into one path, so the cloud has no inner outlines and one gradient runs over
    // it. The path is needed for the shadow and again for the body.
    auto puffs = [&](cairo_t* c) {
        const double p[][3] = {{60, 80, 36}, {110, 58, 46}, {170, 54, 50}, {222, 76, 38}, {140, 88, 40}, {90, 92, 30}};
        for (auto& q : p) CirclePath(c, q[0], q[1], q[2]);
    };
    SoftFill(cr, 8, 0, 8, 0.25, Hex(0x6a7aa8), puffs);
    puffs(cr);
    LinearY(cr, 10, h - 10, Hex(0xffffff), Hex(0xe3ecff));
    cairo_fill(cr);
    (void)w;
}

void Sign(cairo_t* cr) {
    const double w = 200, h = 150;
    GroundShadow(cr, w / 2, h - 10, 30, 7);
    // The post starts at y 60 and the board reaches down to 78, so the board drawn over it hides
    // the post's upper end.
    RoundedRectPath(cr, w / 2 - 6, 60, 12, h - 70, 4);
    Fill(cr, Hex(0x7a4f2a));
    SoftFill(cr, 5, 0, 5, 0.4, {0, 0, 0.1}, [&](cairo_t* c) { RoundedRectPath(c, 14, 14, w - 28, 64, 14); });
    RoundedRectPath(cr, 14, 14, w - 28, 64, 14);
    LinearY(cr, 14, 78, Hex(0xc98a55), Hex(0x9a5f32));
    cairo_fill(cr);
    RoundedRectPath(cr, 20, 20, w - 40, 52, 10);
    cairo_set_line_width(cr, 2.5);
    Source(cr, Hex(0xf0c48a), 0.8);
    cairo_stroke(cr);
}

// --- levels ----------------------------------------------------------------------------------------------------

// A round candy button of diameter about 120 pixels in a 140 square.
void LevelButton(cairo_t* cr, Rgb base, Rgb rimLight, Rgb rimDark) {
    const double c = 70, r = 56;
    // The rim has radius 62 and the candy 54, which leaves 8 units of metal to be seen. From the
    // centre at 70 the rim ends at 132, and the last 8 of the 140 are left for the shadow.
    SoftFill(cr, 5, 0, 6, 0.5, {0.05, 0, 0.1}, [&](cairo_t* k) { CirclePath(k, c, c, r + 6); });
    CirclePath(cr, c, c, r + 6);
    VerticalGradient(cr, c - r, c + r, {{0, rimLight}, {0.5, Mix(rimLight, rimDark, 0.5)}, {1, rimDark}});
    cairo_fill(cr);
    CirclePath(cr, c, c, r - 2);
    Shaded(cr, c, c, r, base);
    cairo_fill(cr);
    // The gloss of a boiled sweet.
    cairo_save(cr);
    EllipsePath(cr, c - 14, c - 26, 30, 16);
    // The fade runs from y 28 to 60, exactly the height of the ellipse, so the gloss is strongest
    // at its upper edge and gone at its lower one. Move both together.
    VerticalFade(cr, c - 42, c - 10, {1, 1, 1}, {{0, 0.75}, {1, 0.0}});
    cairo_fill(cr);
    cairo_restore(cr);
    CirclePath(cr, c + 26, c + 24, 5);
    Fill(cr, {1, 1, 1}, 0.3);
}

void Padlock(cairo_t* cr) {
    const double w = 70;
    SoftFill(cr, 3, 0, 3, 0.45, {0, 0, 0.1}, [&](cairo_t* c) { RoundedRectPath(c, 12, 34, w - 24, 38, 8); });
    // With y downward, going from pi to 2 pi draws the upper half circle. Its ends at y 34 are
    // covered by the body, which is drawn later.
    cairo_arc(cr, w / 2, 34, 15, kPi, 2 * kPi);
    cairo_set_line_width(cr, 8);
    Source(cr, Hex(0x9aa3b5));
    cairo_stroke(cr);
    cairo_arc(cr, w / 2 - 2, 33, 15, kPi * 1.1, kPi * 1.5);
    cairo_set_line_width(cr, 2.5);
    Source(cr, {1, 1, 1}, 0.6);
    cairo_stroke(cr);
    RoundedRectPath(cr, 12, 34, w - 24, 38, 8);
    LinearY(cr, 34, 72, kGoldLight, kGoldDark);
    cairo_fill(cr);
    RoundedRectPath(cr, 12, 34, w - 24, 38, 8);
    cairo_set_line_width(cr, 2.5);
    Source(cr, Hex(0x7a4a08));
    cairo_stroke(cr);
    CirclePath(cr, w / 2, 50, 5.5);
    Fill(cr, Hex(0x5a3406));
    RoundedRectPath(cr, w / 2 - 2.5, 52, 5, 12, 2);
    Fill(cr, Hex(0x5a3406));
}

void Ring(cairo_t* cr) {
    const double s = 180;
    // The pale band covers radii 71.5 to 80.5 and the gold one 68.5 to 71.5, so they touch without
    // a gap. A change to one width or radius has to be matched in the other.
    CirclePath(cr, s / 2, s / 2, 76);
    cairo_set_line_width(cr, 9);
    Source(cr, Hex(0xfff6c0), 0.95);
    cairo_stroke(cr);
    CirclePath(cr, s / 2, s / 2, 70);
    cairo_set_line_width(cr, 3);
    Source(cr, kGold, 0.9);
    cairo_stroke(cr);
}

void Halo(cairo_t* cr) {
    const double s = 220;
    // Inside radius 30 the glow keeps its first colour, and it fades to nothing at 110, the edge
    // of the picture. The sparkles sit on radius 92 and are at most 11 long, so they stay inside.
    cairo_pattern_t* p = cairo_pattern_create_radial(s / 2, s / 2, 30, s / 2, s / 2, s / 2);
    Stop(p, 0, Hex(0xfff3a0), 0.95);
    Stop(p, 0.45, Hex(0xffd24a), 0.55);
    Stop(p, 1, Hex(0xffb02a), 0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    for (int i = 0; i < 8; ++i) {
        const double a = i * kPi / 4 + 0.2;
        Sparkle(cr, s / 2 + 92 * std::cos(a), s / 2 + 92 * std::sin(a), 7 + (i % 2) * 4, 0.9);
    }
}

// A plate with three stars of which `lit` shine.
void StarPlate(cairo_t* cr, int lit) {
    const double w = 160, h = 64;
    SoftFill(cr, 3, 0, 3, 0.45, {0, 0, 0.1}, [&](cairo_t* c) { RoundedRectPath(c, 8, 12, w - 16, h - 22, 20); });
    RoundedRectPath(cr, 8, 12, w - 16, h - 22, 20);
    LinearY(cr, 12, h - 10, Hex(0x6a4ad0), Hex(0x3b2790));
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        // The middle star is raised by 5 and has radius 18 against 15 for its neighbours. Stars
        // light up from the left: with `lit` 2 the first and second shine and the third is a dark
        // hollow.
        const double x = 38 + i * 42, y = i == 1 ? 28 : 33, r = i == 1 ? 18 : 15;
        if (i < lit) {
            FacetedStar(cr, x, y, r, Hex(0xe88a0c), Hex(0xfff27a), Hex(0x9a4a06));
        } else {
            StarPath(cr, x, y, r, r * 0.45, 5, 0);
            Fill(cr, Hex(0x2a1a66), 0.85);
        }
    }
}

// --- Pellina ---------------------------------------------------------------------------------------------------

// Pellina, who looks after the kittens of Sugarvale: a girl with a cat-ear
// hood, a pink coat and a bubble wand. `step` 0 stands, 1 and 2 are the
// two strides of her walk. Her feet are at the bottom of the picture.
void Pellina(cairo_t* cr, int step) {
    const double w = 110, h = 160, cx = w / 2;
    // Lifts the body by 3 in both strides. Whatever moves with the body has to add it; the boots
    // and the ground shadow leave it out and stay on the ground.
    const double bob = step ? -3 : 0;
    GroundShadow(cr, cx, h - 7, 22, 5, 0.4);
    // Legs and boots.
    const double legA = step == 1 ? -5 : step == 2 ? 4 : 0, legB = -legA;
    for (auto [x, swing] : {std::pair{cx - 9.0, legA}, std::pair{cx + 9.0, legB}}) {
        // The leg moves by only 0.4 of the boot's swing, which suggests a slanting leg without
        // turning it. When lifted it ends at 141, still just below the boot's top at 140, so a
        // larger bob would open a gap.
        RoundedRectPath(cr, x - 4 + swing * 0.4, 118 + bob, 8, 26, 3);
        Fill(cr, Hex(0xffe2cf));
        RoundedRectPath(cr, x - 7 + swing, h - 20, 15, 12, 5);
        Fill(cr, Hex(0x6a3a8a));
    }
    // The coat.
    cairo_move_to(cr, cx - 14, 78 + bob);
    cairo_curve_to(cr, cx - 24, 96 + bob, cx - 32, 112 + bob, cx - 30, 126 + bob);
    cairo_curve_to(cr, cx - 10, 132 + bob, cx + 10, 132 + bob, cx + 30, 126 + bob);
    cairo_curve_to(cr, cx + 32, 112 + bob, cx + 24, 96 + bob, cx + 14, 78 + bob);
    cairo_close_path(cr);
    Shaded(cr, cx - 4, 100 + bob, 36, Hex(0xff6fa8));
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        CirclePath(cr, cx, 92 + i * 11 + bob, 2.6);
        Fill(cr, {1, 1, 1}, 0.9);
    }
    cairo_move_to(cr, cx - 29, 124 + bob);
    cairo_curve_to(cr, cx - 10, 130 + bob, cx + 10, 130 + bob, cx + 29, 124 + bob);
    cairo_set_line_width(cr, 3.5);
    Source(cr, Hex(0xfff0f6));
    cairo_stroke(cr);
    // Arms; the right one holds the wand up.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, cx - 18, 86 + bob);
    cairo_line_to(cr, cx - 27, 108 + bob);
    cairo_set_line_width(cr, 8);
    Source(cr, Hex(0xff5c98));
    cairo_stroke(cr);
    cairo_move_to(cr, cx + 18, 86 + bob);
    cairo_line_to(cr, cx + 30, 76 + bob);
    // Width, cap and colour stay set after a stroke, so this arm takes them over from the other
    // one.
    cairo_stroke(cr);
    cairo_move_to(cr, cx + 31, 75 + bob);
    cairo_line_to(cr, cx + 40, 40 + bob);
    cairo_set_line_width(cr, 2.5);
    Source(cr, Hex(0xd9a64a));
    cairo_stroke(cr);
    CirclePath(cr, cx + 41, 32 + bob, 9);
    cairo_set_line_width(cr, 3);
    Source(cr, kGold);
    cairo_stroke(cr);
    // The bubble's centre is at x 102 and its radius is 8, so it just touches the right edge of
    // the 110 wide picture; there is no room to move the wand outward.
    BubbleBody(cr, cx + 47, 16 + bob, 8, Hex(0x7fd6ff));
    BubbleGloss(cr, cx + 47, 16 + bob, 8, 0.8);
    // Head: face, hood with cat ears, eyes.
    const double hy = 52 + bob;
    for (double side : {-1.0, 1.0}) {
        PolygonPath(cr, {{cx + side * 14, hy - 22}, {cx + side * 30, hy - 40}, {cx + side * 31, hy - 12}});
        Fill(cr, Hex(0xff6fa8));
        PolygonPath(cr, {{cx + side * 19, hy - 21}, {cx + side * 28, hy - 32}, {cx + side * 28, hy - 16}});
        Fill(cr, Hex(0xffd0e2));
    }
    CirclePath(cr, cx, hy, 30);
    Shaded(cr, cx - 4, hy - 4, 32, Hex(0xff6fa8));
    cairo_fill(cr);
    // Smaller than the hood by 7 and set 3 lower, so the hood shows 10 units above the face but
    // only 4 below.
    CirclePath(cr, cx, hy + 3, 23);
    Shaded(cr, cx - 3, hy, 24, Hex(0xffe2cf));
    cairo_fill(cr);
    // Fringe.
    cairo_move_to(cr, cx - 22, hy - 2);
    // One arch over the forehead to the right, then two scallops back to the left that meet in a
    // point at the middle.
    cairo_curve_to(cr, cx - 18, hy - 20, cx + 18, hy - 22, cx + 22, hy - 2);
    cairo_curve_to(cr, cx + 12, hy - 10, cx + 4, hy - 6, cx, hy - 12);
    cairo_curve_to(cr, cx - 6, hy - 6, cx - 14, hy - 10, cx - 22, hy - 2);
    cairo_close_path(cr);
    Fill(cr, Hex(0x7a3f1e));
    for (double side : {-1.0, 1.0}) {
        EllipsePath(cr, cx + side * 9, hy + 4, 4, 5.5);
        Fill(cr, Hex(0x2a1d3a));
        // The glint is shifted to the left in both eyes instead of being mirrored, so they seem
        // lit from the same side.
        CirclePath(cr, cx + side * 9 - 1.3, hy + 2, 1.6);
        Fill(cr, {1, 1, 1});
        EllipsePath(cr, cx + side * 15, hy + 12, 4, 2.5);
        Fill(cr, Hex(0xff8fb0), 0.7);
    }
    // With y downward, the angles from 0.2 to pi - 0.2 lie on the lower half of the circle, which
    // makes the mouth a smile.
    cairo_arc(cr, cx, hy + 12, 4, 0.2, kPi - 0.2);
    cairo_set_line_width(cr, 2);
    Source(cr, Hex(0xb0405a));
    cairo_stroke(cr);
}

}  // namespace

// Each entry gives a name, the width and height in pixels and the painter. The size is repeated as
// constants or literal coordinates inside the painter, and nothing here checks that they agree.
// Painters that need further arguments are wrapped in lambdas without captures, so one function
// serves several pictures: Hem takes its colours and edge style here, Pellina her step. The list
// is built anew on each call.
std::vector<Recipe> MapRecipes() {
    return {
        {"map_ground_meadow", 560, 560, GroundMeadow},
        {"map_ground_sugar", 560, 560, GroundSugar},
        {"map_ground_river", 560, 560, GroundRiver},
        {"map_ground_night", 560, 560, GroundNight},
        {"map_hem_meadow", 560, 160, [](cairo_t* cr) { Hem(cr, Hex(0x7cc65a), Hex(0x9fdc74), 3); }},
        {"map_hem_sugar", 560, 160, [](cairo_t* cr) { Hem(cr, Hex(0xf6b3cf), Hex(0xfde4ee), 0); }},
        {"map_hem_river", 560, 160, [](cairo_t* cr) { Hem(cr, Hex(0x5fb47a), Hex(0x4a9a62), 1); }},
        {"map_hem_night", 560, 160, [](cairo_t* cr) { Hem(cr, Hex(0x1b3549), Hex(0x0f2030), 2); }},
        {"map_road", 128, 64, Road},
        {"map_water", 128, 64, Water},
        {"map_bridge", 170, 120, Bridge},
        {"map_tree", 130, 160, [](cairo_t* cr) { RoundTree(cr, false); }},
        {"map_tree_apple", 130, 160, [](cairo_t* cr) { RoundTree(cr, true); }},
        {"map_bush", 100, 70, Bush},
        {"map_flowers_pink", 80, 50, [](cairo_t* cr) { Flowers(cr, Hex(0xff8fbf)); }},
        {"map_flowers_white", 80, 50, [](cairo_t* cr) { Flowers(cr, Hex(0xffffff)); }},
        {"map_rock", 70, 50, Rock},
        {"map_house", 240, 230, House},
        {"map_sugar_hill", 260, 150, SugarHill},
        {"map_candycane", 60, 130, CandyCane},
        {"map_lollipop", 90, 150, Lollipop},
        {"map_gumdrop", 60, 56, Gumdrop},
        {"map_cupcake", 100, 100, Cupcake},
        {"map_reeds", 70, 90, Reeds},
        {"map_lilypad", 60, 40, LilyPad},
        {"map_willow", 160, 180, Willow},
        {"map_pine", 110, 180, [](cairo_t* cr) { Pine(cr, false); }},
        {"map_pine_small", 80, 120, [](cairo_t* cr) { Pine(cr, true); }},
        {"map_glowshrooms", 80, 70, GlowShrooms},
        {"map_firefly", 48, 48, Firefly},
        {"map_lantern", 60, 110, Lantern},
        {"map_cloud", 280, 130, Cloud},
        {"map_sign", 200, 150, Sign},
        {"map_level_open", 140, 140, [](cairo_t* cr) { LevelButton(cr, Hex(0xff5c9a), kGoldLight, kGoldDark); }},
        {"map_level_locked", 140, 140, [](cairo_t* cr) { LevelButton(cr, Hex(0x8a93b8), Hex(0xd8dcea), Hex(0x5a607a)); }},
        {"map_lock", 70, 80, Padlock},
        {"map_ring", 180, 180, Ring},
        {"map_halo", 220, 220, Halo},
        {"map_stars_0", 160, 64, [](cairo_t* cr) { StarPlate(cr, 0); }},
        {"map_stars_1", 160, 64, [](cairo_t* cr) { StarPlate(cr, 1); }},
        {"map_stars_2", 160, 64, [](cairo_t* cr) { StarPlate(cr, 2); }},
        {"map_stars_3", 160, 64, [](cairo_t* cr) { StarPlate(cr, 3); }},
        {"pellina", 110, 160, [](cairo_t* cr) { Pellina(cr, 0); }},
        {"pellina_step1", 110, 160, [](cairo_t* cr) { Pellina(cr, 1); }},
        {"pellina_step2", 110, 160, [](cairo_t* cr) { Pellina(cr, 2); }},
    };
}

}  // namespace gp::art
