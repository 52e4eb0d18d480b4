// The game's own adverts: full-screen cards that show off its levels and
// features (pets to free, power-ups, the map of Sugarvale), the banner
// strip, the countdown disc and the close button; and the share page's
// gift.
#include <cmath>

#include "content/ArtPaint.h"
#include "content/ArtRecipes.h"

namespace gp::art {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Painters pick from this list by index, so its order is part of the artwork: `Banner`, for
// instance, takes entries 0, 2 and 3.
const Rgb kColours[] = {Hex(0x3d7bff), Hex(0x4cc232), Hex(0xff4f5e), Hex(0xffd23c), Hex(0xb45cff), Hex(0xff9a2e)};

// Fills the card twice: an opaque vertical gradient first, then a white glow centred at a fifth of
// the width and a tenth of the height, which fades out at a distance of `w`.
void Sky(cairo_t* cr, double w, double h, Rgb top, Rgb bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    Stop(p, 0, top);
    Stop(p, 1, bottom);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Soft light from the top left.
    cairo_pattern_t* glow = cairo_pattern_create_radial(w * 0.2, h * 0.1, 0, w * 0.2, h * 0.1, w);
    Stop(glow, 0, {1, 1, 1}, 0.35);
    Stop(glow, 1, {1, 1, 1}, 0);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
}

void Bubble(cairo_t* cr, double cx, double cy, double r, Rgb c) { ShadowedBubble(cr, cx, cy, r, c, 0.35); }

void Sparkle(cairo_t* cr, double cx, double cy, double s, double alpha) {
    // Four points with an inner radius of 0.28 of the outer one give a thin twinkle.
    StarPath(cr, cx, cy, s, s * 0.28, 4, 0);
    Source(cr, {1, 1, 0.9}, alpha);
    cairo_fill(cr);
}

// A hanging field of bubbles across the top of a card.
void Field(cairo_t* cr, double w, double top, int rows, double r, unsigned seed) {
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < 9; ++col) {
            // Odd rows shift by one radius and rows lie 1.74 radii apart, close to the square root
            // of 3, so the bubbles pack like a honeycomb. With r = 30 and w = 540, the ninth
            // bubble of an even row sits at 510 and is drawn; in an odd row it would sit at 540,
            // past the limit of 525, and is skipped.
            const double x = r + col * 2 * r + (row % 2 ? r : 0);
            if (x > w - r * 0.5) continue;
            // A fixed formula instead of a random generator, so a card looks the same each time it
            // is drawn. Seed 3 gives 93 % 6 = 3 for the first bubble, the fourth colour.
            const unsigned k = (seed * 31u + unsigned(row) * 7u + unsigned(col) * 13u) % 6u;
            Bubble(cr, x, top + row * r * 1.74, r * 0.96, kColours[k]);
        }
}

// "Free the pets": kittens in bubbles, one bursting free.
void CardPets(cairo_t* cr) {
    const double w = 540, h = 960;
    Sky(cr, w, h, Hex(0x6fd1ff), Hex(0x2d4fc4));
    Field(cr, w, 300, 3, 30, 3);
    // Each row is centre x, centre y and radius.
    const double pets[][3] = {{135, 560, 78}, {405, 540, 70}, {270, 700, 92}};
    for (auto& p : pets) {
        Bubble(cr, p[0], p[1], p[2], Hex(0xa8e6ff));
        KittenWithShadow(cr, p[0], p[1] + p[2] * 0.05, p[2] * 0.62);
        // The gloss goes on after the kitten, so that the kitten appears to sit inside the bubble.
        BubbleGloss(cr, p[0], p[1], p[2], 0.8);
    }
    for (int i = 0; i < 14; ++i)
        Sparkle(cr, 60 + std::fmod(i * 97.0, 420), 470 + std::fmod(i * 61.0, 360), 8 + (i % 4) * 4, 0.85);
}

