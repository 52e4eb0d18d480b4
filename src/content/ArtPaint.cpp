/*
 * Paints shaded two-dimensional artwork through cairo: bubbles, buttons, glyphs, emblems and studs
 * built from gradients, soft shadows and simple outlines. Functions ending in Path add an outline
 * to the current path and leave painting to the caller, while the gradient helpers set a source
 * that a later fill uses. Larger painters combine the two, usually laying a blurred shadow first
 * and the sharp shape over it. For shadows, a callback draws onto an off-screen layer, which is
 * blurred in memory and composited back, so one callback may run several times on different
 * contexts. A separate group of pure functions turns coordinates and a seed into repeatable noise.
 */
#include "content/ArtPaint.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace gp::art {

// Reads red from bits 16 to 23, green from 8 to 15 and blue from 0 to 7; higher bits are masked
// off. 0xff8000 gives {1, 0.502, 0}.
Rgb Hex(uint32_t rgb) {
    return {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0};
}
// Linear per channel, with t = 0 giving a and t = 1 giving b. t is not clamped, so values outside
// 0 to 1 extrapolate.
Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb Lighter(Rgb c, double t) { return Mix(c, {1, 1, 1}, t); }
Rgb Darker(Rgb c, double t) { return Mix(c, {0, 0, 0}, t); }
void Source(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }
void Stop(cairo_pattern_t* pattern, double offset, Rgb c, double alpha) {
    cairo_pattern_add_color_stop_rgba(pattern, offset, c.r, c.g, c.b, alpha);
}

// Sets the source without painting. y0 and y1 are read in the user space current at this call, so
// set any transform first; stop offsets run from 0 at y0 to 1 at y1.
void VerticalGradient(cairo_t* cr, double y0, double y1, std::initializer_list<std::pair<double, Rgb>> stops,
                      double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    for (auto& [offset, colour] : stops) Stop(p, offset, colour, alpha);
    cairo_set_source(cr, p);
    // The context took its own reference in cairo_set_source, so this releases just the one from
    // creation and the gradient stays usable.
    cairo_pattern_destroy(p);
}

// Same scheme as VerticalGradient, but one colour is kept and each pair is an offset with its
// alpha.
void VerticalFade(cairo_t* cr, double y0, double y1, Rgb c, std::initializer_list<std::pair<double, double>> alphas) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    for (auto [offset, alpha] : alphas) Stop(p, offset, c, alpha);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

void RadialFill(cairo_t* cr, double cx, double cy, double r, std::initializer_list<std::pair<double, double>> alphas,
                Rgb c) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    for (auto [offset, a] : alphas) Stop(p, offset, c, a);
    cairo_set_source(cr, p);
    // The circle joins whatever path is pending on cr, and the fill then paints and clears both.
    CirclePath(cr, cx, cy, r);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void CirclePath(cairo_t* cr, double cx, double cy, double r) {
    // Without a fresh sub-path, cairo_arc would draw a line from the current point to the start of
    // the circle.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // Builds a unit circle under a scaled matrix. cairo_restore brings the matrix back but keeps
    // the path, so a later stroke has even width instead of one stretched by rx and ry. Both radii
    // must be non-zero, because cairo rejects a singular scale.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    CirclePath(cr, 0, 0, 1);
    cairo_restore(cr);
}

