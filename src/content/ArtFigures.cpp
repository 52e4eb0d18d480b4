// Figures and effects: the kitten held in pet bubbles and its rescued,
// parachuting self, the score stars, and the small glows and fragments the
// particle effects are made of (drawn white so effects can tint them).
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "content/ArtPaint.h"
#include "content/ArtRecipes.h"

namespace gp::art {
namespace {

// Paints the kitten, its parachute and shadow, the score stars and the small particle pictures,
// and returns them as named recipes. Painters use fixed coordinates that match the size listed
// beside them in FigureRecipes. The kitten is assembled from path helpers followed by FillFur,
// which keeps the path, and Outline, which uses it up, so that order matters. Kitten pictures run
// their painter twice, first through Silhouette for a dark blurred copy and then directly on top.
// The score stars share FacetedStar and differ in colours, size and extras.
const Rgb kFur = Hex(0xfff4e4), kFurShade = Hex(0xe9cdb0), kInk = Hex(0x4a2c2a), kPink = Hex(0xff8fa8),
          kTabby = Hex(0xf2a55a);

// Shades the current path from a highlight up and to the left of (cx, cy), and leaves the path in
// place for Outline. The centre and s describe the light and not the path, so the ears can pass
// the head's values and be lit as one form with it. For a head at (64, 70) with s = 38, the
// highlight sits near (51, 53) and full shade is reached at radius 49.4.
void FillFur(cairo_t* cr, double cx, double cy, double s) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - 0.35 * s, cy - 0.45 * s, 0.1 * s, cx, cy, 1.3 * s);
    Stop(p, 0, {1, 1, 1});
    Stop(p, 0.5, kFur);
    Stop(p, 1, kFurShade);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so this gives up just the one taken at
    // creation.
    cairo_pattern_destroy(p);
}

// Consumes the path and leaves the ink colour and round joins set, so a following shape needs its
// own path and source.
void Outline(cairo_t* cr, double width) {
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Source(cr, kInk);
    cairo_stroke(cr);
}

// side is -1 or 1 and mirrors the ear about cx. Both base points, such as (0.94, -0.12) in units
// of s, fall inside HeadShape, so the head painted later hides the straight closing edge.
void EarPath(cairo_t* cr, double cx, double cy, double s, double side) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx + side * 0.94 * s, cy - 0.12 * s);
    cairo_curve_to(cr, cx + side * 0.9 * s, cy - 0.6 * s, cx + side * 0.86 * s, cy - 0.95 * s, cx + side * 0.78 * s,
                   cy - 1.02 * s);
    cairo_curve_to(cr, cx + side * 0.66 * s, cy - 1.0 * s, cx + side * 0.42 * s, cy - 0.8 * s, cx + side * 0.24 * s,
                   cy - 0.62 * s);
    cairo_close_path(cr);
}

void InnerEarPath(cairo_t* cr, double cx, double cy, double s, double side) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx + side * 0.84 * s, cy - 0.36 * s);
    cairo_curve_to(cr, cx + side * 0.82 * s, cy - 0.62 * s, cx + side * 0.8 * s, cy - 0.82 * s, cx + side * 0.76 * s,
                   cy - 0.88 * s);
    cairo_curve_to(cr, cx + side * 0.66 * s, cy - 0.84 * s, cx + side * 0.52 * s, cy - 0.72 * s, cx + side * 0.4 * s,
                   cy - 0.6 * s);
    cairo_close_path(cr);
}

// Built in units of the half-width, from -0.72 at the top to 0.84 at the chin. With s = 38 and cy
// = 70, that runs from y = 42.6 to 101.9. Restoring before returning keeps the path but drops the
// scale, which would otherwise multiply the line width of the next stroke by s.
void HeadShape(cairo_t* cr, double cx, double cy, double s) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s, s);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, -0.72);
    cairo_curve_to(cr, 0.62, -0.72, 1.0, -0.4, 1.0, 0.08);
    cairo_curve_to(cr, 1.0, 0.56, 0.6, 0.84, 0, 0.84);
    cairo_curve_to(cr, -0.6, 0.84, -1.0, 0.56, -1.0, 0.08);
    cairo_curve_to(cr, -1.0, -0.4, -0.62, -0.72, 0, -0.72);
    cairo_close_path(cr);
    cairo_restore(cr);
}