// "Power-ups": the lamps glowing over a burst of colour.
void CardPowerups(cairo_t* cr) {
    const double w = 540, h = 960;
    Sky(cr, w, h, Hex(0xffb36b), Hex(0x9b2f8f));
    Field(cr, w, 300, 2, 30, 5);
    // A burst of rays from the centre.
    cairo_save(cr);
    cairo_translate(cr, 270, 610);
    for (int i = 0; i < 16; ++i) {
        cairo_move_to(cr, 0, 0);
        // The arc joins itself to the current point, the centre, so each ray is a closed wedge. A
        // ray spans pi / 16 and the next starts pi / 8 on, which leaves gaps as wide as the rays.
        // One fill after the loop paints them all at the same strength.
        cairo_arc(cr, 0, 0, 420, i * kPi / 8, i * kPi / 8 + kPi / 16);
        cairo_close_path(cr);
    }
    Source(cr, {1, 1, 0.8}, 0.18);
    cairo_fill(cr);
    cairo_restore(cr);
    const double lamps[][2] = {{150, 600}, {270, 560}, {390, 600}};
    for (int i = 0; i < 3; ++i) {
        // Picks entries 1, 3 and 5 for the three lamps.
        const Rgb c = kColours[i * 2 + 1];
        // The glow is drawn before the bubble and from a circle 8 pixels larger, so it shows
        // around the rim.
        SoftFill(cr, 22, 0, 0, 0.9, Lighter(c, 0.4), [&](cairo_t* k) { CirclePath(k, lamps[i][0], lamps[i][1], 64); });
        Bubble(cr, lamps[i][0], lamps[i][1], 56, c);
        Emblem(cr, c, [&](cairo_t* k) {
            StarPath(k, lamps[i][0], lamps[i][1], 28, 12, 5, -kPi / 2);
        });
    }
    for (int i = 0; i < 10; ++i) Sparkle(cr, 70 + std::fmod(i * 131.0, 400), 690 + std::fmod(i * 47.0, 120), 10, 0.9);
}

// "Hundreds of levels": the winding road of Sugarvale with its stars.
void CardMap(cairo_t* cr) {
    const double w = 540, h = 960;
    Sky(cr, w, h, Hex(0x9ff0a8), Hex(0x2e8f6a));
    // Hills.
    for (int i = 0; i < 3; ++i) {
        EllipsePath(cr, 90 + i * 200, 880 - i * 30, 260, 150);
        // Dividing by 2.0 keeps the fraction: the three hills mix at 0, 0.5 and 1.
        Source(cr, Mix(Hex(0x5fd07a), Hex(0x2a7a4e), i / 2.0), 0.9);
        cairo_fill(cr);
    }
    // The road.
    cairo_move_to(cr, 90, 900);
    cairo_curve_to(cr, 520, 820, 20, 640, 300, 560);
    cairo_curve_to(cr, 520, 500, 120, 360, 420, 300);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 34);
    Source(cr, Hex(0xfff0c8));
    // Keeps the path, so the narrow dashed centre line below follows exactly the same curve.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 6);
    Source(cr, Hex(0xd9b878));
    // A single dash length serves for both dash and gap. The round caps add 3 at each end, so 14
    // on and 14 off look like 20 and 8.
    double dash = 14;
    cairo_set_dash(cr, &dash, 1, 0);
    cairo_stroke(cr);
    // Without this reset the star outlines drawn below would be dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
    const double stops[][2] = {{120, 890}, {330, 790}, {190, 690}, {300, 560}, {330, 440}, {410, 310}};
    for (int i = 0; i < 6; ++i) {
        Bubble(cr, stops[i][0], stops[i][1], 30, kColours[i % 6]);
        // The first four stops carry three stars each, 26 apart and centred above the bubble; the
        // last two stops have none.
        for (int s = 0; s < 3 && i < 4; ++s) {
            StarPath(cr, stops[i][0] - 26 + s * 26, stops[i][1] - 42, 11, 5, 5, -kPi / 2);
            Source(cr, Hex(0xffd23c));
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, 1.5);
            Source(cr, Hex(0x9a6a00));
            cairo_stroke(cr);
        }
    }
}