void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius so opposite corners cannot overlap: w = 10, h = 4, r = 3 gives r = 2, and
    // the short sides become half circles.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    // The corners run clockwise on screen from the top right. cairo_arc joins the current point to
    // its start with a line, which supplies the straight edges.
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void PolygonPath(cairo_t* cr, std::initializer_list<std::pair<double, double>> points) {
    bool first = true;
    for (auto [x, y] : points) {
        if (first)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
        first = false;
    }
    cairo_close_path(cr);
}

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Vertices are π / points apart and alternate between outer and inner. Subtracting π / 2
        // puts the first tip at the top, since y grows downwards; a five-pointed star steps by 36
        // degrees.
        double a = rotation - M_PI / 2 + i * M_PI / points;
        double r = (i % 2) ? inner : outer;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void HeartPath(cairo_t* cr, double cx, double cy, double s) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s, s);
    cairo_new_sub_path(cr);
    // Starts at the bottom tip and returns to it through the notch at (0, -0.52). s is roughly
    // half the width: with s = 10 the tip lies 9.2 below cy and the notch 5.2 above it.
    cairo_move_to(cr, 0, 0.92);
    cairo_curve_to(cr, -0.55, 0.5, -1.05, 0.1, -1.0, -0.36);
    cairo_curve_to(cr, -0.95, -0.82, -0.3, -1.02, 0, -0.52);
    cairo_curve_to(cr, 0.3, -1.02, 0.95, -0.82, 1.0, -0.36);
    cairo_curve_to(cr, 1.05, 0.1, 0.55, 0.5, 0, 0.92);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void DropPath(cairo_t* cr, double cx, double cy, double s) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s, s);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, -1.0);
    cairo_curve_to(cr, 0.22, -0.62, 0.72, -0.18, 0.72, 0.26);
    // The lower half circle starts where the right-hand curve ends. That curve's last control
    // point is straight above the join, so the side runs into the arc without a corner. The drop
    // spans -1 to 0.98 before scaling.
    cairo_arc(cr, 0, 0.26, 0.72, 0, M_PI);
    cairo_curve_to(cr, -0.72, -0.18, -0.22, -0.62, 0, -1.0);
    cairo_close_path(cr);
    cairo_restore(cr);
}

namespace {
// Leaves an open path meant for stroking: the hook runs over the top to the lower right, then
// curves into a stem ending 0.3 * s below cy. The dot is added by QuestionMark.
void QuestionPath(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy - 0.42 * s, 0.4 * s, M_PI * 1.08, M_PI * 2.3);
    cairo_curve_to(cr, cx + 0.06 * s, cy - 0.02 * s, cx, cy + 0.05 * s, cx, cy + 0.3 * s);
}
}  // namespace

void QuestionMark(cairo_t* cr, double cx, double cy, double s, Rgb ink, double alpha) {
    auto shape = [&](cairo_t* c, Rgb colour, double a) {
        cairo_save(c);
        cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(c, 0.27 * s);
        Source(c, colour, a);
        QuestionPath(c, cx, cy, s);
        cairo_stroke(c);
        // The dot stays clear of the stem, so a translucent mark has no darker overlap. At s = 100
        // the stem's round cap ends 43.5 below cy and the dot begins at 57.
        CirclePath(c, cx, cy + 0.74 * s, 0.17 * s);
        cairo_fill(c);
        cairo_restore(c);
    };
    // The shadow shape is drawn opaque, because Blurred applies the opacity once when compositing.
    Blurred(cr, 0.06 * s, 0.04 * s, 0.08 * s, 0.5 * alpha, [&](cairo_t* c) { shape(c, {0, 0, 0.1}, 1); });
    shape(cr, ink, alpha);
}

namespace {
// The part of a premultiplied surface that is not fully transparent, as
// [x0, x1) x [y0, y1); empty (x0 >= x1) when nothing was painted.
struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
};

// stride counts pixels, not bytes. The box starts inside out, so min and max work from the first
// hit and a blank surface stays empty. Ink at x = 2 and x = 5 in row 3 alone gives [2, 6) x [3,
// 4).
Box InkBox(const uint32_t* data, int stride, int w, int h) {
    Box b{w, h, 0, 0};
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = data + size_t(y) * size_t(stride);
        int first = -1, last = -1;
        for (int x = 0; x < w; ++x)
            if (row[x] >> 24) {
                if (first < 0) first = x;
                last = x;
            }
        if (first < 0) continue;
        b.x0 = std::min(b.x0, first);
        b.x1 = std::max(b.x1, last + 1);
        b.y0 = std::min(b.y0, y);
        // Rows are visited in rising order, so the latest inked row is the lowest and needs no
        // max.
        b.y1 = y + 1;
    }
    return b;
}

