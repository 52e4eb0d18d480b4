// The pictures around the levels: the splash and the main menu's
// backdrops, the game's title, Pellina and the king of Sugarvale as the
// story and the rating page show them, the story's speech boxes and the
// menu's icons.
#include <cmath>
#include <string>

#include "content/ArtPaint.h"
#include "content/ArtRecipes.h"
#include "platform/TextCache.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

namespace gp::art {

namespace {

// Draws still pictures with cairo and hands them out through ShellRecipes, a table that pairs a
// name and a pixel size with a painting function. Each painter works in the fixed coordinates of
// its own picture and goes from back to front, so the order of its calls is the layering. They
// share only the cairo context they are given, whose path, source, line style, dash and clip carry
// over from one step to the next until changed, consumed or restored. Logo also needs glyph
// outlines, which BoldFont turns into cairo paths; with no usable font it paints its ornaments and
// stops. The button icons first call RoundButton for the disc and then draw their sign on it.
constexpr double kPi = 3.14159265358979323846;
const Rgb kInk = Hex(0x2a1d5a);
const Rgb kGold = Hex(0xffc93c), kGoldLight = Hex(0xfff0a0), kGoldDark = Hex(0xc07a10);
// Used by position: the menu's candy, the title and the crown pick colours by index, and the title
// wraps at 6. Reordering recolours them, and a change of length must go with the `% 6` in Logo and
// KingPortrait.
const Rgb kBubbles[] = {Hex(0x3d7bff), Hex(0x4cc232), Hex(0xff4f5e), Hex(0xffd23c), Hex(0xb45cff), Hex(0xff9a2e)};

void Bubble(cairo_t* cr, double cx, double cy, double r, Rgb c) { ShadowedBubble(cr, cx, cy, r, c, 0.3); }

// A clear soap bubble: a thin rainbow rim and a window of light.
void SoapBubble(cairo_t* cr, double cx, double cy, double r, double alpha) {
    // Nearly clear up to 80% of the radius, then quickly brighter to the edge, so the backdrop
    // shows through the middle and only the rim stands out. The inner circle sits up and to the
    // left, on the same side as the window of light.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.3, r * 0.1, cx, cy, r);
    Stop(p, 0, {1, 1, 1}, 0.04 * alpha);
    Stop(p, 0.8, Hex(0xbfe8ff), 0.12 * alpha);
    Stop(p, 0.93, Hex(0xffc8f0), 0.45 * alpha);
    Stop(p, 1, Hex(0xffffff), 0.7 * alpha);
    CirclePath(cr, cx, cy, r);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to its source, so dropping ours does not take the
    // pattern away from it; without this call each bubble would leak one.
    cairo_pattern_destroy(p);
    EllipsePath(cr, cx - r * 0.38, cy - r * 0.42, r * 0.22, r * 0.12);
    Source(cr, {1, 1, 1}, 0.7 * alpha);
    cairo_fill(cr);
}

void Sparkle(cairo_t* cr, double cx, double cy, double s, double alpha) {
    StarPath(cr, cx, cy, s, s * 0.25, 4, 0);
    Source(cr, {1, 1, 0.92}, alpha);
    cairo_fill(cr);
}

// A rolling band of hills across the picture, filled from `y` down.
void Hills(cairo_t* cr, double w, double h, double y, double amp, double phase, Rgb top, Rgb bottom) {
    cairo_move_to(cr, 0, h);
    // With the two sines the ridge stays within 1.35 * amp of `y`; for y = 930 and amp = 28 that
    // is about 892 to 968. The step of 6 divides the width of 540 evenly, so the last sample lands
    // exactly on the right edge before the path drops to the corner.
    for (int x = 0; x <= int(w); x += 6)
        cairo_line_to(cr, x, y + amp * std::sin(x * 0.011 + phase) + amp * 0.35 * std::sin(x * 0.029 + phase * 2.3));
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    VerticalGradient(cr, y - amp, h, {{0, top}, {1, bottom}});
    cairo_fill(cr);
}

void Cloud(cairo_t* cr, double x, double y, double r, double alpha) {
    // Four overlapping puffs, alternately smaller and full size, the full ones set lower. For r =
    // 34 the centres lie at about x - 34, x - 9.5, x + 15 and x + 39. They are gathered into one
    // path and filled once, so a translucent cloud shows no darker patches where puffs overlap.
    for (int i = 0; i < 4; ++i) CirclePath(cr, x + i * r * 0.72 - r, y + (i % 2) * r * 0.22, r * (0.78 + 0.22 * (i % 2)));
    Source(cr, {1, 1, 1}, alpha);
    cairo_fill(cr);
}

// ---- backdrops ----------------------------------------------------------------------------------------

// Twilight over Sugarvale, the sky full of glowing bubbles.
void SplashBack(cairo_t* cr) {
    // Must agree with the size given for this picture in ShellRecipes.
    const double w = 540, h = 1170;
    cairo_rectangle(cr, 0, 0, w, h);
    VerticalGradient(cr, 0, h, {{0, Hex(0x2b1b6e)}, {0.45, Hex(0x7a3fb8)}, {0.75, Hex(0xff7fb8)}, {1, Hex(0xffc7a0)}});
    cairo_fill(cr);
    RadialFill(cr, w * 0.5, h * 0.42, 420, {{0, 0.35}, {1, 0}}, Hex(0xffe0f4));
    uint32_t seed = 7;
    auto next = [&seed] {
        // A linear congruential step; the unsigned arithmetic wraps at 32 bits, which is well
        // defined. Dropping the low 8 bits leaves 24, and dividing by 2^24 gives a value from 0 up
        // to but not including 1. From seed 7 the first result is about 0.239. The fixed seed
        // restarts the same sequence on every call.
        seed = seed * 1664525u + 1013904223u;
        return double(seed >> 8) / double(1 << 24);
    };
    // Stars keep to the upper 60% of the sky, above y = 702, and are 2 to 7 in size.
    for (int i = 0; i < 70; ++i) Sparkle(cr, next() * w, next() * h * 0.6, 2 + 5 * next(), 0.3 + 0.6 * next());
    // Centres fall between y = 80 and about 957, lower than the first ridge, so these must be
    // painted before the hills, which then cover the low ones.
    for (int i = 0; i < 14; ++i) SoapBubble(cr, next() * w, 80 + next() * h * 0.75, 14 + 40 * next(), 0.6 + 0.4 * next());
    // Farthest band first: each one fills down to the bottom edge and would hide a nearer band
    // painted before it. The differing phases keep the three ridges from running in parallel.
    Hills(cr, w, h, 930, 28, 0.7, Hex(0xd65aa0), Hex(0x9a2f7a));
    Hills(cr, w, h, 1010, 34, 2.4, Hex(0x8a2f8a), Hex(0x4a1a5a));
    Hills(cr, w, h, 1090, 30, 4.1, Hex(0x4a1d6a), Hex(0x26103a));
}

// A tower of the king's castle: a candy-striped cone on a cream wall.
void Tower(cairo_t* cr, double x, double base, double width, double height, Rgb roof) {
    // `x` is the tower's middle and `base` the height of its foot; y grows downwards, so going up
    // means subtracting.
    cairo_rectangle(cr, x - width / 2, base - height, width, height);
    VerticalGradient(cr, base - height, base, {{0, Hex(0xfff4e0)}, {1, Hex(0xf0d2b8)}});
    cairo_fill(cr);
    cairo_rectangle(cr, x - width * 0.15, base - height * 0.62, width * 0.3, height * 0.22);
    Source(cr, Hex(0x5a3a8a));
    cairo_fill(cr);
    // The roof overhangs the wall by 0.12 of the width on each side and is 1.3 widths tall. A
    // tower 40 wide and 150 high on base 640 has its eaves at 490, its peak at 438 and the tip of
    // its flagpole at 416.
    const double top = base - height, peak = top - width * 1.3;
    PolygonPath(cr, {{x - width * 0.62, top}, {x, peak}, {x + width * 0.62, top}});
    Source(cr, roof);
    // Keeps the triangle as the current path, because the clip below is made from it.
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    // Slanted bands 0.14 of the width thick, one every 0.32, wider than the roof; the clip trims
    // them to it. Starting at -3 and ending at 5 carries them from below the eaves to above the
    // peak, so no part of the cone is left without stripes.
    for (int i = -3; i < 6; ++i) {
        const double y = top - i * width * 0.32;
        PolygonPath(cr, {{x - width, y}, {x + width, y - width * 0.5}, {x + width, y - width * 0.5 + width * 0.14},
                         {x - width, y + width * 0.14}});
    }
    Source(cr, {1, 1, 1}, 0.75);
    cairo_fill(cr);
    // Lifts the clip; otherwise the pennant, which stands above the roof, would be cut away.
    cairo_restore(cr);
    // A pennant on top.
    cairo_move_to(cr, x, peak);
    cairo_line_to(cr, x, peak - 22);
    cairo_set_line_width(cr, 2);
    Source(cr, kInk);
    cairo_stroke(cr);
    PolygonPath(cr, {{x, peak - 22}, {x + 16, peak - 17}, {x, peak - 12}});
    Source(cr, Hex(0xff4f8e));
    cairo_fill(cr);
}

// Sugarvale by day: pink sugar hills, the king's castle on its hill, a
// meadow in front and bubbles drifting up.
void MenuBack(cairo_t* cr) {
    const double w = 540, h = 1170;
    cairo_rectangle(cr, 0, 0, w, h);
    // The last two stops share a colour, so the sky stops changing at 62% of the height, about y =
    // 725.
    VerticalGradient(cr, 0, h, {{0, Hex(0x5fb4ff)}, {0.42, Hex(0xbfe6ff)}, {0.62, Hex(0xffe6f2)}, {1, Hex(0xffe6f2)}});
    cairo_fill(cr);
    RadialFill(cr, 430, 150, 200, {{0, 0.7}, {1, 0}}, Hex(0xfff6c0));
    CirclePath(cr, 430, 150, 46);
    Source(cr, Hex(0xfff3b0));
    cairo_fill(cr);
    Cloud(cr, 90, 200, 34, 0.9);
    Cloud(cr, 380, 300, 26, 0.8);
    Cloud(cr, 200, 110, 20, 0.7);
    Hills(cr, w, h, 640, 36, 0.3, Hex(0xffc2dc), Hex(0xf29ac2));
    // The castle on the far hill.
    const double base = 640;
    cairo_rectangle(cr, 170, base - 90, 200, 90);
    VerticalGradient(cr, base - 90, base, {{0, Hex(0xfff4e0)}, {1, Hex(0xf0d2b8)}});
    cairo_fill(cr);
    // Seven battlements 16 wide at a spacing of 29, from x = 172 to 362 on a wall that runs from
    // 170 to 370. They reach 2 pixels down into the wall so that no seam shows between them.
    for (int i = 0; i < 7; ++i) {
        cairo_rectangle(cr, 172 + i * 29, base - 102, 16, 14);
        Source(cr, Hex(0xfff4e0));
        cairo_fill(cr);
    }
    RoundedRectPath(cr, 248, base - 60, 44, 60, 20);
    Source(cr, Hex(0x8a4a2a));
    cairo_fill(cr);
    // The side towers are centred near the wall's two ends and cover its corners, so they come
    // after the wall.
    Tower(cr, 175, base, 40, 150, Hex(0xff6fa8));
    Tower(cr, 365, base, 40, 150, Hex(0x7f7bff));
    // Stands 60 higher than the others, with its foot at y = 580, exactly where the door's top
    // begins, so it does not cover the door painted earlier.
    Tower(cr, 270, base - 60, 54, 140, Hex(0xffb347));
    Hills(cr, w, h, 720, 40, 2.1, Hex(0xff9fc8), Hex(0xe0709e));
    // Candy along the ridge.
    for (auto [x, y, c] : {std::tuple{60.0, 742.0, 0}, {470.0, 730.0, 2}, {520.0, 760.0, 4}}) {
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x, y - 40);
        cairo_set_line_width(cr, 4);
        Source(cr, {1, 1, 1});
        cairo_stroke(cr);
        // The ball reaches down to y - 36 and so hides the top 4 pixels of the stick, which ends
        // at y - 40.
        CirclePath(cr, x, y - 52, 16);
        Source(cr, kBubbles[c]);
        cairo_fill(cr);
        // The fill has just emptied the path, so the arc starts fresh with no line leading to it.
        // Stopping at 4.5 radians, about 258 degrees, leaves the ring open.
        cairo_arc(cr, x, y - 52, 9, 0, 4.5);
        cairo_set_line_width(cr, 3);
        Source(cr, {1, 1, 1}, 0.8);
        cairo_stroke(cr);
    }
    Hills(cr, w, h, 860, 44, 4.0, Hex(0x9fdc74), Hex(0x5fae48));
    Hills(cr, w, h, 1000, 40, 5.3, Hex(0x6fc052), Hex(0x3a8a34));
    for (int i = 0; i < 26; ++i) {
        // Multiples of two unrelated steps, wrapped with fmod, scatter the flowers without a
        // random generator: x stays in 15 to 535 and y in 930 to 1140. For i = 6, 583.8 wraps to
        // 63.8 and 322.2 to 112.2, which puts the flower at about (79, 1042).
        const double x = 15 + std::fmod(i * 97.3, 520), y = 930 + std::fmod(i * 53.7, 210);
        for (int k = 0; k < 5; ++k) {
            // 1.2566 is a fifth of a full turn in radians, so five petals close the ring.
            CirclePath(cr, x + 4.5 * std::cos(k * 1.2566), y + 4.5 * std::sin(k * 1.2566), 3.2);
            // Every third flower, starting with the first, is pink and the others are white.
            Source(cr, i % 3 ? Hex(0xffffff) : Hex(0xff9fc8));
            cairo_fill(cr);
        }
        // The petals leave a gap of radius 1.3 in the middle; this disc is drawn last to cover it.
        CirclePath(cr, x, y, 2.4);
        Source(cr, Hex(0xffd23c));
        cairo_fill(cr);
    }
    uint32_t seed = 11;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return double(seed >> 8) / double(1 << 24);
    };
    // Painted last, so the bubbles float in front of the castle and the hills. Their centres lie
    // between y = 250 and 850.
    for (int i = 0; i < 9; ++i) SoapBubble(cr, next() * w, 250 + next() * 600, 10 + 26 * next(), 0.8);
}

