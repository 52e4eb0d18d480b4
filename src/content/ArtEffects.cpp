// The pictures of the power-ups at work: the flame a fire bubble trails,
// the flames, leaves, droplets and splashes the effects are made of, the
// lightning of a light bubble and of the lamps, the blast flash, and the
// rainbow bubble of the colour booster. Pictures meant to be tinted by
// their effect are drawn white.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "content/ArtPaint.h"
#include "content/ArtRecipes.h"

namespace gp::art {
namespace {

// A flame tongue of half-width w rising from (cx, base) to height h above it.
void TonguePath(cairo_t* cr, double cx, double base, double w, double h, double lean = 0) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx + lean * w, base - h);
    cairo_curve_to(cr, cx + 0.35 * w + lean * w, base - 0.62 * h, cx + 1.05 * w, base - 0.42 * h, cx + w, base - 0.12 * h);
    cairo_curve_to(cr, cx + 0.95 * w, base + 0.12 * h, cx + 0.5 * w, base + 0.22 * h, cx, base + 0.22 * h);
    cairo_curve_to(cr, cx - 0.5 * w, base + 0.22 * h, cx - 0.95 * w, base + 0.12 * h, cx - w, base - 0.12 * h);
    cairo_curve_to(cr, cx - 1.05 * w, base - 0.42 * h, cx - 0.35 * w + lean * w, base - 0.62 * h, cx + lean * w,
                   base - h);
    cairo_close_path(cr);
}

void VerticalFill(cairo_t* cr, double y0, double y1, std::initializer_list<std::pair<double, Rgb>> stops,
                  double alpha = 1) {
    VerticalGradient(cr, y0, y1, stops, alpha);
    cairo_fill(cr);
}


// The flame a fire bubble carries: 96 x 224, the bubble's centre at the
// picture's centre, the flame licking up behind the bubble's top.
void FlameOverlay(cairo_t* cr) {
    const double cx = 48, base = 150;
    SoftFill(cr, 9, 0, 0, 0.8, Hex(0xff5a14), [&](cairo_t* c) { TonguePath(c, cx, base, 40, 140); });
    TonguePath(cr, cx, base, 36, 132, 0.12);
    VerticalFill(cr, base - 132, base + 20, {{0, Hex(0xff2a10)}, {0.45, Hex(0xff6a18)}, {1, Hex(0xffb02a)}});
    TonguePath(cr, cx + 3, base, 24, 98, -0.1);
    VerticalFill(cr, base - 98, base + 14, {{0, Hex(0xff8a1e)}, {0.6, Hex(0xffc83a)}, {1, Hex(0xfff09a)}});
    TonguePath(cr, cx, base + 4, 12, 58, 0.08);
    VerticalFill(cr, base - 54, base + 8, {{0, Hex(0xfff2b0)}, {1, Hex(0xffffff)}});
}

// A white flame for particles (tinted by the effect): 64 x 64.
void Flame(cairo_t* cr) {
    SoftFill(cr, 4, 0, 0, 0.8, {1, 1, 1}, [](cairo_t* c) { TonguePath(c, 32, 50, 18, 44); });
    TonguePath(cr, 32, 50, 15, 40);
    VerticalFill(cr, 10, 60, {{0, {1, 1, 1}}, {1, {1, 1, 1}}}, 0.85);
    TonguePath(cr, 32, 52, 8, 24);
    Source(cr, {1, 1, 1});
    cairo_fill(cr);
}

// One cell of a fire blast at its hottest: a ball of flame tongues, 128 x 128.
void FireBurst(cairo_t* cr) {
    const double c = 64;
    RadialFill(cr, c, c, 62, {{0, 0.9}, {0.35, 0.7}, {0.7, 0.25}, {1, 0}}, Hex(0xff7a20));
    for (int i = 0; i < 9; ++i) {
        const double a = i * 2 * M_PI / 9 + 0.2;
        cairo_save(cr);
        cairo_translate(cr, c, c);
        cairo_rotate(cr, a);
        TonguePath(cr, 0, -14, 13, 44, 0.15 * ((i % 3) - 1));
        VerticalFill(cr, -58, -6, {{0, Hex(0xff3a10)}, {0.5, Hex(0xff8a1e)}, {1, Hex(0xffd04a)}}, 0.95);
        cairo_restore(cr);
    }
    RadialFill(cr, c, c, 30, {{0, 1}, {0.5, 0.9}, {1, 0}}, Hex(0xfff4c0));
}

