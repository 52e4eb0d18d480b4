// The pictures of the level screens: big framed panels, the title ribbon,
// chunky buttons in four colours, round icon buttons, the icons on them,
// big stars, the win glow and glare, the continue offer's hanging sign, the
// candy, the tutorial hand, and the seven pictures of the aiming slide show.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/Art.h"
#include "content/ArtPaint.h"
#include "content/ArtRecipes.h"

namespace gp::art {
namespace {

// Builds the table of level-screen pictures, in which each entry pairs a name and pixel size with
// a painter that draws only when it is called. Plain pictures name their painter directly, while
// panels, coloured buttons and round buttons come from small factories that bind sizes, colours
// and a glyph into one. Most painters work from back to front: soft shadow, filled body, outline,
// then highlights. The aiming slides differ, since they are composed from finished pictures
// fetched by name, the hand from this same table among them. Painters share no state but the cairo
// context, so line width, caps, dashes and source carry over from one stroke to the next until
// they are set again.
const Rgb kGoldLight = Hex(0xfff0a8);
const Rgb kStarDark = Hex(0xe88a0c), kStarLight = Hex(0xfff27a), kStarInk = Hex(0x9a4a06);
const Rgb kInk = Hex(0x1b1f5c);

// Sets a radial gradient from the centre out to r as the source and paints nothing itself; the
// caller fills afterwards. The gradient is fixed in the coordinate system in force at this call,
// which Glare relies on. Each stop is an offset with a colour and an opacity.
void Radial(cairo_t* cr, double cx, double cy, double r, std::initializer_list<std::pair<double, std::pair<Rgb, double>>> stops) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    for (auto& [offset, ca] : stops) Stop(p, offset, ca.first, ca.second);
    cairo_set_source(cr, p);
    // The context keeps its own reference to the pattern, so ours can be dropped before the fill.
    cairo_pattern_destroy(p);
}

// A framed panel filling w x h: a soft shadow, an indigo frame with a gold
// trim, and a cream page sunk inside it.
void BigPanel(cairo_t* cr, double w, double h) {
    // m is the margin left for the shadow. For a 940 x 1260 panel the frame runs from 14 to 926
    // across and from 14 to 1240 down, the extra 6 at the bottom giving the lowered shadow more
    // room.
    const double m = 14, frame = 30, r = 64;
    SoftFill(cr, 10, 0, 10, 0.55, {0, 0, 0.1}, [&](cairo_t* c) {
        RoundedRectPath(c, m, m, w - 2 * m, h - 2 * m - 6, r);
    });
    RoundedRectPath(cr, m, m, w - 2 * m, h - 2 * m - 6, r);
    VerticalGradient(cr, m, h - m, {{0, Hex(0x8796ff)}, {0.45, Hex(0x5262d0)}, {1, Hex(0x2a3188)}});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 5);
    Source(cr, Hex(0x12164a));
    cairo_stroke(cr);
    RoundedRectPath(cr, m + 5, m + 5, w - 2 * m - 10, h - 2 * m - 16, r - 5);
    cairo_set_line_width(cr, 3);
    Source(cr, kGoldLight, 0.75);
    cairo_stroke(cr);
    // The page starts at 44 on both axes. For 940 x 1260 it is 852 wide and 1166 high, so it ends
    // 30 short of the frame's edge on each side.
    const double px = m + frame, py = m + frame, pw = w - 2 * (m + frame), ph = h - 2 * (m + frame) - 6;
    RoundedRectPath(cr, px, py, pw, ph, r - frame + 8);
    VerticalGradient(cr, py, py + ph, {{0, Hex(0xfffdf4)}, {0.7, Hex(0xf6efdc)}, {1, Hex(0xeadfc4)}});
    cairo_fill(cr);
    // The clip confines the next fill to the page, so the shadow falls inside its edge and leaves
    // the frame untouched.
    cairo_save(cr);
    RoundedRectPath(cr, px, py, pw, ph, r - frame + 8);
    cairo_clip(cr);
    SoftFill(cr, 8, 0, 6, 0.5, Hex(0x1a1a50), [&](cairo_t* c) {
        // With the even-odd rule the page becomes a hole in the oversized rectangle. Only the
        // surroundings are filled, and just their blurred, shifted edge reaches into the page,
        // which makes it look sunk.
        cairo_set_fill_rule(c, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_rectangle(c, -40, -40, w + 80, h + 80);
        RoundedRectPath(c, px, py, pw, ph, r - frame + 8);
    });
    cairo_restore(cr);
    RoundedRectPath(cr, px, py, pw, ph, r - frame + 8);
    cairo_set_line_width(cr, 2.5);
    Source(cr, Hex(0x1e2470), 0.8);
    cairo_stroke(cr);
    // s is 27, so the studs sit 31 from the left, right and top of the picture but 37 from the
    // bottom. That places them 17 inside the frame's bounds on every side, because the frame ends
    // 6 higher at the bottom.
    const double s = frame / 2 + m - 2;
    for (auto [x, y] : {std::pair{s + 4, s + 4}, {w - s - 4, s + 4}, {s + 4, h - s - 10}, {w - s - 4, h - s - 10}})
        GoldStud(cr, x, y, 8);
}

// A wide ribbon with folded tails, for screen titles.
void Ribbon(cairo_t* cr) {
    const double w = 980;
    const Rgb face = Hex(0xff4f8b), dark = Hex(0xb3164f), fold = Hex(0x7d0a33);
    // Draws one tail, with dir -1 for the left and +1 for the right. The left one runs from x 70
    // out to 0 with its notch at 30, the right one from 910 out to 980 with its notch at 950, so
    // both just reach the picture's edges.
    auto tail = [&](double dir) {
        double x0 = dir < 0 ? 70 : w - 70;
        PolygonPath(cr, {{x0, 70}, {x0 + dir * 70, 78}, {x0 + dir * 40, 128}, {x0 + dir * 70, 178}, {x0, 170}});
        VerticalGradient(cr, 70, 180, {{0, Darker(face, 0.1)}, {1, dark}});
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 4);
        Source(cr, fold);
        cairo_stroke(cr);
    };
    SoftFill(cr, 8, 0, 8, 0.45, {0, 0, 0.1}, [&](cairo_t* c) { cairo_rectangle(c, 30, 70, w - 60, 110); });
    tail(-1);
    tail(1);
    // The folds that tuck under the middle band.
    for (double dir : {-1.0, 1.0}) {
        double x0 = dir < 0 ? 140 : w - 140;
        PolygonPath(cr, {{x0, 150}, {x0 - dir * 70, 170}, {x0 - dir * 70, 190}});
        Source(cr, fold);
        cairo_fill(cr);
    }
    // The middle band, bowed up a little.
    cairo_move_to(cr, 140, 44);
    // Both long edges bow by the same amount: the top rises from 44 to 24.5 in the middle and the
    // bottom from 150 to 130.5, so the band stays 106 high. Change the control points of both
    // edges together.
    cairo_curve_to(cr, 360, 18, w - 360, 18, w - 140, 44);
    cairo_line_to(cr, w - 140, 150);
    cairo_curve_to(cr, w - 360, 124, 360, 124, 140, 150);
    cairo_close_path(cr);
    VerticalGradient(cr, 20, 150, {{0, Lighter(face, 0.35)}, {0.45, face}, {1, dark}});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 5);
    Source(cr, fold);
    cairo_stroke(cr);
    cairo_move_to(cr, 160, 56);
    cairo_curve_to(cr, 360, 34, w - 360, 34, w - 160, 56);
    cairo_set_line_width(cr, 6);
    Source(cr, {1, 1, 1}, 0.35);
    cairo_stroke(cr);
    // Stitches along both edges.
    const double dashes[] = {14, 10};
    // The dash pattern stays set on the context, so it is switched off again after the second row
    // of stitches; otherwise later strokes would be dashed too.
    cairo_set_dash(cr, dashes, 2, 0);
    cairo_set_line_width(cr, 3);
    Source(cr, Hex(0xffd6e6), 0.8);
    cairo_move_to(cr, 150, 58);
    cairo_curve_to(cr, 360, 33, w - 360, 33, w - 150, 58);
    cairo_stroke(cr);
    cairo_move_to(cr, 150, 138);
    cairo_curve_to(cr, w * 0.37, 113, w * 0.63, 113, w - 150, 138);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
}