// ---- the title ----------------------------------------------------------------------------------------

// The game's bold face as outlines, read with FreeType from the font the
// text of the game uses (cairo's own font lookup keeps fontconfig's shared
// state for the life of the process).
class BoldFont final {
public:
    BoldFont() {
        if (FT_Init_FreeType(&library_) != 0) {
            // The destructor tests both handles, so a failed start must leave null here; `face_`
            // is already null, and ok() then reports false.
            library_ = nullptr;
            return;
        }
        const std::string& file = TextCache::FontFile(true);
        // The empty name is tested first, so FreeType is not asked to open it. A failed open also
        // ends with a null face, the one state that ok() and Load check.
        if (file.empty() || FT_New_Face(library_, file.c_str(), 0, &face_) != 0) face_ = nullptr;
    }
    ~BoldFont() {
        // The face goes before the library: FT_Done_FreeType destroys the faces that belong to it,
        // and the handle would then be stale.
        if (face_) FT_Done_Face(face_);
        if (library_) FT_Done_FreeType(library_);
    }
    // A copy would hold the same two handles and release them a second time.
    BoldFont(const BoldFont&) = delete;
    BoldFont& operator=(const BoldFont&) = delete;
    bool ok() const { return face_ != nullptr; }

    // How far the pen moves after `c` at `px` pixels.
    double Advance(char c, double px) { return Load(c, px) ? double(face_->glyph->advance.x) / 64 : 0; }
    // Adds the outline of `c` to the path, its origin on the baseline at (0, 0).
    void Path(cairo_t* cr, char c, double px) {
        // A glyph that cannot be loaded adds nothing to the path, just as Advance gives 0 for it.
        if (!Load(c, px)) return;
        Pen pen{cr, 0, 0};
        // Zeroed so that FreeType's `shift` and `delta` are 0 and the points arrive unchanged in
        // 1/64 pixels. The callbacks are plain function pointers and cannot capture, so their
        // state travels through `user`; returning 0 tells FreeType to carry on.
        FT_Outline_Funcs funcs{};
        funcs.move_to = [](const FT_Vector* to, void* user) {
            auto* p = static_cast<Pen*>(user);
            p->Set(to);
            cairo_move_to(p->cr, p->x, p->y);
            return 0;
        };
        funcs.line_to = [](const FT_Vector* to, void* user) {
            auto* p = static_cast<Pen*>(user);
            p->Set(to);
            cairo_line_to(p->cr, p->x, p->y);
            return 0;
        };
        funcs.conic_to = [](const FT_Vector* control, const FT_Vector* to, void* user) {
            auto* p = static_cast<Pen*>(user);
            const double cx = double(control->x) / 64, cy = -double(control->y) / 64;
            // The start of the curve has to be saved before Set overwrites the pen with its end.
            const double x0 = p->x, y0 = p->y;
            p->Set(to);
            // Cairo has only cubic curves, so the quadratic one is raised by a degree: each new
            // control point lies two thirds of the way from an end to the old control point. With
            // start 0, control 3 and end 6 along one axis, they become 2 and 4.
            cairo_curve_to(p->cr, x0 + 2.0 / 3 * (cx - x0), y0 + 2.0 / 3 * (cy - y0), p->x + 2.0 / 3 * (cx - p->x),
                           p->y + 2.0 / 3 * (cy - p->y), p->x, p->y);
            return 0;
        };
        funcs.cubic_to = [](const FT_Vector* a, const FT_Vector* b, const FT_Vector* to, void* user) {
            auto* p = static_cast<Pen*>(user);
            // Only the end point is kept in the pen; the two control points are converted in place
            // below.
            p->Set(to);
            cairo_curve_to(p->cr, double(a->x) / 64, -double(a->y) / 64, double(b->x) / 64, -double(b->y) / 64, p->x,
                           p->y);
            return 0;
        };
        FT_Outline_Decompose(&face_->glyph->outline, &funcs, &pen);
        cairo_close_path(cr);
    }

private:
    struct Pen {
        cairo_t* cr;
        double x, y;
        void Set(const FT_Vector* v) {
            // FreeType gives 26.6 fixed point with y upwards, cairo wants pixels with y downwards:
            // (640, 320) becomes (10, -5).
            x = double(v->x) / 64;
            y = -double(v->y) / 64;
        }
    };
    bool Load(char c, double px) {
        // The face has a single glyph slot, so what Load leaves there lasts only until the next
        // Load, and callers read it at once. The size is set on every call because Logo measures
        // at 100 pixels and draws at another size; it is rounded to whole pixels.
        return face_ && FT_Set_Pixel_Sizes(face_, 0, FT_UInt(std::lround(px))) == 0 &&
               FT_Load_Char(face_, FT_ULong(static_cast<unsigned char>(c)), FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) == 0;
    }
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

void Logo(cairo_t* cr) {
    const double w = 900, h = 380;
    const std::string text = "Glimmerpop";
    BoldFont font;
    for (auto [x, y, r, c] : {std::tuple{60.0, 80.0, 30.0, 0}, {840.0, 70.0, 26.0, 4}, {790.0, 320.0, 20.0, 1},
                              {110.0, 330.0, 16.0, 3}, {450.0, 40.0, 14.0, 2}})
        Bubble(cr, x, y, r, kBubbles[c]);
    for (auto [x, y, s] : {std::tuple{170.0, 60.0, 16.0}, {720.0, 40.0, 12.0}, {880.0, 200.0, 10.0}, {30.0, 210.0, 12.0}})
        Sparkle(cr, x, y, s, 0.95);
    // The bubbles and sparkles are already painted at this point, so without a font the picture
    // still holds those.
    if (!font.ok()) return;
    double width = 0;
    for (char c : text) width += font.Advance(c, 100);
    // Scales the word measured at 100 pixels to span 800 of the 900, but never above size 200. A
    // measured width of 500 gives 160; a width of 380 would give about 210 and is held at 200.
    const double px = std::min(200.0, 100 * 800 / width);
    const double capHeight = 0.73 * px;
    // The letters ride a gentle arch, each its own bubble colour.
    const double x0 = (w - width * px / 100) / 2, baseline = h * 0.5 + capHeight / 2 + 10;
    auto letter = [&](cairo_t* c, size_t i, double x) {
        const double advance = font.Advance(text[i], px);
        // Where the letter's middle sits: -1 at the left edge of the picture, 0 at the centre, 1
        // at the right edge.
        const double mid = (x + advance / 2 - w / 2) / (w / 2);
        cairo_save(c);
        // Raises a letter by up to 34 at the centre and by less towards the edges, then tilts it
        // about its own origin on the baseline. At mid = 0.5 the lift is 25.5 and the tilt 0.06
        // radians clockwise.
        cairo_translate(c, x, baseline - 34 * (1 - mid * mid));
        cairo_rotate(c, mid * 0.12);
        font.Path(c, text[i], px);
        // Restoring undoes the shift and tilt but keeps the path, which is not part of cairo's
        // saved state. That is how the letters gather into one path, later stroked with an
        // untilted pen.
        cairo_restore(c);
        return advance;
    };
    // Lays out the whole name as one path without painting it. A plain stroke consumes the path,
    // so it is built anew for each layer.
    auto word = [&](cairo_t* c) {
        double x = x0;
        for (size_t i = 0; i < text.size(); ++i) x += letter(c, i, x);
    };
    Blurred(cr, 10, 0, 12, 0.55, [&](cairo_t* c) {
        word(c);
        // Stroking as well as filling makes the shadow about as wide as the rimmed word, not just
        // the bare letters.
        cairo_set_line_width(c, 22);
        Source(c, Hex(0x1a0a3a));
        cairo_stroke_preserve(c);
        cairo_fill(c);
    });
    // A thick dark rim, a white one inside it, then the coloured letters.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    word(cr);
    cairo_set_line_width(cr, 24);
    Source(cr, kInk);
    cairo_stroke(cr);
    word(cr);
    // A stroke is centred on the outline, so half of it lies outside: the dark one reaches 12
    // pixels out, this one 6. Wide before narrow is required, or the dark rim would bury the white
    // one.
    cairo_set_line_width(cr, 12);
    Source(cr, {1, 1, 1});
    cairo_stroke(cr);
    double x = x0;
    for (size_t i = 0; i < text.size(); ++i) {
        // The letter must be painted before the next one is added, or both would share a path and
        // a colour.
        x += letter(cr, i, x);
        const Rgb base = kBubbles[i % 6];
        // The gradient has the same heights for all letters; the extra 40 at the top leaves room
        // for the arch's lift of up to 34.
        VerticalGradient(cr, baseline - capHeight - 40, baseline + 10,
                         {{0, Lighter(base, 0.55)}, {0.55, base}, {1, Darker(base, 0.25)}});
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 5);
        Source(cr, Darker(base, 0.45));
        cairo_stroke(cr);
    }
    // Gloss on the upper half of the letters.
    cairo_save(cr);
    word(cr);
    // The clip keeps the white veil inside the letters, though the rectangle below spans the full
    // width.
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0, w, baseline - capHeight * 0.55);
    Source(cr, {1, 1, 1}, 0.3);
    cairo_fill(cr);
    cairo_restore(cr);
}