// Three box passes approximate a Gaussian; the data is premultiplied,
// which is exactly what averaging needs. Each pass is separable and costs
// the same whatever the radius: running sums along the rows, then down the
// columns (whole rows at a time, so memory is read in order), on the four
// channels unpacked once. Outside the surface counts as transparent. Only
// `box` is worked on: it must hold everything painted plus the blur's reach.
void BoxBlur(cairo_surface_t* surface, int radius, Box box) {
    // Pending cairo drawing must reach memory before the pixels are accessed directly.
    cairo_surface_flush(surface);
    const int stride = cairo_image_surface_get_stride(surface) / 4;
    auto* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface));
    const int w = box.x1 - box.x0, h = box.y1 - box.y0;
    const size_t rowLength = size_t(w) * 4;
    const uint32_t window = uint32_t(2 * radius + 1);
    // Division by the window through a reciprocal: exact for these sums.
    const uint64_t inverse = ((uint64_t(1) << 32) + window - 1) / window;
    // Adding half the window rounds to nearest. With radius 1 the window is 3 and the reciprocal
    // 1431655766, so a sum of 5 becomes 6 * 1431655766 >> 32 = 2.
    auto average = [&](uint32_t sum) { return uint32_t((uint64_t(sum + window / 2) * inverse) >> 32); };

    std::vector<uint32_t> a(rowLength * size_t(h)), b(a.size());
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = data + size_t(box.y0 + y) * size_t(stride) + size_t(box.x0);
        uint32_t* out = &a[size_t(y) * rowLength];
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c) out[size_t(x) * 4 + size_t(c)] = (row[x] >> (8 * c)) & 255;
    }
    std::vector<uint32_t> sums(rowLength);
    for (int pass = 0; pass < 3; ++pass) {
        // Along the rows, a into b.
        for (int y = 0; y < h; ++y) {
            const uint32_t* in = &a[size_t(y) * rowLength];
            uint32_t* out = &b[size_t(y) * rowLength];
            uint32_t sum[4] = {};
            // Loads the pixels right of the start, except the one at distance radius, which the
            // main loop adds before averaging. The i < w test covers boxes narrower than the
            // radius.
            for (int i = 0; i < radius && i < w; ++i)
                for (int c = 0; c < 4; ++c) sum[c] += in[size_t(i) * 4 + size_t(c)];
            for (int x = 0; x < w; ++x) {
                if (x + radius < w)
                    for (int c = 0; c < 4; ++c) sum[c] += in[size_t(x + radius) * 4 + size_t(c)];
                // Drops the pixel that has just left the window. With radius 2, at x = 3 pixel 5
                // enters and pixel 0 leaves, so 1 to 5 remain.
                if (x - radius - 1 >= 0)
                    for (int c = 0; c < 4; ++c) sum[c] -= in[size_t(x - radius - 1) * 4 + size_t(c)];
                for (int c = 0; c < 4; ++c) out[size_t(x) * 4 + size_t(c)] = average(sum[c]);
            }
        }
        // Down the columns, b into a: `sums` holds every column's window.
        std::fill(sums.begin(), sums.end(), 0u);
        auto addRow = [&](int y, bool add) {
            // Ignoring rows outside the box lets the loop below slide the window without edge
            // checks. It also means a row is subtracted only after it was added, so the unsigned
            // sums do not wrap.
            if (y < 0 || y >= h) return;
            const uint32_t* in = &b[size_t(y) * rowLength];
            if (add)
                for (size_t i = 0; i < rowLength; ++i) sums[i] += in[i];
            else
                for (size_t i = 0; i < rowLength; ++i) sums[i] -= in[i];
        };
        for (int y = 0; y < radius; ++y) addRow(y, true);
        for (int y = 0; y < h; ++y) {
            addRow(y + radius, true);
            addRow(y - radius - 1, false);
            uint32_t* out = &a[size_t(y) * rowLength];
            for (size_t i = 0; i < rowLength; ++i) out[i] = average(sums[i]);
        }
    }
    for (int y = 0; y < h; ++y) {
        uint32_t* row = data + size_t(box.y0 + y) * size_t(stride) + size_t(box.x0);
        const uint32_t* in = &a[size_t(y) * rowLength];
        for (int x = 0; x < w; ++x) {
            const uint32_t* p = in + size_t(x) * 4;
            // No masking is needed, since averages of bytes stay within 255. Colour sums never
            // exceed alpha sums and get the same rounding, so the pixel remains validly
            // premultiplied.
            row[x] = p[0] | p[1] << 8 | p[2] << 16 | p[3] << 24;
        }
    }
    // Tells cairo the pixels changed behind its back, so it does not use stale cached content.
    cairo_surface_mark_dirty(surface);
}
}  // namespace

