// The game's icon for the desktop's menus and launchers: a badge of the
// night sky over Sugarvale with a pet in its bubble and three bubbles of the
// game's colours around it, each with its symbol, so it reads at 48 pixels
// as well as at 512.
#include <cmath>

#include "content/Art.h"
#include "content/ArtPaint.h"
#include "content/ArtRecipes.h"

namespace gp::art {

namespace {
// Laid out on a 512-unit square.
constexpr double kSide = 512;

void SmallBubble(cairo_t* cr, double cx, double cy, double r, Rgb base, Rgb shade,
                 void (*symbol)(cairo_t*, double, double, double)) {
    SoftFill(cr, 10, 0, 8, 0.45, Hex(0x050a24), [&](cairo_t* c) { CirclePath(c, cx, cy, r); });
    BubbleBody(cr, cx, cy, r, base, shade);
    Emblem(cr, base, [&](cairo_t* c) { symbol(c, cx, cy, 0.48 * r); });
    BubbleGloss(cr, cx, cy, r);
}

}  // namespace

void PaintIcon(cairo_t* cr, int size) {
    cairo_save(cr);
    cairo_scale(cr, size / kSide, size / kSide);
    // The badge: deep blue with a lighter glow behind the pet and a gold rim.
    RoundedRectPath(cr, 20, 20, 472, 472, 104);
    VerticalGradient(cr, 20, 492, {{0, Hex(0x2c4bb8)}, {1, Hex(0x0c1448)}});
    cairo_fill_preserve(cr);
    cairo_pattern_t* glow = cairo_pattern_create_radial(256, 300, 20, 256, 300, 240);
    Stop(glow, 0, Hex(0x9fd8ff), 0.55);
    Stop(glow, 1, Hex(0x9fd8ff), 0);
    cairo_set_source(cr, glow);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(glow);
    cairo_set_line_width(cr, 14);
    Source(cr, Hex(0xffcf3a));
    cairo_stroke(cr);

    // A few stars in the sky.
    const double stars[][3] = {{96, 300, 9}, {420, 270, 7}, {340, 64, 6}, {160, 440, 6}, {440, 430, 8}};
    for (const auto& s : stars) {
        StarPath(cr, s[0], s[1], s[2] * 1.6, s[2] * 0.6, 4, 0);
        Source(cr, Hex(0xfff4c0), 0.9);
        cairo_fill(cr);
    }

    SmallBubble(cr, 132, 142, 78, Hex(0xdc1e3e), Hex(0x780a2a), HeartSymbol);
    SmallBubble(cr, 390, 134, 66, Hex(0xffde2a), Hex(0xc06a00), StarSymbol);

    // The pet in its bubble, the game's heart.
    const double cx = 262, cy = 322, r = 150;
    SoftFill(cr, 16, 0, 12, 0.5, Hex(0x050a24), [&](cairo_t* c) { CirclePath(c, cx, cy, r); });
    BubbleBody(cr, cx, cy, r, Hex(0x2b7fe3), Hex(0x0d2c88));
    KittenWithShadow(cr, cx, cy + 8, 0.62 * r);
    BubbleGloss(cr, cx, cy, r);

    SmallBubble(cr, 418, 392, 56, Hex(0x2b7fe3), Hex(0x0d2c88), DropSymbol);
    cairo_restore(cr);
}

}  // namespace gp::art