// ---- Pellina and the king -----------------------------------------------------------------------------

// Pellina from the waist up: the pink cat-ear hood and coat she wears on
// the map, her bubble wand held up.
void PellinaPortrait(cairo_t* cr) {
    // Half of the picture's 400 and the height of the head's centre; the face, hood and ears are
    // placed from these.
    const double cx = 200, hy = 215;
    const Rgb coat = Hex(0xff6fa8), coatDark = Hex(0xe0487f), skin = Hex(0xffe2cf), hair = Hex(0x7a3f1e);
    // Body and coat.
    cairo_move_to(cr, cx - 70, 330);
    cairo_curve_to(cr, cx - 150, 400, cx - 170, 480, cx - 160, 560);
    cairo_line_to(cr, cx + 160, 560);
    cairo_curve_to(cr, cx + 170, 480, cx + 150, 400, cx + 70, 330);
    cairo_close_path(cr);
    VerticalGradient(cr, 330, 560, {{0, coat}, {1, coatDark}});
    cairo_fill(cr);
    cairo_move_to(cr, cx, 345);
    cairo_line_to(cr, cx, 560);
    cairo_set_line_width(cr, 4);
    Source(cr, Darker(coatDark, 0.2), 0.6);
    cairo_stroke(cr);
    for (int i = 0; i < 3; ++i) {
        CirclePath(cr, cx + 18, 390 + i * 52, 9);
        Source(cr, {1, 1, 1}, 0.95);
        cairo_fill(cr);
    }
    // The collar.
    cairo_move_to(cr, cx - 80, 330);
    cairo_curve_to(cr, cx - 40, 372, cx + 40, 372, cx + 80, 330);
    cairo_set_line_width(cr, 16);
    // Stays in force for the rest of the portrait, so the arm, the wand and the smile get round
    // ends too.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Source(cr, Hex(0xfff0f6));
    cairo_stroke(cr);
    // The arm with the wand.
    cairo_move_to(cr, cx + 110, 420);
    cairo_curve_to(cr, cx + 150, 380, cx + 160, 330, cx + 150, 290);
    cairo_set_line_width(cr, 40);
    Source(cr, coat);
    cairo_stroke(cr);
    CirclePath(cr, cx + 148, 282, 20);
    Source(cr, skin);
    cairo_fill(cr);
    cairo_move_to(cr, cx + 150, 285);
    cairo_line_to(cr, cx + 176, 120);
    cairo_set_line_width(cr, 8);
    Source(cr, Hex(0xd9a64a));
    cairo_stroke(cr);
    // The ring's line runs through y = 124 at its lowest point and covers the end of the stick at
    // y = 120.
    CirclePath(cr, cx + 180, 96, 28);
    cairo_set_line_width(cr, 9);
    Source(cr, kGold);
    cairo_stroke(cr);
    SoapBubble(cr, cx + 172, 40, 34, 1);
    SoapBubble(cr, cx + 120, 70, 16, 0.9);
    // The hood's ears, the hood, the face.
    for (double side : {-1.0, 1.0}) {
        // `side` mirrors the shape about the middle. The ears come before the hood, whose circle
        // then covers their inner corners.
        PolygonPath(cr, {{cx + side * 60, hy - 90}, {cx + side * 125, hy - 165}, {cx + side * 130, hy - 50}});
        Source(cr, coat);
        cairo_fill(cr);
        PolygonPath(cr, {{cx + side * 78, hy - 88}, {cx + side * 116, hy - 135}, {cx + side * 116, hy - 68}});
        Source(cr, Hex(0xffd0e2));
        cairo_fill(cr);
    }
    CirclePath(cr, cx, hy, 128);
    cairo_pattern_t* hood = cairo_pattern_create_radial(cx - 30, hy - 40, 20, cx, hy, 135);
    Stop(hood, 0, Lighter(coat, 0.3));
    Stop(hood, 1, coatDark);
    cairo_set_source(cr, hood);
    cairo_fill(cr);
    cairo_pattern_destroy(hood);
    // Smaller than the hood and 12 lower, so about 42 pixels of hood show above the face and 18
    // below the chin.
    CirclePath(cr, cx, hy + 12, 98);
    cairo_pattern_t* face = cairo_pattern_create_radial(cx - 25, hy - 10, 10, cx, hy + 12, 100);
    Stop(face, 0, Lighter(skin, 0.4));
    Stop(face, 1, Hex(0xf6c8b0));
    cairo_set_source(cr, face);
    cairo_fill(cr);
    cairo_pattern_destroy(face);
    // Fringe.
    cairo_move_to(cr, cx - 96, hy - 4);
    // The fringe starts and ends 96 to either side at hy - 4, almost exactly on the edge of the
    // face there.
    cairo_curve_to(cr, cx - 80, hy - 90, cx + 80, hy - 96, cx + 96, hy - 4);
    cairo_curve_to(cr, cx + 56, hy - 42, cx + 20, hy - 26, cx + 2, hy - 52);
    cairo_curve_to(cr, cx - 24, hy - 26, cx - 60, hy - 44, cx - 96, hy - 4);
    cairo_close_path(cr);
    Source(cr, hair);
    cairo_fill(cr);
    // Eyes, cheeks, smile.
    for (double side : {-1.0, 1.0}) {
        EllipsePath(cr, cx + side * 38, hy + 22, 17, 23);
        Source(cr, Hex(0x2a1d3a));
        cairo_fill(cr);
        // The offset of -6 is not multiplied by `side`, so both eyes catch the light from the same
        // direction.
        CirclePath(cr, cx + side * 38 - 6, hy + 13, 7);
        Source(cr, {1, 1, 1});
        cairo_fill(cr);
        CirclePath(cr, cx + side * 38 + 5, hy + 30, 3.5);
        Source(cr, {1, 1, 1}, 0.8);
        cairo_fill(cr);
        EllipsePath(cr, cx + side * 64, hy + 58, 17, 10);
        Source(cr, Hex(0xff8fb0), 0.65);
        cairo_fill(cr);
    }
    // With y downwards, angles from 0 to pi pass through the bottom of the circle, which makes the
    // curve a smile.
    cairo_arc(cr, cx, hy + 56, 20, 0.25, kPi - 0.25);
    cairo_set_line_width(cr, 6);
    Source(cr, Hex(0xb0405a));
    cairo_stroke(cr);
}