// A kitten's face, half-width s, centred on (cx, cy).
void KittenHead(cairo_t* cr, double cx, double cy, double s) {
    // Line widths and offsets are all fractions of s, so the face keeps its look at any size: 38
    // gives a line of about 2.5, and 34 about 2.2.
    const double line = 0.065 * s;
    for (double side : {-1.0, 1.0}) {
        EarPath(cr, cx, cy, s, side);
        FillFur(cr, cx, cy, s);
        Outline(cr, line);
        InnerEarPath(cr, cx, cy, s, side);
        Source(cr, kPink, 0.9);
        cairo_fill(cr);
    }
    HeadShape(cr, cx, cy, s);
    FillFur(cr, cx, cy, s);
    Outline(cr, line);
    // Tabby marks on the forehead.
    cairo_save(cr);
    // Outline used up the earlier head path, so it is built again for the clip. The marks start at
    // 0.75 s above the centre, just beyond the head's top at 0.72 s, and the clip trims them to
    // its edge.
    HeadShape(cr, cx, cy, s);
    cairo_clip(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Source(cr, kTabby, 0.9);
    for (int i = -1; i <= 1; ++i) {
        // The middle mark is wider and longer than its neighbours, so each one needs its own
        // stroke.
        cairo_set_line_width(cr, (i == 0 ? 0.12 : 0.09) * s);
        cairo_move_to(cr, cx + i * 0.2 * s, cy - 0.75 * s);
        cairo_line_to(cr, cx + i * 0.17 * s, cy - (i == 0 ? 0.42 : 0.5) * s);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    // Cheeks.
    for (double side : {-1.0, 1.0}) {
        EllipsePath(cr, cx + side * 0.6 * s, cy + 0.34 * s, 0.17 * s, 0.1 * s);
        Source(cr, kPink, 0.55);
        cairo_fill(cr);
    }
    // Big shiny eyes.
    for (double side : {-1.0, 1.0}) {
        const double ex = cx + side * 0.4 * s, ey = cy + 0.04 * s;
        EllipsePath(cr, ex, ey, 0.17 * s, 0.22 * s);
        VerticalGradient(cr, ey - 0.22 * s, ey + 0.22 * s, {{0, Hex(0x1a1020)}, {1, Hex(0x3a4a7a)}});
        cairo_fill(cr);
        // The glint offsets leave out side, so both eyes catch the light from the upper left, as
        // the fur does. The smaller glint below reuses the white source set here.
        CirclePath(cr, ex - 0.05 * s, ey - 0.08 * s, 0.07 * s);
        Source(cr, {1, 1, 1});
        cairo_fill(cr);
        CirclePath(cr, ex + 0.06 * s, ey + 0.09 * s, 0.033 * s);
        cairo_fill(cr);
    }
    // Nose and mouth.
    cairo_new_sub_path(cr);
    PolygonPath(cr, {{cx - 0.09 * s, cy + 0.25 * s}, {cx + 0.09 * s, cy + 0.25 * s}, {cx, cy + 0.35 * s}});
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 0.05 * s);
    Source(cr, kPink);
    // The round-joined stroke in the same pink softens the triangle's corners, and keeps the path
    // so that the fill can close the middle.
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 0.045 * s);
    Source(cr, kInk);
    cairo_new_sub_path(cr);
    // Angles from 0 to pi pass through the bottom, because y grows downwards. The two arcs sag on
    // either side and meet at cx, just under the tip of the nose.
    cairo_arc(cr, cx - 0.1 * s, cy + 0.36 * s, 0.1 * s, 0, M_PI);
    // Clears the current point, since cairo_arc would otherwise draw a line from the end of the
    // first arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx + 0.1 * s, cy + 0.36 * s, 0.1 * s, 0, M_PI);
    cairo_stroke(cr);
    // Whiskers.
    cairo_set_line_width(cr, 0.035 * s);
    Source(cr, kInk, 0.7);
    for (double side : {-1.0, 1.0}) {
        // Whiskers reach up to 1.16 s from the centre, past the head's half-width of s, so a
        // picture needs that much room at the sides.
        cairo_move_to(cr, cx + side * 0.74 * s, cy + 0.22 * s);
        cairo_line_to(cr, cx + side * 1.16 * s, cy + 0.14 * s);
        cairo_move_to(cr, cx + side * 0.74 * s, cy + 0.32 * s);
        cairo_line_to(cr, cx + side * 1.14 * s, cy + 0.38 * s);
    }
    cairo_stroke(cr);
}