// A chunky button face filling w x h: a darker lip below, a gradient face,
// a light inner edge and a gloss band.
void ChunkyButton(cairo_t* cr, double w, double h, Rgb light, Rgb mid, Rgb lip) {
    // The lip and the face have the same height but the lip sits lipDepth lower. At h = 150 the
    // face spans 6 to 128 and the lip 16 to 138, which leaves 10 pixels of lip showing below.
    const double r = (h - 20) / 2, lipDepth = 10;
    SoftFill(cr, 4, 0, 5, 0.45, {0, 0, 0.1}, [&](cairo_t* c) {
        RoundedRectPath(c, 8, 8 + lipDepth, w - 16, h - 20 - lipDepth, r);
    });
    RoundedRectPath(cr, 8, 6 + lipDepth, w - 16, h - 20 - lipDepth + 2, r);
    Source(cr, lip);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    Source(cr, Darker(lip, 0.5));
    cairo_stroke(cr);
    RoundedRectPath(cr, 8, 6, w - 16, h - 22 - lipDepth + 4, r);
    VerticalGradient(cr, 6, h - 20, {{0, light}, {0.55, mid}, {1, Darker(mid, 0.15)}});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    Source(cr, Darker(lip, 0.4), 0.85);
    cairo_stroke(cr);
    // The gloss is inset 28 at the sides and covers 38% of h - 30, which is 45.6 pixels on a 150
    // high button, fading almost to nothing at its lower edge.
    RoundedRectPath(cr, 28, 14, w - 56, (h - 30) * 0.38, r * 0.6);
    VerticalFade(cr, 14, 14 + (h - 30) * 0.38, {1, 1, 1}, {{0, 0.6}, {1, 0.05}});
    cairo_fill(cr);
}

// White glyphs with a dark outline and a soft shadow, drawn centred in a 128 square.
void Glyph(cairo_t* cr, const Painter& path, double line = 0) { WhiteGlyph(cr, path, line, {kInk}); }