// The king of Sugarvale: round and kind, with a snowy beard, a crown set
// with sweets and a candy-cane sceptre.
void KingPortrait(cairo_t* cr) {
    const double cx = 210, hy = 230;
    const Rgb robe = Hex(0x7b3fc8), robeDark = Hex(0x4e2290), skin = Hex(0xffd8c0);
    // The robe and its ermine.
    cairo_move_to(cr, cx - 100, 350);
    cairo_curve_to(cr, cx - 190, 400, cx - 200, 480, cx - 195, 560);
    cairo_line_to(cr, cx + 195, 560);
    cairo_curve_to(cr, cx + 200, 480, cx + 190, 400, cx + 100, 350);
    cairo_close_path(cr);
    VerticalGradient(cr, 350, 560, {{0, robe}, {1, robeDark}});
    cairo_fill(cr);
    cairo_move_to(cr, cx - 150, 372);
    cairo_curve_to(cr, cx - 60, 430, cx + 60, 430, cx + 150, 372);
    cairo_set_line_width(cr, 42);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Source(cr, Hex(0xfffaf2));
    cairo_stroke(cr);
    for (int i = 0; i < 7; ++i) {
        // `t` runs from -0.8 to 0.82, and the parabola lowers the middle spots by up to 30 so that
        // they follow the sag of the collar.
        const double t = -0.8 + i * 0.27;
        EllipsePath(cr, cx + t * 150, 398 + 30 * (1 - t * t), 4, 7);
        Source(cr, Hex(0x2a1d3a));
        cairo_fill(cr);
    }
    // The sceptre: a candy cane with a gumdrop.
    cairo_save(cr);
    cairo_move_to(cr, cx - 170, 560);
    cairo_line_to(cr, cx - 150, 250);
    // Begins at angle pi, the point (cx - 150, 250) where the shaft ended, so the hook joins it
    // without a corner.
    cairo_arc(cr, cx - 120, 250, 30, kPi, 2 * kPi);
    cairo_set_line_width(cr, 18);
    Source(cr, {1, 1, 1});
    cairo_stroke_preserve(cr);
    const double stripes[2] = {14, 14};
    cairo_set_dash(cr, stripes, 2, 0);
    Source(cr, Hex(0xff3d5e));
    cairo_stroke(cr);
    // Drops the dash pattern; without this the outlines of the moustache, eyes and crown would be
    // stroked with it too.
    cairo_restore(cr);
    CirclePath(cr, cx - 145, 430, 24);
    Source(cr, skin);
    cairo_fill(cr);
    // The face.
    CirclePath(cr, cx, hy, 110);
    cairo_pattern_t* face = cairo_pattern_create_radial(cx - 30, hy - 30, 10, cx, hy, 115);
    Stop(face, 0, Lighter(skin, 0.4));
    Stop(face, 1, Hex(0xf2b89a));
    cairo_set_source(cr, face);
    cairo_fill(cr);
    cairo_pattern_destroy(face);
    // Beard and moustache.
    cairo_move_to(cr, cx - 110, hy + 10);
    cairo_curve_to(cr, cx - 120, hy + 150, cx - 40, hy + 200, cx, hy + 205);
    cairo_curve_to(cr, cx + 40, hy + 200, cx + 120, hy + 150, cx + 110, hy + 10);
    cairo_curve_to(cr, cx + 70, hy + 70, cx - 70, hy + 70, cx - 110, hy + 10);
    cairo_close_path(cr);
    VerticalGradient(cr, hy, hy + 205, {{0, Hex(0xffffff)}, {1, Hex(0xdfe4f0)}});
    cairo_fill(cr);
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, cx, hy + 52);
        cairo_curve_to(cr, cx + side * 30, hy + 30, cx + side * 70, hy + 40, cx + side * 82, hy + 66);
        cairo_curve_to(cr, cx + side * 60, hy + 64, cx + side * 30, hy + 70, cx, hy + 66);
        cairo_close_path(cr);
        Source(cr, {1, 1, 1});
        // The path is kept for a thin grey edge, which sets the white moustache off from the white
        // beard.
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 2);
        Source(cr, Hex(0xc8d0e0));
        cairo_stroke(cr);
    }
    // After the moustache, so that the nose rests on its upper edge.
    EllipsePath(cr, cx, hy + 36, 20, 17);
    Source(cr, Hex(0xff8a80));
    cairo_fill(cr);
    // Kind eyes under bushy brows.
    for (double side : {-1.0, 1.0}) {
        // From just past pi to just short of two pi the arc passes through the top, so the eyes
        // are shut in a smile, the reverse of the arc used for Pellina's mouth.
        cairo_arc(cr, cx + side * 40, hy - 4, 14, kPi + 0.3, 2 * kPi - 0.3);
        cairo_set_line_width(cr, 7);
        Source(cr, Hex(0x2a1d3a));
        cairo_stroke(cr);
        EllipsePath(cr, cx + side * 42, hy - 34, 26, 10);
        Source(cr, {1, 1, 1});
        cairo_fill(cr);
        EllipsePath(cr, cx + side * 72, hy + 22, 16, 9);
        Source(cr, Hex(0xff8fb0), 0.6);
        cairo_fill(cr);
    }
    // The crown.
    const double top = hy - 95;
    cairo_move_to(cr, cx - 90, top + 20);
    for (int i = 0; i <= 4; ++i) {
        // Five tips 45 apart, the second and fourth 25 lower, with a notch halfway between
        // neighbours. With cx = 210 and top = 135 the tips are at x = 120, 165, 210, 255 and 300.
        // The last tip has no notch after it, hence the test below.
        cairo_line_to(cr, cx - 90 + i * 45, top - 60 + (i % 2 ? 25 : 0));
        if (i < 4) cairo_line_to(cr, cx - 90 + i * 45 + 22.5, top - 5);
    }
    cairo_line_to(cr, cx + 90, top + 20);
    cairo_close_path(cr);
    VerticalGradient(cr, top - 60, top + 20, {{0, kGoldLight}, {0.5, kGold}, {1, kGoldDark}});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    Source(cr, Hex(0x7a4a06));
    cairo_stroke(cr);
    // Repeats the formula for the tips above, so a change to the crown's shape must be made in
    // both places.
    for (int i = 0; i <= 4; ++i) Bubble(cr, cx - 90 + i * 45, top - 60 + (i % 2 ? 25 : 0), 11, kBubbles[size_t(i + 1) % 6]);
    Bubble(cr, cx, top + 2, 14, kBubbles[2]);
}

