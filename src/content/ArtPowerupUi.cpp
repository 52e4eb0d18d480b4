// The screen pictures of the power-ups and boosters: the lamp (its back,
// the liquid that fills it, the glass over it, the red lamp's border and
// the stock badge) and the booster buttons (the extra-slot, colour and
// aim icons, the check mark and the gem).
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "content/ArtPaint.h"
#include "content/ArtRecipes.h"

namespace gp::art {
namespace {

constexpr double kLampC = 80, kLampR = 70;  // the lamp's bulb in its 160 x 160 picture

// The dark inside of the bulb, seen through the glass.
void LampBack(cairo_t* cr) {
    SoftFill(cr, 6, 0, 4, 0.6, Hex(0x060818), [](cairo_t* c) { CirclePath(c, kLampC, kLampC, kLampR + 2); });
    CirclePath(cr, kLampC, kLampC, kLampR);
    cairo_pattern_t* p = cairo_pattern_create_radial(kLampC, kLampC - 10, 8, kLampC, kLampC, kLampR);
    Stop(p, 0, Hex(0x3a3f74));
    Stop(p, 0.7, Hex(0x1c1f48));
    Stop(p, 1, Hex(0x0c0e28));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// The glowing liquid, white so the lamp tints it; a wavy surface at the
// top shows wherever the fill cuts it.
void LampLiquid(cairo_t* cr) {
    const double r = kLampR - 6;
    cairo_save(cr);
    CirclePath(cr, kLampC, kLampC, r);
    cairo_clip(cr);
    VerticalFade(cr, kLampC - r, kLampC + r, {1, 1, 1}, {{0, 0.95}, {0.6, 0.85}, {1, 0.7}});
    cairo_paint(cr);
    // Bubbles rising in the liquid.
    for (auto b : {std::array<double, 3>{60, 120, 6}, {98, 96, 4}, {74, 70, 5}, {104, 132, 3}}) {
        CirclePath(cr, b[0], b[1], b[2]);
        Source(cr, {1, 1, 1}, 0.9);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// The glass over the bulb: a rim, a cap and the window reflection; clear
// in the middle so the liquid and the icon show through.
void LampGlass(cairo_t* cr) {
    CirclePath(cr, kLampC, kLampC, kLampR - 2);
    cairo_set_line_width(cr, 8);
    cairo_pattern_t* rim = cairo_pattern_create_linear(kLampC - kLampR, kLampC - kLampR, kLampC + kLampR,
                                                       kLampC + kLampR);
    Stop(rim, 0, Hex(0xfff3b0));
    Stop(rim, 0.35, Hex(0xf7c53a));
    Stop(rim, 0.7, Hex(0xd08c16));
    Stop(rim, 1, Hex(0x7a4a08));
    cairo_set_source(cr, rim);
    cairo_stroke(cr);
    cairo_pattern_destroy(rim);
    for (double rr : {kLampR - 6.5, kLampR + 2}) {
        CirclePath(cr, kLampC, kLampC, rr);
        cairo_set_line_width(cr, 1.4);
        Source(cr, Hex(0x4a2a05), 0.7);
        cairo_stroke(cr);
    }
    BubbleGloss(cr, kLampC, kLampC, kLampR - 6, 0.8);
}

// The red lamp's border: a ring of little flames round the bulb.
void LampBorder(cairo_t* cr) {
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        cairo_save(cr);
        cairo_translate(cr, kLampC, kLampC);
        cairo_rotate(cr, a);
        cairo_move_to(cr, -9, -kLampR + 2);
        cairo_curve_to(cr, -8, -kLampR - 6, -2, -kLampR - 10, 0, -kLampR - 16);
        cairo_curve_to(cr, 2, -kLampR - 10, 8, -kLampR - 6, 9, -kLampR + 2);
        cairo_close_path(cr);
        VerticalGradient(cr, -kLampR - 16, -kLampR + 2, {{0, Hex(0xffe27a)}, {1, Hex(0xff4a14)}});
        cairo_fill(cr);
        cairo_restore(cr);
    }
    CirclePath(cr, kLampC, kLampC, kLampR + 1);
    cairo_set_line_width(cr, 4);
    Source(cr, Hex(0xff6a1a), 0.9);
    cairo_stroke(cr);
}

// A round badge for a count: 64 x 64.
void Badge(cairo_t* cr) {
    SoftFill(cr, 3, 0, 2, 0.5, Hex(0x10082a), [](cairo_t* c) { CirclePath(c, 32, 32, 28); });
    CirclePath(cr, 32, 32, 27);
    VerticalGradient(cr, 5, 59, {{0, Hex(0xff7aa8)}, {1, Hex(0xc8165a)}});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    Source(cr, {1, 1, 1}, 0.95);
    cairo_stroke(cr);
}

// The round plate every booster button sits on: 160 x 160.
void BoostPlate(cairo_t* cr) {
    SoftFill(cr, 6, 0, 5, 0.6, Hex(0x060818), [](cairo_t* c) { CirclePath(c, 80, 80, 72); });
    CirclePath(cr, 80, 80, 70);
    VerticalGradient(cr, 10, 150, {{0, Hex(0x7e6cf0)}, {1, Hex(0x3a2aa0)}});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 6);
    Source(cr, Hex(0xfff0c0));
    cairo_stroke(cr);
    BubbleGloss(cr, 80, 80, 64, 0.6);
}

void MiniBall(cairo_t* cr, double cx, double cy, double r, Rgb c) {
    BubbleBody(cr, cx, cy, r, c);
    BubbleGloss(cr, cx, cy, r, 0.8);
}

// Extra slot: three bubbles queued, the last one new, with a plus: 128 x 128.
void BoostExtra(cairo_t* cr) {
    MiniBall(cr, 34, 80, 22, Hex(0x1f8fe8));
    MiniBall(cr, 64, 66, 22, Hex(0x3cc43a));
    MiniBall(cr, 94, 52, 22, Hex(0xdc1e3e));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (auto [w, c] : {std::pair{14.0, Hex(0x2a1060)}, std::pair{8.0, Hex(0xffe27a)}}) {
        cairo_move_to(cr, 94, 92);
        cairo_line_to(cr, 94, 120);
        cairo_move_to(cr, 80, 106);
        cairo_line_to(cr, 108, 106);
        cairo_set_line_width(cr, w);
        Source(cr, c);
        cairo_stroke(cr);
    }
}

// Aim: a long dotted line ending in a target: 128 x 128.
void BoostAim(cairo_t* cr) {
    for (int i = 0; i < 6; ++i) {
        const double t = i / 5.0;
        CirclePath(cr, 18 + t * 70, 112 - t * 70, 5 + 2 * t);
        Source(cr, Hex(0xfff3b0));
        cairo_fill(cr);
    }
    for (auto [r, c] : {std::pair{30.0, Hex(0xdc1e3e)}, std::pair{21.0, Hex(0xffffff)}, std::pair{12.0, Hex(0xdc1e3e)}}) {
        CirclePath(cr, 94, 36, r);
        Source(cr, c);
        cairo_fill(cr);
    }
    CirclePath(cr, 94, 36, 30);
    cairo_set_line_width(cr, 3);
    Source(cr, Hex(0x5a0a1a));
    cairo_stroke(cr);
}

// A green tick in a white ring: 96 x 96.
void CheckMark(cairo_t* cr) {
    SoftFill(cr, 3, 0, 2, 0.5, Hex(0x06200a), [](cairo_t* c) { CirclePath(c, 48, 48, 42); });
    CirclePath(cr, 48, 48, 40);
    VerticalGradient(cr, 8, 88, {{0, Hex(0x7ae25a)}, {1, Hex(0x1f9a2a)}});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 5);
    Source(cr, {1, 1, 1});
    cairo_stroke(cr);
    cairo_move_to(cr, 27, 50);
    cairo_line_to(cr, 42, 65);
    cairo_line_to(cr, 70, 33);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 10);
    Source(cr, {1, 1, 1});
    cairo_stroke(cr);
}

// A cut gem for prices: 96 x 96.
void BoostGem(cairo_t* cr) {
    const double pts[][2] = {{48, 88}, {10, 40}, {26, 16}, {70, 16}, {86, 40}};
    cairo_new_sub_path(cr);
    for (auto& q : pts) cairo_line_to(cr, q[0], q[1]);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(10, 16, 86, 88);
    Stop(p, 0, Hex(0x9ff4ff));
    Stop(p, 0.5, Hex(0x2ab0f0));
    Stop(p, 1, Hex(0x0a4ab0));
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_set_line_width(cr, 3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Source(cr, Hex(0x06286a));
    cairo_stroke(cr);
    // Facets.
    cairo_move_to(cr, 10, 40);
    cairo_line_to(cr, 86, 40);
    cairo_move_to(cr, 26, 16);
    cairo_line_to(cr, 38, 40);
    cairo_line_to(cr, 48, 88);
    cairo_line_to(cr, 58, 40);
    cairo_line_to(cr, 70, 16);
    cairo_set_line_width(cr, 1.6);
    Source(cr, {1, 1, 1}, 0.7);
    cairo_stroke(cr);
    StarPath(cr, 30, 26, 7, 2, 4, 0);
    Source(cr, {1, 1, 1});
    cairo_fill(cr);
}

}  // namespace

std::vector<Recipe> PowerupUiRecipes() {
    return {
        {"lamp_back", 160, 160, LampBack},     {"lamp_liquid", 160, 160, LampLiquid},
        {"lamp_glass", 160, 160, LampGlass},   {"lamp_border", 160, 160, LampBorder},
        {"lamp_badge", 64, 64, Badge},         {"boost_plate", 160, 160, BoostPlate},
        {"boost_extra", 128, 128, BoostExtra}, {"boost_aim", 128, 128, BoostAim},
        {"boost_check", 96, 96, CheckMark},    {"boost_gem", 96, 96, BoostGem},
    };
}

}  // namespace gp::art