// Paints plate and cross together, so the table uses it directly and not through Round. The cross
// is made of open lines with no area to fill, hence the line width of 14 passed to Glyph.
void CloseButton(cairo_t* cr) {
    RoundButton(cr, 128, Hex(0xff9a8a), Hex(0xe8332c), Hex(0x8a1010));
    Glyph(
        cr,
        [](cairo_t* c) {
            cairo_move_to(c, 44, 42);
            cairo_line_to(c, 84, 82);
            cairo_move_to(c, 84, 42);
            cairo_line_to(c, 44, 82);
        },
        14);
}

// The arms run from 36 to 92 both ways, which centres the plus exactly on 64, 64.
void PlusGlyph(cairo_t* cr) {
    Glyph(
        cr,
        [](cairo_t* c) {
            cairo_move_to(c, 64, 36);
            cairo_line_to(c, 64, 92);
            cairo_move_to(c, 36, 64);
            cairo_line_to(c, 92, 64);
        },
        16);
}

// The two bars span 38 to 56 and 72 to 90, so they mirror each other about x = 64.
void PauseGlyph(cairo_t* cr) {
    Glyph(cr, [](cairo_t* c) {
        RoundedRectPath(c, 38, 30, 18, 64, 6);
        RoundedRectPath(c, 72, 30, 18, 64, 6);
    });
}

void PlayGlyph(cairo_t* cr) {
    Glyph(cr, [](cairo_t* c) {
        PolygonPath(c, {{44, 28}, {98, 62}, {44, 96}});
    });
}

// Used both on a plate and as a bare icon. It needs two Glyph calls because the ring is a stroked
// line and the arrow head a closed shape.
void RetryGlyph(cairo_t* cr) {
    Glyph(
        cr,
        [](cairo_t* c) {
            // Angles grow clockwise on screen because y points down. The arc sweeps 1.8 pi, or 324
            // degrees, and leaves a 36 degree gap at the top, between about x 59 and x 78.
            cairo_new_sub_path(c);
            cairo_arc(c, 64, 64, 30, -M_PI * 0.35, M_PI * 1.45);
        },
        13);
    Glyph(cr, [](cairo_t* c) {
        // The head sits on the arc's starting end, near 78, 37, and covers it. If the start angle
        // or the radius changes, these points must move too.
        PolygonPath(c, {{80, 22}, {106, 40}, {76, 52}});
    });
}

// One outline draws the whole house: the door is a notch from 56 to 72 cut up from the base line,
// so no separate hole is needed.
void HomeGlyph(cairo_t* cr) {
    Glyph(cr, [](cairo_t* c) {
        PolygonPath(c, {{64, 22}, {108, 62}, {94, 62}, {94, 102}, {72, 102}, {72, 78}, {56, 78}, {56, 102}, {34, 102},
                        {34, 62}, {20, 62}});
    });
}

void GearGlyph(cairo_t* cr) {
    Glyph(cr, [](cairo_t* c) {
        const int teeth = 8;
        cairo_new_sub_path(c);
        for (int i = 0; i < teeth * 2; ++i) {
            // Each of the 16 steps covers 22.5 degrees centred on i * pi / 8. Even steps use
            // radius 44 for a tooth and odd ones 34 for a gap; cairo joins each arc to the last
            // with a straight line, which forms the sides of the teeth.
            double a0 = (i - 0.5) * M_PI / teeth, a1 = (i + 0.5) * M_PI / teeth;
            double r = (i % 2) ? 34 : 44;
            cairo_arc(c, 64, 64, r, a0, a1);
        }
        cairo_close_path(c);
        cairo_new_sub_path(c);
        // The hub circle is traced the opposite way to the rim, so under cairo's default winding
        // rule it stays an open hole. A plain cairo_arc here would fill it in.
        cairo_arc_negative(c, 64, 64, 15, 2 * M_PI, 0);
        cairo_close_path(c);
    });
}

// Each stem ends at the height of its head's centre, 92 on the left and 82 on the right, and the
// slanted beam overlaps both stem tops so that the parts read as one shape.
void NoteGlyph(cairo_t* cr) {
    Glyph(cr, [](cairo_t* c) {
        EllipsePath(c, 44, 92, 16, 12);
        EllipsePath(c, 88, 82, 16, 12);
        cairo_rectangle(c, 52, 30, 9, 62);
        cairo_rectangle(c, 96, 20, 9, 62);
        PolygonPath(c, {{52, 30}, {105, 18}, {105, 34}, {52, 46}});
    });
}

void SpeakerGlyph(cairo_t* cr) {
    Glyph(cr, [](cairo_t* c) {
        PolygonPath(c, {{22, 50}, {44, 50}, {70, 26}, {70, 102}, {44, 78}, {22, 78}});
    });
    Glyph(
        cr,
        [](cairo_t* c) {
            // Starting a new sub-path before each arc keeps cairo from drawing a line from the end
            // of the first wave to the start of the second. Both waves are centred on the cone's
            // mouth at x = 70.
            cairo_new_sub_path(c);
            cairo_arc(c, 70, 64, 22, -0.8, 0.8);
            cairo_new_sub_path(c);
            cairo_arc(c, 70, 64, 38, -0.85, 0.85);
        },
        7);
}

// The body ends at x = 82 and the lens begins at 86, so a narrow gap separates the two.
void VideoGlyph(cairo_t* cr) {
    Glyph(cr, [](cairo_t* c) {
        RoundedRectPath(c, 16, 38, 66, 52, 10);
        PolygonPath(c, {{86, 56}, {112, 40}, {112, 88}, {86, 72}});
    });
}