// A speech box with its tail towards the speaker below it, on the left or
// the right.
void SpeechBox(cairo_t* cr, bool tailLeft) {
    const double w = 700, h = 300, r = 54;
    // Only builds the path, on whichever context it is given, so that the shadow and the box share
    // one outline.
    auto shape = [&](cairo_t* c) {
        RoundedRectPath(c, 14, 12, w - 28, h - 80, r);
        // The tail stands 150 from its side and its tip leans 40 outwards: x = 110 on the left,
        // 590 on the right, at y = 290.
        const double tx = tailLeft ? 150 : w - 150, dir = tailLeft ? -1 : 1;
        PolygonPath(c, {{tx - 40, h - 72}, {tx + dir * 40, h - 10}, {tx + 40, h - 72}});
    };
    SoftFill(cr, 8, 0, 8, 0.35, {0, 0, 0.15}, shape);
    shape(cr);
    VerticalGradient(cr, 12, h, {{0, Hex(0xffffff)}, {1, Hex(0xf6efff)}});
    cairo_fill(cr);
    RoundedRectPath(cr, 14, 12, w - 28, h - 80, r);
    cairo_set_line_width(cr, 7);
    // The same pink as Pellina's coat for the left tail and the same purple as the king's robe for
    // the right one.
    Source(cr, tailLeft ? Hex(0xff6fa8) : Hex(0x7b3fc8));
    cairo_stroke(cr);
}