// A dark soft shadow of the figure's outline, which separates the white
// kitten from any bubble colour or background behind it.
void Silhouette(cairo_t* cr, const Painter& figure) {
    Blurred(cr, 3, 1, 2, 0.5, [&](cairo_t* c) {
        figure(c);
        // Atop keeps the coverage already drawn, so painting the whole surface turns the figure
        // into one flat dark shape and leaves empty pixels empty. Set before the figure was drawn,
        // it would stop the figure from appearing on an empty surface.
        cairo_set_operator(c, CAIRO_OPERATOR_ATOP);
        Source(c, Hex(0x1a0a20));
        cairo_paint(c);
    });
}

void Pet(cairo_t* cr) {
    // One lambda serves both passes, so the shadow cannot differ in shape from the head above it.
    auto head = [](cairo_t* c) { KittenHead(c, 64, 70, 38); };
    Silhouette(cr, head);
    head(cr);
}

void PetFigure(cairo_t* cr) {
    const double line = 2.4;
    // Parts are painted from back to front, each hiding the joins of those before it: tail, arms,
    // feet, body, head and then the bow.
    auto body = [&](cairo_t* c) {
        // Tail, behind everything.
        cairo_save(c);
        cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(c, 84, 136);
        cairo_curve_to(c, 112, 132, 116, 104, 104, 92);
        // A wide ink stroke with a narrower fur stroke over the same path leaves a rim of `line`
        // on each side: 16.8 against 12 gives 2.4. The arms below get their outline in the same
        // way.
        cairo_set_line_width(c, 12 + 2 * line);
        Source(c, kInk);
        cairo_stroke_preserve(c);
        cairo_set_line_width(c, 12);
        Source(c, kFur);
        cairo_stroke_preserve(c);
        const double dash[] = {5, 7};
        cairo_set_dash(c, dash, 2, 2);
        // Round caps would add 6 units to each end of a dash at this width, enough to close the
        // gaps of 7 and lose the stripes.
        cairo_set_line_cap(c, CAIRO_LINE_CAP_BUTT);
        cairo_set_line_width(c, 12);
        Source(c, kTabby);
        cairo_stroke(c);
        // Drops the dash pattern, which would otherwise break up the outlines that follow.
        cairo_restore(c);
        // Arms raised in a cheer.
        for (double side : {-1.0, 1.0}) {
            cairo_save(c);
            cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
            cairo_move_to(c, 64 + side * 16, 108);
            cairo_line_to(c, 64 + side * 36, 86);
            cairo_set_line_width(c, 13 + 2 * line);
            Source(c, kInk);
            cairo_stroke_preserve(c);
            cairo_set_line_width(c, 13);
            Source(c, kFur);
            cairo_stroke(c);
            cairo_restore(c);
            CirclePath(c, 64 + side * 37, 84, 7.5);
            FillFur(c, 64 + side * 37, 84, 8);
            Outline(c, line);
        }
        // Body and feet.
        for (double side : {-1.0, 1.0}) {
            // The feet span y = 140.5 to 155.5 and the body ends at 148, so the body painted next
            // covers their upper parts.
            EllipsePath(c, 64 + side * 13, 148, 12, 7.5);
            FillFur(c, 64 + side * 13, 148, 12);
            Outline(c, line);
        }
        EllipsePath(c, 64, 120, 24, 28);
        // The shading is centred 4 units above the ellipse, which moves the highlight towards the
        // chest.
        FillFur(c, 64, 116, 28);
        Outline(c, line);
        EllipsePath(c, 64, 126, 14, 17);
        Source(c, {1, 1, 1}, 0.85);
        cairo_fill(c);
        for (double side : {-1.0, 1.0}) {
            // Toe lines sit 5 units either side of each foot's centre, at 13 - 5 = 8 and 13 + 5 =
            // 18 from the middle. They are gathered over both passes of the loop and stroked once.
            cairo_move_to(c, 64 + side * 8, 146);
            cairo_line_to(c, 64 + side * 8, 151);
            cairo_move_to(c, 64 + side * 18, 146);
            cairo_line_to(c, 64 + side * 18, 151);
        }
        cairo_set_line_width(c, 1.4);
        Source(c, kInk, 0.6);
        cairo_stroke(c);
        KittenHead(c, 64, 58, 34);
        // A red bow at the neck.
        for (double side : {-1.0, 1.0}) {
            // The chin ends at 58 + 0.84 x 34 = 86.6 and the body begins at 92, so a bow centred
            // on y = 92 sits where they meet. Both loops start and end at its centre, which the
            // knot then covers.
            cairo_new_sub_path(c);
            cairo_move_to(c, 64, 92);
            cairo_curve_to(c, 64 + side * 8, 82, 64 + side * 16, 84, 64 + side * 15, 92);
            cairo_curve_to(c, 64 + side * 16, 100, 64 + side * 8, 102, 64, 92);
            cairo_close_path(c);
            VerticalGradient(c, 84, 100, {{0, Hex(0xff6a7a)}, {1, Hex(0xc81e3a)}});
            cairo_fill_preserve(c);
            Outline(c, 1.8);
        }
        CirclePath(c, 64, 92, 4.2);
        Source(c, Hex(0xe8344c));
        cairo_fill_preserve(c);
        Outline(c, 1.8);
    };
    Silhouette(cr, body);
    body(cr);
}