// The links are drawn first so that the three discs cover their ends; that is why the line ends at
// y 36 and 92 need not match the disc centres at 34 and 94 exactly.
void ShareGlyph(cairo_t* cr) {
    Glyph(
        cr,
        [](cairo_t* c) {
            cairo_move_to(c, 40, 64);
            cairo_line_to(c, 88, 36);
            cairo_move_to(c, 40, 64);
            cairo_line_to(c, 88, 92);
        },
        8);
    Glyph(cr, [](cairo_t* c) {
        CirclePath(c, 40, 64, 16);
        CirclePath(c, 88, 34, 16);
        CirclePath(c, 88, 94, 16);
    });
}

// The red "off" mark laid over a switch.
void OffMark(cairo_t* cr) {
    // Ring and bar are both laid down in dark 20 wide before either is repeated in red 12 wide,
    // which leaves a 4 pixel dark edge on each side. Finishing the ring first would let the bar's
    // dark edge cut across its red.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    CirclePath(cr, 64, 64, 46);
    cairo_set_line_width(cr, 20);
    Source(cr, kInk, 0.85);
    cairo_stroke(cr);
    // The bar's ends lie about 45 from the centre, so they meet the ring of radius 46. Width and
    // source still hold from the ring's stroke.
    cairo_move_to(cr, 32, 96);
    cairo_line_to(cr, 96, 32);
    cairo_stroke(cr);
    CirclePath(cr, 64, 64, 46);
    cairo_set_line_width(cr, 12);
    Source(cr, Hex(0xff3b30));
    cairo_stroke(cr);
    cairo_move_to(cr, 32, 96);
    cairo_line_to(cr, 96, 32);
    cairo_stroke(cr);
}

void HeartIcon(cairo_t* cr) {
    SoftFill(cr, 3, 0, 4, 0.5, {0, 0, 0.1}, [](cairo_t* c) { HeartPath(c, 64, 66, 52); });
    HeartPath(cr, 64, 64, 52);
    // The inner circle is shifted up and to the left of the outer one, so the brightest spot sits
    // off centre, near the white highlight added at the end.
    cairo_pattern_t* p = cairo_pattern_create_radial(46, 40, 4, 64, 64, 64);
    Stop(p, 0, Hex(0xff9aa8));
    Stop(p, 0.45, Hex(0xf0243e));
    Stop(p, 1, Hex(0x8a0620));
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_set_line_width(cr, 4);
    Source(cr, Hex(0x5a0414));
    cairo_stroke(cr);
    EllipsePath(cr, 44, 42, 14, 9);
    Source(cr, {1, 1, 1}, 0.6);
    cairo_fill(cr);
}

void GemIcon(cairo_t* cr) {
    // A cut gem: a table on top, a crown and a pavilion meeting at a point.
    const double top = 30, girdle = 54, bottom = 110, l = 14, r = 114, tl = 40, tr = 88;
    // Shared by the shadow and the final ink line, so the two cannot drift apart.
    auto outline = [&](cairo_t* c) {
        PolygonPath(c, {{tl, top}, {tr, top}, {r, girdle}, {64, bottom}, {l, girdle}});
    };
    SoftFill(cr, 3, 0, 4, 0.5, {0, 0, 0.1}, outline);
    struct Facet {
        std::vector<std::pair<double, double>> p;
        Rgb c;
    };
    const Rgb a = Hex(0x9ff6ff), b = Hex(0x2fc4f0), d = Hex(0x0b6fb8), e = Hex(0x0a4a8a);
    // The six facets tile the outline exactly: the crown is split at x 48 and 80 along the girdle
    // and the three lower facets meet at 64, 110. Moving a shared corner means changing it in each
    // facet that uses it.
    const Facet facets[] = {
        {{{tl, top}, {tr, top}, {80, girdle}, {48, girdle}}, a},
        {{{l, girdle}, {tl, top}, {48, girdle}}, b},
        {{{tr, top}, {r, girdle}, {80, girdle}}, Lighter(b, 0.3)},
        {{{l, girdle}, {48, girdle}, {64, bottom}}, d},
        {{{48, girdle}, {80, girdle}, {64, bottom}}, b},
        {{{80, girdle}, {r, girdle}, {64, bottom}}, e},
    };
    for (const Facet& f : facets) {
        // The first point is read without a check, so every facet needs at least one.
        cairo_move_to(cr, f.p[0].first, f.p[0].second);
        for (size_t i = 1; i < f.p.size(); ++i) cairo_line_to(cr, f.p[i].first, f.p[i].second);
        cairo_close_path(cr);
        Source(cr, f.c);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.5);
        Source(cr, Hex(0xe8ffff), 0.6);
        cairo_stroke(cr);
    }
    // Drawn after the facets so that the thick ink covers their pale edge lines along the rim.
    outline(cr);
    cairo_set_line_width(cr, 4);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Source(cr, Hex(0x06284a));
    cairo_stroke(cr);
    StarPath(cr, 50, 38, 9, 2.2, 4, 0);
    Source(cr, {1, 1, 1}, 0.95);
    cairo_fill(cr);
}