// ---- icons --------------------------------------------------------------------------------------------

void RoundButton(cairo_t* cr, Rgb base) {
    // The shadow's circle is centred 4 lower than the disc, so it shows beneath the button.
    SoftFill(cr, 4, 0, 5, 0.45, {0, 0, 0.15}, [](cairo_t* c) { CirclePath(c, 64, 66, 56); });
    CirclePath(cr, 64, 62, 56);
    cairo_pattern_t* p = cairo_pattern_create_radial(48, 42, 6, 64, 62, 60);
    Stop(p, 0, Lighter(base, 0.45));
    Stop(p, 1, Darker(base, 0.25));
    cairo_set_source(cr, p);
    // Keeps the circle for the white rim. The final stroke empties the path, so an icon's sign
    // starts from a clean one, but it has to set its own line width and source.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_set_line_width(cr, 5);
    Source(cr, {1, 1, 1}, 0.9);
    cairo_stroke(cr);
}

void Arrow(cairo_t* cr, bool left) {
    RoundButton(cr, Hex(0x3d7bff));
    // Mirrors the chevron about x = 64: pointing right its ends are at 50 and its tip at 80,
    // pointing left they are at 78 and 48.
    const double d = left ? -1 : 1;
    cairo_move_to(cr, 64 - d * 14, 36);
    cairo_line_to(cr, 64 + d * 16, 62);
    cairo_line_to(cr, 64 - d * 14, 88);
    cairo_set_line_width(cr, 14);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Source(cr, {1, 1, 1});
    cairo_stroke(cr);
}