// A spray of stars and sparks for the triple blast, white: 128 x 128.
void StarBurst(cairo_t* cr) {
    const double c = 64;
    RadialFill(cr, c, c, 60, {{0, 0.8}, {0.4, 0.35}, {1, 0}});
    for (int i = 0; i < 3; ++i) {
        const double a = -M_PI / 2 + i * 2 * M_PI / 3;
        StarPath(cr, c + 30 * std::cos(a), c + 30 * std::sin(a), 20, 8, 5, a);
        Source(cr, {1, 1, 1}, 0.95);
        cairo_fill(cr);
    }
    StarPath(cr, c, c, 26, 10, 4, 0.4);
    Source(cr, {1, 1, 1});
    cairo_fill(cr);
}

// A climbing vine: a stem through the cell with two leaves, 128 x 128.
void LeafSprig(cairo_t* cr) {
    const Rgb dark = Hex(0x1f6a1c), mid = Hex(0x3fae2e), light = Hex(0xb6f36a), ink = Hex(0x0f3a0e);
    // The stem runs the full height so leaves in a column join up.
    cairo_move_to(cr, 64, 128);
    cairo_curve_to(cr, 52, 92, 76, 44, 64, 0);
    cairo_set_line_width(cr, 9);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    Source(cr, ink);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 5.5);
    Source(cr, Hex(0x4f9a2a));
    cairo_stroke(cr);
    auto leaf = [&](double x, double y, double len, double wid, double angle) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, angle);
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, len * 0.3, -wid, len * 0.8, -wid * 0.9, len, 0);
        cairo_curve_to(cr, len * 0.8, wid * 0.9, len * 0.3, wid, 0, 0);
        cairo_close_path(cr);
        cairo_set_line_width(cr, 2.6);
        Source(cr, ink);
        cairo_stroke_preserve(cr);
        VerticalGradient(cr, -wid, wid, {{0, light}, {0.55, mid}, {1, dark}});
        cairo_fill(cr);
        cairo_move_to(cr, 2, 0);
        cairo_line_to(cr, len * 0.85, 0);
        cairo_set_line_width(cr, 1.8);
        Source(cr, Hex(0xe8ffc0), 0.8);
        cairo_stroke(cr);
        cairo_restore(cr);
    };
    leaf(62, 86, 52, 17, M_PI + 0.45);
    leaf(66, 48, 54, 18, -0.5);
    leaf(63, 16, 30, 11, M_PI + 0.9);
}

// A white water drop for particles: 32 x 32.
void Droplet(cairo_t* cr) {
    DropPath(cr, 16, 17, 13);
    cairo_pattern_t* p = cairo_pattern_create_radial(12, 20, 1, 16, 17, 15);
    Stop(p, 0, {1, 1, 1}, 1);
    Stop(p, 1, {1, 1, 1}, 0.75);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A crown of water thrown up by the wave: 128 x 128.
void Splash(cairo_t* cr) {
    const Rgb deep = Hex(0x1f7fe0), foam = Hex(0xdff4ff);
    RadialFill(cr, 64, 80, 56, {{0, 0.55}, {0.6, 0.25}, {1, 0}}, Hex(0x7fd0ff));
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 10, 96);
    const double tips[][2] = {{22, 40}, {40, 62}, {52, 18}, {64, 58}, {78, 14}, {88, 60}, {104, 36}, {118, 96}};
    double px = 10, py = 96;
    for (auto& t : tips) {
        cairo_curve_to(cr, (px + t[0]) / 2, py, t[0] - 4, t[1] + 12, t[0], t[1]);
        px = t[0];
        py = t[1];
    }
    cairo_curve_to(cr, 110, 110, 18, 110, 10, 96);
    cairo_close_path(cr);
    cairo_set_line_width(cr, 3);
    Source(cr, Hex(0x0a4aa0), 0.8);
    cairo_stroke_preserve(cr);
    VerticalGradient(cr, 14, 110, {{0, foam}, {0.5, Hex(0x6cc4ff)}, {1, deep}});
    cairo_fill(cr);
    for (auto& d : {std::pair{30.0, 22.0}, std::pair{98.0, 20.0}, std::pair{64.0, 6.0}}) {
        CirclePath(cr, d.first, d.second, 5);
        Source(cr, foam);
        cairo_fill(cr);
    }
}

// A jagged bolt across the picture, white core in a blue glow: 512 x 64.
void BoltPath(cairo_t* cr, double w, double h, uint32_t seed) {
    cairo_move_to(cr, 0, h / 2);
    const int steps = 20;
    for (int i = 1; i <= steps; ++i) {
        const double x = w * i / steps;
        // Far-apart noise samples: a sharp zigzag, not a wave.
        const double y = i == steps ? h / 2 : h / 2 + (Noise(i * 5.1, i * 0.7, seed) - 0.5) * h * 1.2;
        cairo_line_to(cr, x, std::clamp(y, 8.0, h - 8));
    }
}