// Both states use the same centre and size, so one picture can replace the other without a jump.
// Only the lit star gets a halo, which reaches 112 against the star's 104.
void BigStar(cairo_t* cr, bool lit) {
    if (lit) {
        SoftFill(cr, 10, 0, 0, 0.8, Hex(0xffe27a), [](cairo_t* c) { StarPath(c, 128, 134, 112, 56, 5, 0); });
        FacetedStar(cr, 128, 134, 104, kStarDark, kStarLight, kStarInk);
    } else {
        FacetedStar(cr, 128, 134, 104, Hex(0x9a8f80), Hex(0xd8d0c4), Hex(0x6a6050));
    }
}

// A soft golden burst of light with rays, for behind the win stars.
void Glow(cairo_t* cr) {
    const double c = 256;
    cairo_save(cr);
    cairo_translate(cr, c, c);
    for (int i = 0; i < 16; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, i * M_PI / 8);
        // Each ray is about 12 degrees wide at a spacing of 22.5, so the gaps are nearly as wide
        // as the rays. cairo_restore undoes the rotation but keeps the path, so all 16 gather into
        // one path and share a single fill.
        PolygonPath(cr, {{0, 0}, {-26, -250}, {26, -250}});
        cairo_restore(cr);
    }
    cairo_pattern_t* rays = cairo_pattern_create_radial(0, 0, 20, 0, 0, 250);
    Stop(rays, 0, Hex(0xfff6c0), 0.75);
    // Opacity reaches zero at 250, the length of the rays, so they fade out with no hard end.
    Stop(rays, 1, Hex(0xffd040), 0);
    cairo_set_source(cr, rays);
    cairo_fill(cr);
    cairo_pattern_destroy(rays);
    cairo_restore(cr);
    CirclePath(cr, c, c, 250);
    Radial(cr, c, c, 250, {{0, {Hex(0xffffff), 0.9}}, {0.3, {Hex(0xffe890), 0.55}}, {1, {Hex(0xffc030), 0}}});
    cairo_fill(cr);
}

// A twinkle that sweeps across a star: a long soft streak with a bright core.
void Glare(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 64, 64);
    cairo_rotate(cr, -M_PI / 4);
    // Squashes the circle into an ellipse of 60 by about 13, tilted to run from lower left to
    // upper right.
    cairo_scale(cr, 1, 0.22);
    CirclePath(cr, 0, 0, 60);
    cairo_restore(cr);
    // Set after the restore, so the gradient stays round while the path keeps its squashed shape.
    // The light therefore fades out along the streak and only from 0.95 to about 0.74 across its
    // narrow side.
    Radial(cr, 64, 64, 60, {{0, {Hex(0xffffff), 0.95}}, {1, {Hex(0xffffff), 0}}});
    cairo_fill(cr);
    StarPath(cr, 64, 64, 26, 4, 4, 0);
    Source(cr, {1, 1, 1}, 0.95);
    cairo_fill(cr);
}

void Candy(cairo_t* cr) {
    // A wrapped sweet: two twisted wrapper ends and a striped round middle.
    auto end = [&](double dir) {
        cairo_move_to(cr, 128 + dir * 52, 128);
        cairo_line_to(cr, 128 + dir * 118, 82);
        cairo_curve_to(cr, 128 + dir * 100, 110, 128 + dir * 100, 146, 128 + dir * 118, 174);
        cairo_close_path(cr);
        VerticalGradient(cr, 80, 176, {{0, Hex(0xffd0ec)}, {1, Hex(0xd0408a)}});
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 4);
        Source(cr, Hex(0x6a1040));
        cairo_stroke(cr);
    };
    SoftFill(cr, 5, 0, 6, 0.45, {0, 0, 0.1}, [](cairo_t* c) { CirclePath(c, 128, 130, 62); });
    end(-1);
    end(1);
    CirclePath(cr, 128, 128, 60);
    cairo_pattern_t* p = cairo_pattern_create_radial(106, 104, 6, 128, 128, 64);
    Stop(p, 0, Hex(0xfff0f8));
    Stop(p, 0.5, Hex(0xff5aa8));
    Stop(p, 1, Hex(0x9a1050));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_save(cr);
    CirclePath(cr, 128, 128, 60);
    cairo_clip(cr);
    // The stripes are 14 wide and 34 apart, so i = 1 covers 27 to 41 from the centre before the
    // turn. They are longer than the sweet is wide, and the clip trims them to the circle.
    for (int i = -3; i <= 3; ++i) {
        cairo_save(cr);
        cairo_translate(cr, 128, 128);
        cairo_rotate(cr, 0.6);
        cairo_rectangle(cr, i * 34 - 7, -70, 14, 140);
        cairo_restore(cr);
    }
    Source(cr, {1, 1, 1}, 0.55);
    // Filling once after the loop gives every stripe the same opacity; the path outlives the inner
    // restores.
    cairo_fill(cr);
    cairo_restore(cr);
    CirclePath(cr, 128, 128, 60);
    cairo_set_line_width(cr, 4);
    Source(cr, Hex(0x6a1040));
    cairo_stroke(cr);
    EllipsePath(cr, 106, 100, 18, 10);
    Source(cr, {1, 1, 1}, 0.7);
    cairo_fill(cr);
}