void Parachute(cairo_t* cr) {
    const double left = 8, right = 120, top = 8, base = 60, hangX = 64, hangY = 124;
    const int gores = 6;
    // Adds the canopy outline to any context, because the soft shadow, the clip and the final
    // outline all need the same shape.
    auto canopy = [&](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, left, base);
        cairo_curve_to(c, left, top + 6, 40, top, hangX, top);
        cairo_curve_to(c, 88, top, right, top + 6, right, base);
        for (int i = gores; i > 0; --i) {
            // Counts down because the dome curve ended at the right: the first scallop runs from x
            // = 120 to about 101.3. Control points 8 above the hem lift the middle of each scallop
            // by 6, to y = 54.
            double x0 = left + (right - left) * i / gores, x1 = left + (right - left) * (i - 1) / gores;
            cairo_curve_to(c, x0 - 4, base - 8, x1 + 4, base - 8, x1, base);
        }
        cairo_close_path(c);
    };
    // Cords first, so the canopy sits over their ends.
    cairo_save(cr);
    cairo_set_line_width(cr, 1.3);
    Source(cr, Hex(0x5a4a48), 0.85);
    // Six gores have seven edges, so the loop includes both ends.
    for (int i = 0; i <= gores; ++i) {
        cairo_move_to(cr, left + (right - left) * i / gores, base - 1);
        cairo_line_to(cr, hangX, hangY);
    }
    cairo_stroke(cr);
    CirclePath(cr, hangX, hangY, 2.5);
    Source(cr, Hex(0x5a4a48));
    cairo_fill(cr);
    cairo_restore(cr);

    SoftFill(cr, 2.5, 1.5, 3, 0.4, {0, 0, 0}, canopy);
    cairo_save(cr);
    canopy(cr);
    // The panels are drawn past the canopy on purpose, and this clip cuts them to its shape. It
    // also confines the full paint of the shading below.
    cairo_clip(cr);
    // Indexed by gore, so it must hold at least `gores` entries.
    const Rgb colours[] = {Hex(0xff5a6a), Hex(0xfff4e8), Hex(0xffc83a), Hex(0xfff4e8), Hex(0x4aa8ff), Hex(0xfff4e8)};
    for (int i = 0; i < gores; ++i) {
        double x0 = left + (right - left) * i / gores, x1 = left + (right - left) * (i + 1) / gores;
        // The seams fan out from near the middle: 10% of the offset from hangX at the top and 125%
        // at the bottom. The first panel's left edge runs from x = 58.4 to -6, beyond the canopy's
        // own edge at 8. Neighbours share a seam, so no gap opens between them.
        PolygonPath(cr, {{hangX + (x0 - hangX) * 0.1, top - 20}, {hangX + (x0 - hangX) * 1.25, base + 10},
                         {hangX + (x1 - hangX) * 1.25, base + 10}, {hangX + (x1 - hangX) * 0.1, top - 20}});
        Source(cr, colours[i]);
        cairo_fill(cr);
    }
    cairo_pattern_t* shade = cairo_pattern_create_radial(44, 18, 4, 64, 40, 70);
    Stop(shade, 0, {1, 1, 1}, 0.55);
    Stop(shade, 0.45, {1, 1, 1}, 0);
    Stop(shade, 0.8, {0.2, 0, 0.1}, 0.15);
    Stop(shade, 1, {0.2, 0, 0.1}, 0.35);
    cairo_set_source(cr, shade);
    cairo_paint(cr);
    cairo_pattern_destroy(shade);
    cairo_restore(cr);
    // The clip consumed the path, so it is built again. Outlining after the restore lets the outer
    // half of the line show instead of being clipped away.
    canopy(cr);
    Outline(cr, 2.2);
    CirclePath(cr, hangX, top + 1, 3);
    Source(cr, kInk);
    cairo_fill(cr);
}