void Banner(cairo_t* cr) {
    const double w = 1080, h = 150;
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    Stop(p, 0, Hex(0x2d3fb8));
    Stop(p, 1, Hex(0x7b3fc4));
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_rectangle(cr, 0, 0, w, 4);
    Source(cr, {1, 1, 1}, 0.5);
    cairo_fill(cr);
    Bubble(cr, 95, 78, 46, kColours[2]);
    KittenWithShadow(cr, 95, 82, 28);
    Bubble(cr, 175, 60, 26, kColours[0]);
    Bubble(cr, 985, 78, 44, kColours[3]);
    Emblem(cr, kColours[3], [](cairo_t* k) { StarPath(k, 985, 78, 24, 10, 5, -kPi / 2); });
}

// The shared base of the countdown disc and the close button, laid out for a 128-pixel square. The
// 5-pixel outline is centred on the edge, so the disc reaches 58.5 from its centre and leaves room
// for the shadow.
void Disc(cairo_t* cr, Rgb c) {
    SoftFill(cr, 4, 0, 3, 0.5, {0, 0, 0}, [](cairo_t* k) { CirclePath(k, 64, 64, 56); });
    CirclePath(cr, 64, 64, 56);
    Source(cr, c, 0.92);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 5);
    Source(cr, {1, 1, 1}, 0.9);
    cairo_stroke(cr);
}

void Timer(cairo_t* cr) { Disc(cr, Hex(0x1b1f4a)); }

void Close(cairo_t* cr) {
    Disc(cr, Hex(0xe8404f));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 12);
    Source(cr, {1, 1, 1});
    cairo_move_to(cr, 42, 42);
    cairo_line_to(cr, 86, 86);
    cairo_move_to(cr, 86, 42);
    cairo_line_to(cr, 42, 86);
    cairo_stroke(cr);
}

void Pill(cairo_t* cr) {
    // The corner radius is half the height, which makes the ends full half circles. With the
    // margin of 4 the shape fills the 520 x 110 picture.
    RoundedRectPath(cr, 4, 4, 512, 102, 51);
    Source(cr, {0, 0, 0.08}, 0.55);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    Source(cr, {1, 1, 1}, 0.6);
    cairo_stroke(cr);
}

// A gift box with a bow: what sharing the game earns.
void Gift(cairo_t* cr) {
    SoftFill(cr, 8, 0, 8, 0.4, {0, 0, 0.1}, [](cairo_t* k) { RoundedRectPath(k, 40, 110, 176, 130, 16); });
    RoundedRectPath(cr, 40, 110, 176, 130, 16);
    Source(cr, Hex(0xff4f7a));
    cairo_fill(cr);
    RoundedRectPath(cr, 28, 84, 200, 44, 12);
    Source(cr, Hex(0xff6f92));
    cairo_fill(cr);
    // The ribbon is centred on x = 128 and runs from the top of the lid at 84 to the bottom of the
    // box at 240.
    cairo_rectangle(cr, 112, 84, 32, 156);
    Source(cr, Hex(0xffd23c));
    cairo_fill(cr);
    for (int side : {-1, 1}) {
        // The loops are centred at 88 and 168 with a half width of 40, so they touch at 128, where
        // the knot drawn afterwards covers the join.
        EllipsePath(cr, 128 + side * 40, 66, 40, 24);
        cairo_set_line_width(cr, 14);
        Source(cr, Hex(0xffd23c));
        cairo_stroke(cr);
    }
    CirclePath(cr, 128, 78, 16);
    Source(cr, Hex(0xf0b000));
    cairo_fill(cr);
    for (int i = 0; i < 5; ++i) Sparkle(cr, 30 + i * 50, 30 + (i % 2) * 20, 9, 0.9);
}

}  // namespace

std::vector<Recipe> AdvertRecipes() {
    // The sizes here must agree with the coordinates inside the painters, which have their own
    // width and height written in and are not told the recipe's.
    return {
        {"ad_card_pets", 540, 960, CardPets},     {"ad_card_powerups", 540, 960, CardPowerups},
        {"ad_card_map", 540, 960, CardMap},       {"ad_banner", 1080, 150, Banner},
        {"ad_timer", 128, 128, Timer},            {"ad_close", 128, 128, Close},
        {"ad_skip", 520, 110, Pill},              {"share_gift", 256, 256, Gift},
    };
}

}  // namespace gp::art