// A cartoon hand with the index finger pointing up, for the tutorials.
void HandPath(cairo_t* cr) {
    // A single closed outline, used for the shadow and for the hand itself. The finger's tip is
    // near 99, 13 in the 200 x 220 picture.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 86, 24);
    cairo_curve_to(cr, 86, 10, 112, 10, 112, 24);
    cairo_line_to(cr, 112, 96);
    cairo_curve_to(cr, 120, 86, 142, 88, 142, 102);
    cairo_curve_to(cr, 150, 94, 170, 98, 168, 114);
    cairo_curve_to(cr, 178, 108, 194, 116, 190, 132);
    cairo_line_to(cr, 184, 170);
    cairo_curve_to(cr, 178, 200, 150, 212, 120, 210);
    cairo_line_to(cr, 96, 208);
    cairo_curve_to(cr, 76, 206, 66, 194, 58, 180);
    cairo_line_to(cr, 34, 140);
    cairo_curve_to(cr, 26, 126, 44, 112, 58, 124);
    cairo_line_to(cr, 86, 148);
    cairo_close_path(cr);
}

void Hand(cairo_t* cr) {
    SoftFill(cr, 4, 3, 6, 0.5, {0, 0, 0.1}, [](cairo_t* c) { HandPath(c); });
    HandPath(cr);
    VerticalGradient(cr, 10, 212, {{0, Hex(0xffffff)}, {1, Hex(0xdfe4f2)}});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Source(cr, kInk);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Two short creases that continue the dips between the folded fingers, gathered into one path
    // and stroked together.
    for (double x : {142.0, 168.0}) {
        cairo_move_to(cr, x, 104);
        cairo_line_to(cr, x, 128);
    }
    cairo_stroke(cr);
}

void Spinner(cairo_t* cr) {
    for (int i = 0; i < 12; ++i) {
        // Subtracting a quarter turn puts the first dot at the top, and the rest follow clockwise.
        // Dots grow from radius 6 to 15.9 and from 0.25 to 0.965 opaque; the largest reaches about
        // 72 from the centre, inside the picture's 80.
        double a = i * M_PI / 6 - M_PI / 2;
        CirclePath(cr, 80 + 56 * std::cos(a), 80 + 56 * std::sin(a), 6 + i * 0.9);
        Source(cr, {1, 1, 1}, 0.25 + 0.065 * i);
        cairo_fill(cr);
    }
}

// The continue offer's sign hanging from two ropes.
void Sign(cairo_t* cr) {
    const double w = 780, h = 330;
    cairo_set_line_width(cr, 10);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (double x : {150.0, w - 150}) {
        cairo_move_to(cr, x, 0);
        // The ropes run down to 110 although the board starts at 90, so the board, painted
        // afterwards, hides their ends.
        cairo_line_to(cr, x, 110);
        Source(cr, Hex(0x5a3a1a));
        cairo_stroke(cr);
        const double dashes[] = {6, 10};
        // A thin dashed line over the thick one gives the twisted look. Dash and width are put
        // back at the end of the pass so that the second rope starts like the first.
        cairo_set_dash(cr, dashes, 2, 0);
        cairo_set_line_width(cr, 4);
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, 110);
        Source(cr, Hex(0xc8a060));
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
        cairo_set_line_width(cr, 10);
    }
    SoftFill(cr, 8, 0, 8, 0.5, {0, 0, 0.1}, [&](cairo_t* c) { RoundedRectPath(c, 20, 90, w - 40, h - 110, 40); });
    RoundedRectPath(cr, 20, 90, w - 40, h - 110, 40);
    VerticalGradient(cr, 90, h - 20, {{0, Hex(0xffb347)}, {0.5, Hex(0xf07a1a)}, {1, Hex(0xb04a08)}});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 6);
    Source(cr, Hex(0x5a2204));
    cairo_stroke(cr);
    RoundedRectPath(cr, 38, 106, w - 76, h - 142, 28);
    cairo_set_line_width(cr, 3);
    Source(cr, Hex(0xffe0a0), 0.8);
    cairo_stroke(cr);
    RoundedRectPath(cr, 60, 112, w - 120, 50, 22);
    Source(cr, {1, 1, 1}, 0.25);
    cairo_fill(cr);
    for (double x : {150.0, w - 150}) GoldStud(cr, x, 112, 12);
}

// The counters' dark pill (lives, gems) on the map.
void CounterPill(cairo_t* cr) {
    // The corner radius is half the height of 88, which makes both ends full half circles.
    RoundedRectPath(cr, 4, 6, 352, 88, 44);
    VerticalGradient(cr, 6, 94, {{0, Hex(0x2a2f7a)}, {1, Hex(0x161a4a)}}, 0.92);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    Source(cr, kGoldLight, 0.8);
    cairo_stroke(cr);
}

// --- the aiming slide show: seven moments of one shot --------------------