void Shadow(cairo_t* cr) {
    cairo_save(cr);
    // A unit circle stretched to 62 x 14 about (64, 16) covers x = 2 to 126 and y = 2 to 30. The
    // gradient is stretched with it and reaches zero alpha at the rim, so the shadow has no hard
    // edge.
    cairo_translate(cr, 64, 16);
    cairo_scale(cr, 62, 14);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    Stop(p, 0, Hex(0x0a0a1a), 0.55);
    Stop(p, 0.5, Hex(0x0a0a1a), 0.35);
    Stop(p, 1, Hex(0x0a0a1a), 0);
    cairo_set_source(cr, p);
    CirclePath(cr, 0, 0, 1);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

}  // namespace

// A bevelled five-pointed star: each half-point is a facet lit by how much
// it faces the top-left light.
void FacetedStar(cairo_t* cr, double cx, double cy, double outer, Rgb dark, Rgb light, Rgb ink) {
    const double inner = 0.5 * outer;
    // Corners start at the top and step by 36 degrees, even ones outer and odd ones inner. Index
    // 10 comes round to corner 0, which lets the last facet ask for i + 1 without a special case.
    auto point = [&](int i) {
        double a = -M_PI / 2 + i * M_PI / 5, r = (i % 2) ? inner : outer;
        return std::pair{cx + r * std::cos(a), cy + r * std::sin(a)};
    };
    Blurred(cr, 2.5, 1.5, 3, 0.5, [&](cairo_t* c) {
        StarPath(c, cx, cy, outer, inner, 5, 0);
        // The shadow includes the width of the ink rim, so it matches the star as finally drawn.
        cairo_set_line_width(c, 0.12 * outer);
        cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
        Source(c, {0, 0, 0});
        cairo_stroke_preserve(c);
        cairo_fill(c);
    });
    StarPath(cr, cx, cy, outer, inner, 5, 0);
    cairo_set_line_width(cr, 0.12 * outer);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Source(cr, ink);
    // Half of this stroke falls inside the star, where the facets painted next cover it, leaving a
    // rim 0.06 of outer wide.
    cairo_stroke(cr);
    for (int i = 0; i < 10; ++i) {
        auto [x0, y0] = point(i);
        auto [x1, y1] = point(i + 1);
        // The vector from the centre to the middle of the facet's outer edge gives the way it
        // faces. Its cosine with the top-left direction, from -1 to 1, becomes a blend from 0 to
        // 1. On the top point, the left half comes to about 0.92 and the right half to 0.77, which
        // makes the ridge visible.
        double mx = (x0 + x1) / 2 - cx, my = (y0 + y1) / 2 - cy, len = std::hypot(mx, my);
        // Facets on the side of each point towards the light are brighter.
        double lit = 0.5 + 0.5 * (-mx * 0.7071 - my * 0.7071) / len;
        PolygonPath(cr, {{cx, cy}, {x0, y0}, {x1, y1}});
        Source(cr, Mix(dark, light, lit));
        cairo_fill_preserve(cr);
        // A thin stroke in the facet's own colour hides the hairline that antialiasing leaves
        // between adjoining triangles.
        cairo_set_line_width(cr, 0.5);
        cairo_stroke(cr);
    }
    cairo_save(cr);
    // Clipping keeps the oval highlight from spilling into the notches between the points.
    StarPath(cr, cx, cy, outer, inner, 5, 0);
    cairo_clip(cr);
    EllipsePath(cr, cx - 0.28 * outer, cy - 0.38 * outer, 0.34 * outer, 0.16 * outer);
    Source(cr, {1, 1, 1}, 0.45);
    cairo_fill(cr);
    cairo_restore(cr);
}