// The target must be an image surface, as its size determines the layer's. The painter must draw
// on the context it receives. radius, dx and dy are device pixels and do not follow the scale of
// cr; its state and current path are left as they were.
void Blurred(cairo_t* cr, double radius, double dx, double dy, double alpha, const Painter& paint) {
    cairo_surface_t* target = cairo_get_target(cr);
    const int w = cairo_image_surface_get_width(target), h = cairo_image_surface_get_height(target);
    cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* lcr = cairo_create(layer);
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    // Gives the painter the caller's coordinates. Clip, line styles and source are not copied, so
    // the layer starts with cairo's defaults.
    cairo_set_matrix(lcr, &matrix);
    paint(lcr);
    cairo_destroy(lcr);
    cairo_surface_flush(layer);
    // Rounds to whole pixels with a minimum of 1, so even a radius of 0.3 blurs a little.
    const int r = std::max(1, int(std::lround(radius)));
    const Box ink = InkBox(reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(layer)),
                           cairo_image_surface_get_stride(layer) / 4, w, h);
    if (!ink.Empty()) {
        // Three passes spread the ink by three radii, and no further.
        const Box reach{std::max(0, ink.x0 - 3 * r), std::max(0, ink.y0 - 3 * r), std::min(w, ink.x1 + 3 * r),
                        std::min(h, ink.y1 + 3 * r)};
        // With r = 2, ink covering x from 10 to 20 needs 4 to 26, cut at the surface edges.
        // Blurring just this box keeps small shapes cheap on a large target.
        BoxBlur(layer, r, reach);
        cairo_surface_t* part =
            cairo_surface_create_for_rectangle(layer, reach.x0, reach.y0, reach.x1 - reach.x0, reach.y1 - reach.y0);
        cairo_save(cr);
        // The layer already contains transformed pixels, so applying the matrix again would move
        // and scale them twice. The offset adds the box origin because part starts at its own (0,
        // 0).
        cairo_identity_matrix(cr);
        cairo_set_source_surface(cr, part, dx + reach.x0, dy + reach.y0);
        cairo_paint_with_alpha(cr, alpha);
        cairo_restore(cr);
        cairo_surface_destroy(part);
    }
    cairo_surface_destroy(layer);
}

void SoftFill(cairo_t* cr, double radius, double dx, double dy, double alpha, Rgb ink, const Painter& path) {
    Blurred(cr, radius, dx, dy, alpha, [&](cairo_t* c) {
        // The callback only needs to build a path; a source it sets is replaced by ink before the
        // fill.
        path(c);
        Source(c, ink);
        cairo_fill(c);
    });
}