void DrawPicture(cairo_t* cr, const std::string& name, double cx, double cy, double size, double alpha = 1) {
    // img refers into held, so held has to stay in scope until the pixels have been copied. An
    // empty image is skipped without a word, leaving that piece out of the slide.
    const auto held = Shared(name);
    const Image& img = *held;
    if (img.Empty()) return;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, img.width, img.height);
    cairo_surface_flush(s);
    auto* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < img.height; ++y) {
        // The stride is in bytes and may be wider than the pixels need, so it is added to the byte
        // pointer before the cast.
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < img.width; ++x) {
            uint32_t p = img.At(x, y), a = p >> 24;
            // Cairo's ARGB32 wants colours already multiplied by alpha, while the image holds them
            // plain. Adding 127 rounds to the nearest value: 200 at alpha 128 gives 25727 / 255 =
            // 100, and at alpha 255 a colour is unchanged.
            auto pre = [a](uint32_t c) { return (c * a + 127) / 255; };
            row[x] = (a << 24) | (pre((p >> 16) & 255) << 16) | (pre((p >> 8) & 255) << 8) | pre(p & 255);
        }
    }
    // Cairo must be told that the pixels were written directly, or it may go on using what it held
    // before.
    cairo_surface_mark_dirty(s);
    cairo_save(cr);
    cairo_translate(cr, cx - size / 2, cy - size / 2);
    // Width and height are scaled separately to size, so a picture that is not square is
    // stretched: the 200 x 220 hand drawn at 130 is scaled by 0.65 across and 0.59 down.
    cairo_scale(cr, size / img.width, size / img.height);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
    cairo_surface_destroy(s);
}

// A bubble's centre and the ending of its picture's name, so "RED" selects "ball_RED". The colour
// points at a string literal and owns nothing.
struct SlideBall {
    double x, y;
    const char* colour;
};

// One moment: the small field, the catapult, and whatever the moment adds.
void Slide(cairo_t* cr, int moment) {
    const double w = 600, h = 560, b = 62;  // bubble size
    RoundedRectPath(cr, 0, 0, w, h, 36);
    VerticalGradient(cr, 0, h, {{0, Hex(0x2c4aa0)}, {1, Hex(0x10204e)}});
    cairo_fill(cr);
    // The field: three rows, a red pair waiting at the right for the shot.
    std::vector<SlideBall> field;
    const char* row0[] = {"BLUE", "BLUE", "GREEN", "GREEN", "YELLOW", "YELLOW", "BLUE", "BLUE"};
    for (int i = 0; i < 8; ++i) field.push_back({80 + i * b, 60, row0[i]});
    const char* row1[] = {"GREEN", "YELLOW", "BLUE", "RED", "RED", "GREEN", "YELLOW"};
    // The second row is shifted by half a bubble, 31, and lies 0.87 of a bubble lower, close to
    // the height of a triangle of touching circles, so the rows nest. The reds land at x 297 and
    // 359.
    for (int i = 0; i < 7; ++i) field.push_back({111 + i * b, 60 + b * 0.87, row1[i]});
    // Hanging under the red pair: two bubbles that fall when the reds pop.
    std::vector<SlideBall> hanging = {{111 + 3.5 * b, 60 + 2 * b * 0.87, "BLUE"},
                                      {111 + 3.0 * b, 60 + 3 * b * 0.87, "GREEN"}};
    // Moments 0 to 2 show touching and aiming, 3 the flight, 4 the landing, 5 the burst and 6 the
    // fall. The reds disappear at the burst, but the hanging pair stays in place until moment 6.
    const bool popped = moment >= 5;
    for (auto& f : field) {
        bool red = std::string(f.colour) == "RED";
        if (red && popped) continue;
        DrawPicture(cr, std::string("ball_") + f.colour, f.x, f.y, b);
    }
    const double fall = moment == 6 ? 150 : 0;
    for (auto& f : hanging) DrawPicture(cr, std::string("ball_") + f.colour, f.x, f.y + fall, b, moment == 6 ? 0.7 : 1);
    // The catapult and its red bubble.
    const double cx = 300, cy = 470;
    DrawPicture(cr, "catapult", cx, cy + 20, 150);
    // The landing cell is at 266, about 168, half a bubble left of the first red and one row below
    // it, so the shot touches the pair.
    const double landX = 111 + 2.5 * b, landY = 60 + 2 * b * 0.87;
    // The path: up-left to the wall, then up-right to the landing cell.
    const double wallX = 40, wallY = 300;
    // Moment 1 shows the path only as far as the wall, moments 2 and 3 with the bounce. The two
    // legs have nearly equal slopes, 0.54 and 0.58, so it looks like a reflection; keep them close
    // if a point moves.
    if (moment >= 1 && moment <= 3) {
        // Dashes of 2 with round caps 12 wide come out as dots about 14 long with gaps of 6.
        const double dashes[] = {2, 18};
        cairo_set_dash(cr, dashes, 2, 0);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 12);
        cairo_move_to(cr, cx, cy - 30);
        cairo_line_to(cr, wallX, wallY);
        if (moment >= 2) cairo_line_to(cr, landX, landY);
        Source(cr, {1, 1, 1}, 0.9);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
    }
    if (moment <= 2) {
        DrawPicture(cr, "ball_RED", cx, cy - 30, b);
    } else if (moment == 3) {
        // The ball is shown halfway along the second leg, at 153, about 234.
        DrawPicture(cr, "ball_RED", (wallX + landX) / 2, (wallY + landY) / 2, b);
    } else if (moment == 4) {
        DrawPicture(cr, "ball_RED", landX, landY, b);
    }
    if (moment == 5) {
        for (double x : {landX, 111 + 3 * b, 111 + 4 * b}) {
            // The exact comparison works because x is a copy of landX. The other two bursts use
            // the second row's height, where the reds were.
            double y = x == landX ? landY : 60 + b * 0.87;
            DrawPicture(cr, "explosion_ring", x, y, b * 1.6);
            DrawPicture(cr, "spark", x, y, b * 1.2);
        }
    }
    if (moment >= 5) DrawPicture(cr, "ball_GREEN", cx, cy - 30, b);
    // The finger: on the field below the bubbles, dragging, letting go.
    if (moment <= 2) {
        // The hand shifts left and slightly down after moment 0 to show the drag; the touch ring
        // appears only at the start.
        const double hx = moment == 0 ? 300 : 170, hy = moment == 0 ? 330 : 360;
        DrawPicture(cr, "hand", hx + 30, hy + 60, 130);
        if (moment == 0) {
            CirclePath(cr, hx, hy, 26);
            cairo_set_line_width(cr, 6);
            Source(cr, {1, 1, 1}, 0.8);
            cairo_stroke(cr);
        }
    }
}