namespace {

void Twinkle(cairo_t* cr, double x, double y, double size) {
    StarPath(cr, x, y, size, size * 0.22, 4, 0);
    Source(cr, {1, 1, 1}, 0.95);
    cairo_fill(cr);
}

const Rgb kGoldDark = Hex(0xe88a0c), kGoldLight = Hex(0xfff27a), kGoldInk = Hex(0x9a4a06);

void TargetStar(cairo_t* cr) {
    // The glow star has radii 44 and 24 against 38 and 19 for the star above it, so it shows all
    // the way round.
    SoftFill(cr, 6, 0, 0, 0.9, Hex(0xffe060), [](cairo_t* c) { StarPath(c, 48, 50, 44, 24, 5, 0); });
    FacetedStar(cr, 48, 50, 38, kGoldDark, kGoldLight, kGoldInk);
    Twinkle(cr, 78, 20, 9);
    Twinkle(cr, 18, 76, 6);
}

// A five-pointed star reaches a full radius up but about 0.81 of it down, so its centre is set at
// y = 50, a little below the picture's middle.
void StarOn(cairo_t* cr) { FacetedStar(cr, 48, 50, 42, kGoldDark, kGoldLight, kGoldInk); }

// Same centre and radius as StarOn, so swapping one for the other does not shift the star.
void StarOff(cairo_t* cr) {
    FacetedStar(cr, 48, 50, 42, Hex(0x3a3f5c), Hex(0x767c9c), Hex(0x1e2036));
}

void Shard(cairo_t* cr) {
    const double p[][2] = {{3, 9}, {11, 2}, {21, 6}, {19, 15}, {13, 22}, {5, 18}};
    auto path = [&](cairo_t* c) {
        cairo_new_sub_path(c);
        // With no current point after the new subpath, the first line_to acts as a move.
        for (auto& q : p) cairo_line_to(c, q[0], q[1]);
        cairo_close_path(c);
    };
    path(cr);
    cairo_pattern_t* fill = cairo_pattern_create_linear(2, 2, 22, 22);
    Stop(fill, 0, {1, 1, 1});
    Stop(fill, 0.5, Hex(0xdfe8f0));
    Stop(fill, 1, Hex(0x8fa2b6));
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    cairo_set_line_width(cr, 1.2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Source(cr, Hex(0x4a5a6e));
    cairo_stroke(cr);
    // A light line near the upper edge and a fainter dark crease below suggest a broken piece with
    // thickness.
    cairo_move_to(cr, 5, 9);
    cairo_line_to(cr, 11, 4.5);
    cairo_line_to(cr, 18, 7.5);
    cairo_set_line_width(cr, 1.4);
    Source(cr, {1, 1, 1}, 0.9);
    cairo_stroke(cr);
    cairo_move_to(cr, 11, 4.5);
    cairo_line_to(cr, 12, 15);
    cairo_line_to(cr, 19, 15);
    cairo_set_line_width(cr, 0.8);
    Source(cr, Hex(0x6a7a8e), 0.7);
    cairo_stroke(cr);
}


void Spark(cairo_t* cr) {
    // Alpha drops to half by 0.3 of the radius and then trails off, giving a small hot core in a
    // wide halo. The radius of 31.5 ends the fade just inside the 64 x 64 picture.
    RadialFill(cr, 32, 32, 31.5, {{0, 1}, {0.12, 0.95}, {0.3, 0.5}, {0.55, 0.18}, {0.8, 0.05}, {1, 0}});
}

// Solid out to 0.6 x 11 = 6.6 units, then fading, so the dot has a soft edge.
void Dot(cairo_t* cr) { RadialFill(cr, 12, 12, 11, {{0, 1}, {0.6, 1}, {0.8, 0.6}, {1, 0}}); }

void ExplosionRing(cairo_t* cr) {
    // Clear out to about 17 units, brightest near 0.82 x 31.5 = 25.8, and clear again at the rim,
    // which leaves a soft hollow ring.
    RadialFill(cr, 32, 32, 31.5, {{0, 0}, {0.55, 0}, {0.72, 0.55}, {0.82, 1}, {0.9, 0.6}, {1, 0}});
}

}  // namespace

// The same two passes as Pet, with position and size left to the caller. Allow about 1.16 s at
// each side for whiskers and a little over 1.02 s above for ears, plus the blur.
void KittenWithShadow(cairo_t* cr, double cx, double cy, double s) {
    auto head = [&](cairo_t* c) { KittenHead(c, cx, cy, s); };
    Silhouette(cr, head);
    head(cr);
}

// The sizes belong to the coordinates inside the painters: changing one here alone would crop the
// drawing or leave it off centre.
std::vector<Recipe> FigureRecipes() {
    return {
        {"pet", 128, 128, Pet},
        {"pet_figure", 128, 160, PetFigure},
        {"parachute", 128, 128, Parachute},
        {"shadow", 128, 32, Shadow},
        {"target_star", 96, 96, TargetStar},
        {"star_on", 96, 96, StarOn},
        {"star_off", 96, 96, StarOff},
        {"shard", 24, 24, Shard},
        {"spark", 64, 64, Spark},
        {"dot", 24, 24, Dot},
        {"explosion_ring", 64, 64, ExplosionRing},
    };
}

}  // namespace gp::art
