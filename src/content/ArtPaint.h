#pragma once
// Drawing helpers shared by the painters of the procedural art: colours,
// paths, soft (blurred) layers, noise, and the parts every bubble is built
// from. Coordinates are cairo user units (pixels unless a painter scales);
// the light always comes from the top left.
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>

namespace gp::art {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

Rgb Hex(uint32_t rgb);                // 0xRRGGBB
Rgb Mix(Rgb a, Rgb b, double t);      // t = 0 gives a, 1 gives b
Rgb Lighter(Rgb c, double t);         // towards white by t (0..1)
Rgb Darker(Rgb c, double t);          // towards black by t (0..1)
void Source(cairo_t* cr, Rgb c, double alpha = 1);
void Stop(cairo_pattern_t* pattern, double offset, Rgb c, double alpha = 1);
// Makes the source a top-to-bottom gradient from y0 to y1 through `stops`
// (offset 0..1, colour), each at `alpha`.
void VerticalGradient(cairo_t* cr, double y0, double y1, std::initializer_list<std::pair<double, Rgb>> stops,
                      double alpha = 1);
// The same in one colour `c` whose alpha runs through `alphas` (offset, alpha).
void VerticalFade(cairo_t* cr, double y0, double y1, Rgb c, std::initializer_list<std::pair<double, double>> alphas);

// Paths: these add to the current path and draw nothing.
void CirclePath(cairo_t* cr, double cx, double cy, double r);
void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
// A closed polygon through `points` (x, y), in their order.
void PolygonPath(cairo_t* cr, std::initializer_list<std::pair<double, double>> points);
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation);
// The shapes below fill a box of half-size `s` around (cx, cy).
void HeartPath(cairo_t* cr, double cx, double cy, double s);
void DropPath(cairo_t* cr, double cx, double cy, double s);
// A question mark stroked with round caps; `s` is half its height.
void QuestionMark(cairo_t* cr, double cx, double cy, double s, Rgb ink, double alpha = 1);

// Fills the disc of radius r around (cx, cy) with `c`, its alpha running
// from the centre out through `alphas` (offset 0..1, alpha): glows, sparks.
void RadialFill(cairo_t* cr, double cx, double cy, double r, std::initializer_list<std::pair<double, double>> alphas,
                Rgb c = {1, 1, 1});

// Paints `paint` into a scratch layer of the target's size (same transform),
// blurs it by about `radius` device pixels and composites it shifted by
// (dx, dy) device pixels at `alpha`. Soft shadows and glows come from here.
using Painter = std::function<void(cairo_t*)>;
void Blurred(cairo_t* cr, double radius, double dx, double dy, double alpha, const Painter& paint);
// The commonest such layer: the shape `path` builds, filled with `ink` and
// blurred (a shadow under a thing, or a glow around it).
void SoftFill(cairo_t* cr, double radius, double dx, double dy, double alpha, Rgb ink, const Painter& path);

// A value in 0..1 fixed by a cell (x, y) and a seed: the lattice of the
// noise below, and a repeatable scatter of things over a picture.
double Hash01(int x, int y, uint32_t seed);
// Smooth value noise in 0..1 with features about one unit apart, and its
// fractal sum over `octaves` halvings.
double Noise(double x, double y, uint32_t seed);
double Fbm(double x, double y, uint32_t seed, int octaves);

// Bubble parts, for a ball of radius r centred at (cx, cy).
// Body: a shaded sphere with a darker rim and light bounced from below right.
void BubbleBody(cairo_t* cr, double cx, double cy, double r, Rgb base);
// The same with the colour the body darkens to at its edge given.
void BubbleBody(cairo_t* cr, double cx, double cy, double r, Rgb base, Rgb shade);
// The glossy window reflection drawn last, over everything the ball shows.
void BubbleGloss(cairo_t* cr, double cx, double cy, double r, double strength = 1);
// A whole bubble resting on a picture: body and gloss over a soft shadow
// cast down and right at `shadowAlpha`.
void ShadowedBubble(cairo_t* cr, double cx, double cy, double r, Rgb base, double shadowAlpha);
// A symbol filled white with a soft shadow in the ball's colour; `path`
// builds the symbol's path.
void Emblem(cairo_t* cr, Rgb base, const Painter& path);

// A round button face in a size x size square: a soft shadow, a darker lip
// below, a face shaded down from `light` through `mid`, and a gloss over its
// top whose alpha starts at `gloss`.
void RoundButton(cairo_t* cr, double size, Rgb light, Rgb mid, Rgb lip, double gloss = 0.6);
// A white glyph edged in `ink` on a button: the shape `path` builds, stroked
// `line` wide when line > 0, else filled and edged `edge` wide; with
// `shadow`, a soft shadow falls below it first.
struct GlyphStyle {
    Rgb ink;
    double edge = 8;
    bool shadow = true;
};
void WhiteGlyph(cairo_t* cr, const Painter& path, double line, const GlyphStyle& style);

// A round gold stud of radius r, lit from the top left, as the panels'
// frames are riveted with.
void GoldStud(cairo_t* cr, double cx, double cy, double r);

// A bevelled five-pointed star of radius `outer`, its facets between `dark`
// and `light`, outlined in `ink`.
void FacetedStar(cairo_t* cr, double cx, double cy, double outer, Rgb dark, Rgb light, Rgb ink);

}  // namespace gp::art