double Hash01(int x, int y, uint32_t seed) {
    // Unsigned arithmetic wraps predictably, so negative coordinates work and equal inputs give
    // equal results.
    uint32_t h = uint32_t(x) * 0x8da6b343u ^ uint32_t(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // Keeps 24 bits and divides by their maximum, so both 0 and 1 can occur.
    return (h & 0xFFFFFF) / double(0xFFFFFF);
}

namespace {
// Maps 0 to 0 and 1 to 1 with zero slope at both ends, which hides the cell borders in Noise. For
// example, 0.25 becomes 0.15625.
double Smooth(double t) { return t * t * (3 - 2 * t); }
}  // namespace

double Noise(double x, double y, uint32_t seed) {
    // floor, unlike a plain cast, rounds down for negatives: x = -0.25 falls in cell -1 at
    // fraction 0.75, so the noise continues smoothly across zero.
    const int ix = int(std::floor(x)), iy = int(std::floor(y));
    const double fx = Smooth(x - ix), fy = Smooth(y - iy);
    const double a = Hash01(ix, iy, seed), b = Hash01(ix + 1, iy, seed);
    const double c = Hash01(ix, iy + 1, seed), d = Hash01(ix + 1, iy + 1, seed);
    // Blends along x on both edges of the cell, then along y. At whole coordinates the result is
    // exactly that corner's hash.
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

double Fbm(double x, double y, uint32_t seed, int octaves) {
    double sum = 0, weight = 0, amp = 1;
    for (int i = 0; i < octaves; ++i) {
        // The changed seed gives every octave its own lattice values, so the layers do not repeat
        // one another.
        sum += amp * Noise(x, y, seed + uint32_t(i) * 101u);
        weight += amp;
        amp *= 0.5;
        x *= 2.03;
        y *= 2.03;
    }
    // Dividing by the total weight keeps the result within 0 to 1; three octaves weigh 1 + 0.5 +
    // 0.25 = 1.75. octaves must be at least 1, or this divides zero by zero.
    return sum / weight;
}

void BubbleBody(cairo_t* cr, double cx, double cy, double r, Rgb base) {
    BubbleBody(cr, cx, cy, r, base, Darker(base, 0.5));
}

void BubbleBody(cairo_t* cr, double cx, double cy, double r, Rgb base, Rgb shade) {
    cairo_save(cr);
    CirclePath(cr, cx, cy, r);
    cairo_pattern_t* body = cairo_pattern_create_radial(cx - 0.34 * r, cy - 0.4 * r, 0.02 * r, cx - 0.1 * r,
                                                        cy - 0.12 * r, 1.12 * r);
    Stop(body, 0.0, Lighter(base, 0.62));
    Stop(body, 0.28, Lighter(base, 0.2));
    Stop(body, 0.6, base);
    Stop(body, 0.84, Mix(base, shade, 0.45));
    Stop(body, 1.0, shade);
    cairo_set_source(cr, body);
    // The circle is preserved because cairo_clip below uses it to confine the bounce light, which
    // is painted over the whole clip.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    cairo_clip(cr);
    // Light bounced back from below gives the ball its glassy depth.
    cairo_pattern_t* bounce = cairo_pattern_create_radial(cx + 0.3 * r, cy + 0.62 * r, 0, cx + 0.3 * r, cy + 0.62 * r,
                                                          0.62 * r);
    Stop(bounce, 0, Lighter(base, 0.5), 0.6);
    Stop(bounce, 1, Lighter(base, 0.5), 0);
    cairo_set_source(cr, bounce);
    cairo_paint(cr);
    cairo_pattern_destroy(bounce);
    // Removes the clip before the rim is stroked, so its antialiased outer edge is not trimmed.
    cairo_restore(cr);

    cairo_save(cr);
    // Insets the centre line by half the stroke width, so the rim ends at r. For r = 100 it covers
    // 96.8 to 100.
    CirclePath(cr, cx, cy, r - 0.016 * r);
    cairo_set_line_width(cr, 0.032 * r);
    Source(cr, Darker(shade, 0.2), 0.9);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void BubbleGloss(cairo_t* cr, double cx, double cy, double r, double strength) {
    cairo_save(cr);
    // A broad soft sheen over the upper half.
    EllipsePath(cr, cx - 0.04 * r, cy - 0.46 * r, 0.7 * r, 0.44 * r);
    // The fade reaches zero at -0.05 * r, just above the ellipse's lower end at -0.02 * r, so the
    // sheen has no visible bottom edge.
    VerticalFade(cr, cy - 0.9 * r, cy - 0.05 * r, {1, 1, 1}, {{0, 0.42 * strength}, {1, 0}});
    cairo_fill(cr);

    // The sharp window reflection, top left.
    cairo_save(cr);
    cairo_translate(cr, cx - 0.43 * r, cy - 0.45 * r);
    cairo_rotate(cr, -M_PI / 4);
    EllipsePath(cr, 0, 0, 0.27 * r, 0.14 * r);
    cairo_restore(cr);
    // Created after the restore, so the gradient uses unrotated coordinates while the tilted
    // ellipse remains the current path.
    cairo_pattern_t* spot = cairo_pattern_create_radial(cx - 0.46 * r, cy - 0.48 * r, 0, cx - 0.43 * r,
                                                        cy - 0.45 * r, 0.3 * r);
    Stop(spot, 0, {1, 1, 1}, 0.98 * strength);
    Stop(spot, 0.55, {1, 1, 1}, 0.85 * strength);
    Stop(spot, 1, {1, 1, 1}, 0.2 * strength);
    cairo_set_source(cr, spot);
    cairo_fill(cr);
    cairo_pattern_destroy(spot);
    CirclePath(cr, cx - 0.14 * r, cy - 0.66 * r, 0.055 * r);
    Source(cr, {1, 1, 1}, 0.8 * strength);
    cairo_fill(cr);

    // A thin glint on the lower right rim.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 0.05 * r);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, 0.84 * r, M_PI * 0.08, M_PI * 0.36);
    Source(cr, {1, 1, 1}, 0.4 * strength);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void ShadowedBubble(cairo_t* cr, double cx, double cy, double r, Rgb base, double shadowAlpha) {
    // The shadow has to come first to lie beneath the ball. With r = 40 it blurs by 6 and shifts
    // by 2 and 4.8 pixels.
    SoftFill(cr, r * 0.15, r * 0.05, r * 0.12, shadowAlpha, {0, 0, 0.1}, [&](cairo_t* c) { CirclePath(c, cx, cy, r); });
    BubbleBody(cr, cx, cy, r, base);
    BubbleGloss(cr, cx, cy, r);
}

void Emblem(cairo_t* cr, Rgb base, const Painter& path) {
    SoftFill(cr, 2.5, 1.5, 3, 0.7, Darker(base, 0.65), path);
    cairo_save(cr);
    // Discards any path left on cr, which would otherwise be outlined and filled with the symbol.
    cairo_new_path(cr);
    path(cr);
    // The outline goes under the fill, so overlapping parts of the symbol
    // show no seams and only the outer half of the line is seen.
    cairo_set_line_width(cr, 3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Source(cr, Darker(base, 0.5), 0.6);
    cairo_stroke_preserve(cr);
    double x0, y0, x1, y1;
    // Measuring the path fits the gradient to the symbol at any size. Extents ignore the line
    // width, and they need the path kept by the stroke above.
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    VerticalGradient(cr, y0, y1, {{0, {1, 1, 1}}, {0.55, Lighter(base, 0.93)}, {1, Lighter(base, 0.8)}});
    cairo_fill(cr);
    cairo_restore(cr);
}

void RoundButton(cairo_t* cr, double size, Rgb light, Rgb mid, Rgb lip, double gloss) {
    // Leaves 8 units around the disc for the lip and shadow, so size must exceed 16. A size of 96
    // gives c = 48 and r = 40.
    const double c = size / 2, r = size / 2 - 8;
    SoftFill(cr, 3, 0, 4, 0.45, {0, 0, 0.1}, [&](cairo_t* k) { CirclePath(k, c, c + 6, r); });
    CirclePath(cr, c, c + 5, r);
    Source(cr, lip);
    cairo_fill(cr);
    // The face sits 6 units above the lip circle, leaving a crescent of lip visible below it that
    // reads as thickness.
    CirclePath(cr, c, c - 1, r);
    VerticalGradient(cr, c - r, c + r, {{0, light}, {0.6, mid}, {1, Darker(mid, 0.2)}});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    Source(cr, Darker(lip, 0.45));
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, c, c - r * 0.45);
    cairo_scale(cr, 1, 0.55);
    CirclePath(cr, 0, 0, r * 0.7);
    // The squashed circle is kept, but the scale must go before the fade is made, because its y
    // range is in unscaled coordinates.
    cairo_restore(cr);
    VerticalFade(cr, c - r, c - r * 0.1, {1, 1, 1}, {{0, gloss}, {1, 0.03}});
    cairo_fill(cr);
}

// A positive line strokes the glyph at that width; otherwise the path is filled. path runs anew
// for the shadow and the glyph, so it must give the same outline each time. Line settings and the
// source stay changed on cr.
void WhiteGlyph(cairo_t* cr, const Painter& path, double line, const GlyphStyle& style) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (style.shadow)
        Blurred(cr, 2, 0, 3, 0.45, [&](cairo_t* c) {
            path(c);
            Source(c, {0, 0, 0.15});
            if (line > 0) {
                cairo_set_line_width(c, line + 8);
                cairo_stroke(c);
            } else {
                cairo_fill(c);
            }
        });
    path(cr);
    // In stroke mode this leaves 4 units of ink on either side: line = 6 gives 14 of ink under 6
    // of white. In fill mode the white covers the inner half of the edge.
    cairo_set_line_width(cr, line > 0 ? line + 8 : style.edge);
    Source(cr, style.ink, 0.9);
    cairo_stroke_preserve(cr);
    if (line > 0) {
        // Clears the preserved outline so that calling path again does not append a second copy.
        cairo_new_path(cr);
        path(cr);
        cairo_set_line_width(cr, line);
        Source(cr, {1, 1, 1});
        cairo_stroke(cr);
    } else {
        Source(cr, {1, 1, 1});
        cairo_fill(cr);
    }
}

void GoldStud(cairo_t* cr, double cx, double cy, double r) {
    CirclePath(cr, cx, cy, r);
    // The highlight starts up and to the left, about 0.47 * r from the centre. That is inside the
    // outer circle, so the gradient covers the whole disc.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - r / 3, cy - r / 3, 0, cx, cy, r);
    Stop(p, 0, Hex(0xfff0a8));
    Stop(p, 0.6, Hex(0xf2bf3a));
    Stop(p, 1, Hex(0x9a6410));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

}  // namespace gp::art