void Trophy(cairo_t* cr) {
    RoundButton(cr, Hex(0xb45cff));
    cairo_move_to(cr, 40, 34);
    cairo_line_to(cr, 88, 34);
    cairo_curve_to(cr, 88, 70, 76, 80, 64, 80);
    cairo_curve_to(cr, 52, 80, 40, 70, 40, 34);
    cairo_close_path(cr);
    VerticalGradient(cr, 34, 80, {{0, kGoldLight}, {1, kGoldDark}});
    cairo_fill(cr);
    for (double side : {-1.0, 1.0}) {
        // cairo_arc runs towards growing angles, so each handle needs its own range: pi/2 to 3pi/2
        // gives the left half of a circle, -pi/2 to pi/2 the right half.
        cairo_arc(cr, 64 + side * 26, 48, 11, side < 0 ? kPi * 0.5 : -kPi * 0.5, side < 0 ? kPi * 1.5 : kPi * 0.5);
        cairo_set_line_width(cr, 5);
        Source(cr, kGold);
        cairo_stroke(cr);
    }
    cairo_rectangle(cr, 59, 80, 10, 10);
    cairo_rectangle(cr, 48, 90, 32, 8);
    Source(cr, kGoldDark);
    cairo_fill(cr);
    StarPath(cr, 64, 52, 11, 5, 5, -kPi / 2);
    Source(cr, {1, 1, 1}, 0.9);
    cairo_fill(cr);
}