void Bolt(cairo_t* cr) {
    Blurred(cr, 10, 0, 0, 1, [](cairo_t* c) {
        BoltPath(c, 512, 64, 11);
        cairo_set_line_width(c, 26);
        Source(c, Hex(0x4aa8ff));
        cairo_stroke(c);
    });
    BoltPath(cr, 512, 64, 29);
    cairo_set_line_width(cr, 4);
    Source(cr, Hex(0xa8dcff), 0.85);
    cairo_stroke(cr);
    BoltPath(cr, 512, 64, 11);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 12);
    Source(cr, Hex(0xcfeaff));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 5);
    Source(cr, {1, 1, 1});
    cairo_stroke(cr);
}

// The flash of a fire or triple bubble going off: rays round a hot centre, white.
void Blast(cairo_t* cr) {
    const double c = 128;
    RadialFill(cr, c, c, 126, {{0, 1}, {0.2, 0.85}, {0.45, 0.3}, {1, 0}});
    for (int i = 0; i < 16; ++i) {
        const double a = i * M_PI / 8 + (i % 2) * 0.1;
        const double len = i % 2 ? 96 : 124;
        cairo_save(cr);
        cairo_translate(cr, c, c);
        cairo_rotate(cr, a);
        PolygonPath(cr, {{0, -9}, {len, 0}, {0, 9}});
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, len, 0);
        Stop(p, 0, {1, 1, 1}, 0.9);
        Stop(p, 1, {1, 1, 1}, 0);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        cairo_restore(cr);
    }
}

// The colour booster's bubble: matches every colour, so it wears them all.
void BallRainbow(cairo_t* cr) {
    const double c = 64, r = 62;
    const Rgb colours[] = {Hex(0xdc1e3e), Hex(0xff8a1a), Hex(0xf7d21e), Hex(0x3cc43a), Hex(0x1f8fe8), Hex(0x9a4bd6)};
    cairo_save(cr);
    CirclePath(cr, c, c, r);
    cairo_clip(cr);
    for (int i = 0; i < 6; ++i) {
        const double a0 = -M_PI / 2 + i * M_PI / 3, a1 = a0 + M_PI / 3;
        cairo_move_to(cr, c, c);
        // Swirled wedges: each edge bends as it leaves the centre.
        cairo_curve_to(cr, c + 30 * std::cos(a0 + 0.9), c + 30 * std::sin(a0 + 0.9), c + 60 * std::cos(a0 + 0.35),
                       c + 60 * std::sin(a0 + 0.35), c + 70 * std::cos(a0), c + 70 * std::sin(a0));
        cairo_arc(cr, c, c, 70, a0, a1);
        cairo_curve_to(cr, c + 60 * std::cos(a1 + 0.35), c + 60 * std::sin(a1 + 0.35), c + 30 * std::cos(a1 + 0.9),
                       c + 30 * std::sin(a1 + 0.9), c, c);
        cairo_close_path(cr);
        Source(cr, colours[i]);
        cairo_fill(cr);
    }
    // Shading over the wedges makes them a sphere.
    cairo_pattern_t* shade = cairo_pattern_create_radial(c - 20, c - 24, 6, c, c, r);
    Stop(shade, 0, {1, 1, 1}, 0.45);
    Stop(shade, 0.55, {1, 1, 1}, 0.0);
    Stop(shade, 0.85, {0, 0, 0}, 0.15);
    Stop(shade, 1, {0, 0, 0}, 0.45);
    cairo_set_source(cr, shade);
    cairo_paint(cr);
    cairo_pattern_destroy(shade);
    cairo_restore(cr);
    SoftFill(cr, 3, 0, 2, 0.5, Hex(0x40204a), [&](cairo_t* k) { StarPath(k, c, c + 2, 26, 11, 5, 0); });
    StarPath(cr, c, c, 26, 11, 5, 0);
    Source(cr, {1, 1, 1});
    cairo_fill(cr);
    CirclePath(cr, c, c, r - 1);
    cairo_set_line_width(cr, 2);
    Source(cr, Hex(0x3a1a50), 0.6);
    cairo_stroke(cr);
    BubbleGloss(cr, c, c, r);
}

}  // namespace

std::vector<Recipe> EffectRecipes() {
    return {
        {"flame_overlay", 96, 224, FlameOverlay},
        {"flame", 64, 64, Flame},
        {"fire_burst", 128, 128, FireBurst},
        {"star_burst", 128, 128, StarBurst},
        {"leaf", 128, 128, LeafSprig},
        {"droplet", 32, 32, Droplet},
        {"splash", 128, 128, Splash},
        {"bolt", 512, 64, Bolt},
        {"blast", 256, 256, Blast},
        {"ball_rainbow", 128, 128, BallRainbow},
    };
}

}  // namespace gp::art