std::vector<Recipe> Slides() {
    std::vector<Recipe> out;
    // i is captured by value because the painter runs after the loop has ended. The number in the
    // name is the moment, 0 to 6.
    for (int i = 0; i < 7; ++i) out.push_back({"slide_aim_" + std::to_string(i), 600, 560, [i](cairo_t* cr) { Slide(cr, i); }});
    return out;
}

// Copies the size into the painter, which may run long after this call. The size must match the
// width and height in the table entry, as the panel fills exactly what it is given.
Painter Panel(double w, double h) {
    return [w, h](cairo_t* cr) { BigPanel(cr, w, h); };
}

// The size is fixed at 440 x 150, so each table entry using it has to state the same.
Painter Button(Rgb light, Rgb mid, Rgb lip) {
    return [=](cairo_t* cr) { ChunkyButton(cr, 440, 150, light, mid, lip); };
}

// Puts a glyph on a 128 plate; a null glyph leaves the plate plain. The glyph is painted second so
// that it lies on top.
Painter Round(Rgb light, Rgb mid, Rgb lip, void (*glyph)(cairo_t*)) {
    return [=](cairo_t* cr) {
        RoundButton(cr, 128, light, mid, lip);
        if (glyph) glyph(cr);
    };
}

}  // namespace

std::vector<Recipe> ScreenRecipes() {
    // Each colour family holds the light, middle and lip shades, in the order Button and Round
    // expect them.
    const Rgb gL = Hex(0xc8ff7a), gM = Hex(0x4cc232), gD = Hex(0x237a1c);
    const Rgb oL = Hex(0xffd98a), oM = Hex(0xff8a1c), oD = Hex(0xa04a06);
    const Rgb bL = Hex(0x9ff0ff), bM = Hex(0x22a8e8), bD = Hex(0x10609a);
    const Rgb pL = Hex(0xe8b8ff), pM = Hex(0x9a4be0), pD = Hex(0x4a1a80);
    std::vector<Recipe> r = {
        {"panel_tall", 940, 1260, Panel(940, 1260)},
        {"panel_mid", 940, 1000, Panel(940, 1000)},
        {"panel_short", 900, 720, Panel(900, 720)},
        {"ribbon", 980, 220, Ribbon},
        {"button_green", 440, 150, Button(gL, gM, gD)},
        {"button_orange", 440, 150, Button(oL, oM, oD)},
        {"button_blue", 440, 150, Button(bL, bM, bD)},
        {"button_purple", 440, 150, Button(pL, pM, pD)},
        {"button_close", 128, 128, CloseButton},
        {"button_pause", 128, 128, Round(bL, bM, bD, PauseGlyph)},
        {"button_settings", 128, 128, Round(bL, bM, bD, GearGlyph)},
        {"button_music", 128, 128, Round(pL, pM, pD, NoteGlyph)},
        {"button_sound", 128, 128, Round(pL, pM, pD, SpeakerGlyph)},
        {"button_retry", 128, 128, Round(oL, oM, oD, RetryGlyph)},
        {"button_home", 128, 128, Round(bL, bM, bD, HomeGlyph)},
        {"button_plus", 128, 128, Round(gL, gM, gD, PlusGlyph)},
        {"icon_play", 128, 128, PlayGlyph},
        {"icon_video", 128, 128, VideoGlyph},
        {"icon_share", 128, 128, ShareGlyph},
        {"icon_retry", 128, 128, RetryGlyph},
        {"icon_off", 128, 128, OffMark},
        {"icon_heart", 128, 128, HeartIcon},
        {"icon_gem", 128, 128, GemIcon},
        {"star_big_on", 256, 256, [](cairo_t* cr) { BigStar(cr, true); }},
        {"star_big_off", 256, 256, [](cairo_t* cr) { BigStar(cr, false); }},
        {"glow", 512, 512, Glow},
        {"glare", 128, 128, Glare},
        {"candy", 256, 256, Candy},
        {"hand", 200, 220, Hand},
        {"spinner", 160, 160, Spinner},
        {"sign", 780, 330, Sign},
        {"counter_pill", 360, 100, CounterPill},
    };
    // The temporary vector lives until the loop ends, so its entries can be moved out instead of
    // copied. The slides follow the other entries, in the order of their moments.
    for (auto& s : Slides()) r.push_back(std::move(s));
    return r;
}

}  // namespace gp::art