void Door(cairo_t* cr) {
    RoundButton(cr, Hex(0xff4f5e));
    RoundedRectPath(cr, 38, 32, 34, 60, 5);
    Source(cr, {1, 1, 1});
    cairo_fill(cr);
    CirclePath(cr, 65, 63, 3.5);
    // The button's own red, so the knob looks like a hole through the white door.
    Source(cr, Hex(0xff4f5e));
    cairo_fill(cr);
    cairo_move_to(cr, 70, 62);
    cairo_line_to(cr, 94, 62);
    // Starts a second sub-path, so the shaft and the head are drawn by one stroke without a line
    // between them.
    cairo_move_to(cr, 84, 51);
    cairo_line_to(cr, 95, 62);
    cairo_line_to(cr, 84, 73);
    cairo_set_line_width(cr, 8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Source(cr, {1, 1, 1});
    cairo_stroke(cr);
}

void Shield(cairo_t* cr) {
    RoundButton(cr, Hex(0x4cc232));
    cairo_move_to(cr, 64, 30);
    cairo_curve_to(cr, 78, 38, 90, 38, 92, 38);
    // The left side repeats these points mirrored about x = 64 in reverse order, for example 92
    // with 36 and 82 with 46; an edit to one side has to be matched on the other.
    cairo_curve_to(cr, 92, 70, 82, 86, 64, 96);
    cairo_curve_to(cr, 46, 86, 36, 70, 36, 38);
    cairo_curve_to(cr, 38, 38, 50, 38, 64, 30);
    cairo_close_path(cr);
    Source(cr, {1, 1, 1});
    cairo_fill(cr);
    cairo_move_to(cr, 50, 62);
    cairo_line_to(cr, 60, 72);
    cairo_line_to(cr, 79, 50);
    cairo_set_line_width(cr, 8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Source(cr, Hex(0x3a9a2a));
    cairo_stroke(cr);
}

void ShareButton(cairo_t* cr) {
    RoundButton(cr, Hex(0x3fae3a));
    cairo_move_to(cr, 46, 62);
    cairo_line_to(cr, 82, 40);
    // Going back to the first point begins a separate line, so the two share an end without a
    // join. The discs come afterwards and cover the line ends.
    cairo_move_to(cr, 46, 62);
    cairo_line_to(cr, 82, 84);
    cairo_set_line_width(cr, 7);
    Source(cr, {1, 1, 1});
    cairo_stroke(cr);
    for (auto [x, y] : {std::pair{46.0, 62.0}, {82.0, 40.0}, {82.0, 84.0}}) {
        CirclePath(cr, x, y, 12);
        Source(cr, {1, 1, 1});
        cairo_fill(cr);
    }
}

void RateButton(cairo_t* cr) {
    RoundButton(cr, Hex(0xff9a2e));
    StarPath(cr, 64, 64, 34, 15, 5, -kPi / 2);
    // Spans 30 to 98, which is the star's centre of 64 plus and minus its size of 34, so it gets
    // the full range of gold.
    VerticalGradient(cr, 30, 98, {{0, kGoldLight}, {1, kGold}});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    Source(cr, {1, 1, 1});
    cairo_stroke(cr);
}

void Dot(cairo_t* cr) {
    CirclePath(cr, 20, 20, 16);
    Source(cr, {1, 1, 1});
    cairo_fill(cr);
}

}  // namespace

// Each row gives a name, a width, a height and the function that paints it. The painters have
// these sizes built into their coordinates, so changing a number here alone would crop the picture
// or leave empty space. A painter receives only the context, which is why the left and right
// variants are wrapped in small lambdas that fix the flag.
std::vector<Recipe> ShellRecipes() {
    return {
        {"splash_back", 540, 1170, SplashBack},
        {"menu_back", 540, 1170, MenuBack},
        {"logo", 900, 380, Logo},
        {"pellina_portrait", 400, 560, PellinaPortrait},
        {"king_portrait", 420, 560, KingPortrait},
        {"speech_left", 700, 300, [](cairo_t* cr) { SpeechBox(cr, true); }},
        {"speech_right", 700, 300, [](cairo_t* cr) { SpeechBox(cr, false); }},
        {"arrow_left", 128, 128, [](cairo_t* cr) { Arrow(cr, true); }},
        {"arrow_right", 128, 128, [](cairo_t* cr) { Arrow(cr, false); }},
        {"button_trophy", 128, 128, Trophy},
        {"button_exit", 128, 128, Door},
        {"button_privacy", 128, 128, Shield},
        {"button_share", 128, 128, ShareButton},
        {"button_rate", 128, 128, RateButton},
        {"page_dot", 40, 40, Dot},
    };
}

}  // namespace gp::art
