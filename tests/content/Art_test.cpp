/*
 * Checks the pictures that the art code draws by name, without comparing them to stored images. A
 * hand-kept table of names and sizes is set against the list the art code reports, and each
 * picture is then fetched and measured by its pixels. Further tests take the pictures of the ball
 * family and measure outline, body colour and symbol, so that two balls can be told apart by
 * colour and by shape. The last tests cover the conversion from a Cairo surface and the answer to
 * an unknown name. Pixels are read throughout as 0xAARRGGBB with colour not multiplied by alpha.
 */
#include "content/Art.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "platform/Log.h"

namespace gp {
namespace {

// These are the endings of picture names, so "ball_" plus "RED" must spell a real picture. The
// pair loops further down run to a fixed 6, so a change in the number of colours has to be made
// there too.
const char* const kColours[] = {"BLUE", "GREEN", "RED", "VIOLET", "YELLOW", "ORANGE"};

// Every picture the game asks for, with the size it is drawn at.
std::map<std::string, std::pair<int, int>> PromisedSizes() {
    // Keys are unique, so a name assigned twice silently keeps the later size.
    std::map<std::string, std::pair<int, int>> sizes;
    // Six colours times three prefixes give 18 names, from "ball_BLUE" to "shell2_ORANGE".
    for (const char* c : kColours)
        for (const char* prefix : {"ball_", "shell1_", "shell2_"}) sizes[std::string(prefix) + c] = {128, 128};
    for (const char* name : {"ball_random", "stone", "shell_clear", "shell_glass", "power_FIRE", "power_GROW",
                             "power_WATER", "power_TRIPLE", "wheel", "light", "cloud", "black_hole", "pet",
                             "parachute", "button_round", "swap_ring"})
        sizes[name] = {128, 128};
    sizes["pet_figure"] = {128, 160};
    sizes["shadow"] = {128, 32};
    for (const char* name : {"target_star", "star_on", "star_off"}) sizes[name] = {96, 96};
    sizes["shard"] = {24, 24};
    sizes["spark"] = {64, 64};
    sizes["dot"] = {24, 24};
    sizes["explosion_ring"] = {64, 64};
    sizes["background_game"] = {540, 960};
    sizes["background_testbed"] = {540, 960};
    sizes["button_wide"] = {400, 120};
    sizes["panel"] = {600, 400};
    sizes["bar_back"] = {600, 48};
    sizes["bar_fill"] = {600, 48};
    sizes["top_bar"] = {1080, 220};
    sizes["catapult"] = {200, 200};
    sizes["pot"] = {160, 120};
    sizes["wall"] = {32, 256};
    // The level screens.
    const std::pair<const char*, std::pair<int, int>> screens[] = {
        {"panel_tall", {940, 1260}},  {"panel_mid", {940, 1000}},     {"panel_short", {900, 720}},
        {"ribbon", {980, 220}},       {"glow", {512, 512}},           {"glare", {128, 128}},
        {"candy", {256, 256}},        {"hand", {200, 220}},           {"spinner", {160, 160}},
        {"sign", {780, 330}},         {"counter_pill", {360, 100}},   {"star_big_on", {256, 256}},
        {"star_big_off", {256, 256}},
    };
    for (auto& [name, size] : screens) sizes[name] = size;
    for (const char* name : {"button_green", "button_orange", "button_blue", "button_purple"}) sizes[name] = {440, 150};
    for (const char* name : {"button_close", "button_pause", "button_settings", "button_music", "button_sound",
                             "button_retry", "button_home", "icon_play", "icon_video", "icon_share", "icon_retry",
                             "icon_off", "icon_heart", "icon_gem", "button_plus"})
        sizes[name] = {128, 128};
    // The level map.
    const std::pair<const char*, std::pair<int, int>> map[] = {
        {"map_road", {128, 64}},         {"map_water", {128, 64}},       {"map_bridge", {170, 120}},
        {"map_tree", {130, 160}},        {"map_tree_apple", {130, 160}}, {"map_bush", {100, 70}},
        {"map_flowers_pink", {80, 50}},  {"map_flowers_white", {80, 50}}, {"map_rock", {70, 50}},
        {"map_house", {240, 230}},       {"map_sugar_hill", {260, 150}}, {"map_candycane", {60, 130}},
        {"map_lollipop", {90, 150}},     {"map_gumdrop", {60, 56}},      {"map_cupcake", {100, 100}},
        {"map_reeds", {70, 90}},         {"map_lilypad", {60, 40}},      {"map_willow", {160, 180}},
        {"map_pine", {110, 180}},        {"map_pine_small", {80, 120}},  {"map_glowshrooms", {80, 70}},
        {"map_firefly", {48, 48}},       {"map_lantern", {60, 110}},     {"map_cloud", {280, 130}},
        {"map_sign", {200, 150}},        {"map_level_open", {140, 140}}, {"map_level_locked", {140, 140}},
        {"map_lock", {70, 80}},          {"map_ring", {180, 180}},       {"map_halo", {220, 220}},
        {"pellina", {110, 160}},         {"pellina_step1", {110, 160}},  {"pellina_step2", {110, 160}},
    };
    for (auto& [name, size] : map) sizes[name] = size;
    // Ground and hem of a region share the width of 560; only their heights differ.
    for (const char* region : {"meadow", "sugar", "river", "night"}) {
        sizes[std::string("map_ground_") + region] = {560, 560};
        sizes[std::string("map_hem_") + region] = {560, 160};
    }
    for (int k = 0; k < 4; ++k) sizes["map_stars_" + std::to_string(k)] = {160, 64};
    // The numbers start at 0, so the names run from "slide_aim_0" to "slide_aim_6".
    for (int i = 0; i < 7; ++i) sizes["slide_aim_" + std::to_string(i)] = {600, 560};
    for (const char* name : {"ad_card_pets", "ad_card_powerups", "ad_card_map"}) sizes[name] = {540, 960};
    sizes["ad_banner"] = {1080, 150};
    sizes["ad_timer"] = {128, 128};
    sizes["ad_close"] = {128, 128};
    sizes["ad_skip"] = {520, 110};
    sizes["share_gift"] = {256, 256};
    // The splash, the menu and the story.
    sizes["splash_back"] = sizes["menu_back"] = {540, 1170};
    sizes["logo"] = {900, 380};
    sizes["pellina_portrait"] = {400, 560};
    sizes["king_portrait"] = {420, 560};
    sizes["speech_left"] = sizes["speech_right"] = {700, 300};
    for (const char* name : {"arrow_left", "arrow_right", "button_trophy", "button_exit", "button_privacy",
                             "button_share", "button_rate"})
        sizes[name] = {128, 128};
    sizes["page_dot"] = {40, 40};
    sizes["ball_rainbow"] = {128, 128};
    sizes["flame_overlay"] = {96, 224};
    sizes["flame"] = {64, 64};
    for (const char* name : {"fire_burst", "star_burst", "leaf", "splash"}) sizes[name] = {128, 128};
    sizes["droplet"] = {32, 32};
    sizes["bolt"] = {512, 64};
    sizes["blast"] = {256, 256};
    for (const char* name : {"lamp_back", "lamp_liquid", "lamp_glass", "lamp_border", "boost_plate"})
        sizes[name] = {160, 160};
    sizes["lamp_badge"] = {64, 64};
    for (const char* name : {"boost_extra", "boost_aim"}) sizes[name] = {128, 128};
    for (const char* name : {"boost_check", "boost_gem"}) sizes[name] = {96, 96};
    // The level editor.
    for (const char* name : {"editor_paint", "editor_erase", "editor_fill", "editor_mirror", "editor_undo",
                             "editor_redo", "editor_up", "editor_down", "editor_copy", "editor_paste", "editor_save",
                             "editor_open", "editor_level", "editor_plus", "editor_minus", "editor_select",
                             "editor_cursor"})
        sizes[name] = {128, 128};
    sizes["editor_cell"] = {64, 64};
    return sizes;
}

// Searching backwards from position 0 can match only at the start of the name. "shell" has no
// underscore so that it takes in "shell1_RED" as well as "shell_clear". A new picture with one of
// these prefixes falls under the round-outline test at once.
bool IsBubble(const std::string& name) {
    for (const char* prefix : {"ball_", "shell", "power_"})
        if (name.rfind(prefix, 0) == 0) return true;
    return name == "stone" || name == "wheel" || name == "light" || name == "cloud" || name == "black_hole";
}

// The shift leaves just the top byte, 0 for clear to 255 for opaque.
uint32_t Alpha(uint32_t p) { return p >> 24; }

// The two sets must be equal, so a picture drawn but not listed fails just as one listed but not
// drawn. Duplicates are looked for first, because turning the names into a set would hide them.
TEST(Art, EveryNameIsDrawnAtItsPromisedSizeAndIsNotBlank) {
    auto sizes = PromisedSizes();
    auto names = art::Names();
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << "duplicate names";
    std::set<std::string> listed(names.begin(), names.end()), promised;
    for (auto& [name, size] : sizes) promised.insert(name);
    EXPECT_EQ(listed, promised);

    // Capturing starts before the pictures are fetched, so that an error logged while one is drawn
    // fails the test at the end.
    LogCapture log;
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        // Keeps the result alive for as long as the reference taken from it is in use.
        const auto held = art::Shared(name);
        const Image& image = *held;
        ASSERT_FALSE(image.Empty());
        // A name missing from the table gets a size of 0 by 0 from the map's index operator, so it
        // fails here instead of throwing.
        EXPECT_EQ(std::make_pair(image.width, image.height), sizes[name]);
        ASSERT_EQ(image.pixels.size(), size_t(image.width) * size_t(image.height));
        // Whole pixel values are counted, alpha included, so a single colour with a soft edge can
        // also pass 16.
        std::set<uint32_t> distinct(image.pixels.begin(), image.pixels.end());
        EXPECT_GT(distinct.size(), 16u) << "flat picture";
        // Clear pixels can carry colour too, so many distinct values alone don't prove that
        // anything is visible.
        EXPECT_TRUE(std::any_of(image.pixels.begin(), image.pixels.end(), [](uint32_t p) { return Alpha(p) > 0; }));
    }
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST(Art, BubblesAreRoundWithClearCornersAndAnOpaqueCentre) {
    for (const auto& name : art::Names()) {
        if (!IsBubble(name)) continue;
        SCOPED_TRACE(name);
        const auto held = art::Shared(name);
        const Image& image = *held;
        // The last column and row, 127 for a picture 128 wide.
        const int w = image.width - 1, h = image.height - 1;
        for (auto [x, y] : {std::pair{0, 0}, {w, 0}, {0, h}, {w, h}, {3, 3}, {w - 3, h - 3}})
            EXPECT_EQ(Alpha(image.At(x, y)), 0u) << x << "," << y;
        // 192 is about three quarters opaque, which leaves room for bubbles that are slightly
        // see-through.
        EXPECT_GE(Alpha(image.At(image.width / 2, image.height / 2)), 192u);
        // The ball reaches nearly to the edge: about 124 pixels across.
        EXPECT_GT(Alpha(image.At(image.width / 2, 4)), 0u);
        // Column 4 lies 60 pixels from the centre at 64, just inside a radius of 62.
        EXPECT_GT(Alpha(image.At(4, image.height / 2)), 0u);
    }
}

// The darkest channel decides: 255, 240, 180 is a pale yellow and fails on its 180. Alpha is not
// looked at, so callers that care must test it themselves.
bool Whitish(uint32_t p) {
    int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
    return std::min({r, g, b}) >= 205 && std::max({r, g, b}) - std::min({r, g, b}) <= 50;
}

// Doubles, as the same type holds the running sums and the averages. The zero defaults are what
// the sums start from.
struct Rgb {
    double r = 0, g = 0, b = 0;
};

// The colour of the ball's body: its opaque pixels without the white symbol
// and highlights, which every ball shares.
Rgb BodyColour(const Image& image) {
    Rgb sum;
    double count = 0;
    for (uint32_t p : image.pixels) {
        // Half-clear edge pixels are left out as well, so only solid paint counts towards the
        // average.
        if (Alpha(p) < 255 || Whitish(p)) continue;
        sum.r += (p >> 16) & 255;
        sum.g += (p >> 8) & 255;
        sum.b += p & 255;
        count += 1;
    }
    // If no pixel qualified, this is 0/0 and gives NaN, which fails the distance check of the
    // caller.
    return {sum.r / count, sum.g / count, sum.b / count};
}

// Compares all 15 pairs by straight-line distance between average colours on the 0 to 255 scale.
// For example, 200, 40, 40 and 230, 120, 40 are about 85 apart and pass.
TEST(Art, TheSixBallColoursAreClearlyApart) {
    for (size_t i = 0; i < 6; ++i)
        for (size_t j = i + 1; j < 6; ++j) {
            Rgb a = BodyColour(*art::Shared(std::string("ball_") + kColours[i]));
            Rgb b = BodyColour(*art::Shared(std::string("ball_") + kColours[j]));
            double distance = std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
            EXPECT_GT(distance, 70) << kColours[i] << " vs " << kColours[j];
        }
}

// The near-white pixels inside the middle of the ball: the symbol's shape.
std::vector<bool> SymbolMask(const Image& image) {
    std::vector<bool> mask(image.pixels.size());
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            double dx = x - image.width / 2.0, dy = y - image.height / 2.0;
            // The circle keeps highlights nearer the rim out of the mask. In a 128-pixel picture,
            // the point 64, 31 is 33 from the centre and counts, while 64, 30 is exactly 34 away
            // and does not.
            mask[size_t(y) * size_t(image.width) + size_t(x)] = Whitish(image.At(x, y)) && dx * dx + dy * dy < 34 * 34;
        }
    return mask;
}

TEST(Art, EachBallColourHasItsOwnSymbolShape) {
    std::vector<std::vector<bool>> masks;
    for (const char* c : kColours) {
        masks.push_back(SymbolMask(*art::Shared(std::string("ball_") + c)));
        // The circle holds about 3,630 pixels, so the symbol must fill roughly a ninth of it.
        EXPECT_GT(std::count(masks.back().begin(), masks.back().end(), true), 400) << c << " has no visible symbol";
    }
    for (size_t i = 0; i < 6; ++i)
        for (size_t j = i + 1; j < 6; ++j) {
            // The smaller symbol sets the scale, so a thin shape is not held to the pixel count of
            // a bold one.
            long differ = 0, smaller = std::min(std::count(masks[i].begin(), masks[i].end(), true),
                                                std::count(masks[j].begin(), masks[j].end(), true));
            // Compares position by position, which needs masks of equal size; the size table gives
            // every ball 128 by 128.
            for (size_t k = 0; k < masks[i].size(); ++k) differ += masks[i][k] != masks[j][k];
            // Symbols of 800 and 850 pixels must differ in more than 200 places, so a slight
            // change in size is not enough.
            EXPECT_GT(double(differ), 0.25 * double(smaller)) << kColours[i] << " vs " << kColours[j];
        }
}

// Cairo stores this paint as about 128, 64, 0 at alpha 128. Dividing by the alpha must bring back
// 255, 128, 0. That division also enlarges the rounding error of the stored bytes, hence the wider
// tolerance for colour than for alpha.
TEST(Art, FromCairoUndoesPremultipliedAlpha) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgba(cr, 1.0, 0.5, 0.0, 0.5);
    cairo_paint(cr);
    cairo_destroy(cr);
    Image image = art::FromCairo(surface);
    // The checks below read the image after its surface is gone, so it must hold pixels of its
    // own.
    cairo_surface_destroy(surface);
    ASSERT_EQ(image.width, 4);
    uint32_t p = image.At(1, 2);
    EXPECT_NEAR(double(Alpha(p)), 128, 1);
    EXPECT_NEAR(double((p >> 16) & 255), 255, 2);
    EXPECT_NEAR(double((p >> 8) & 255), 128, 2);
    EXPECT_NEAR(double(p & 255), 0, 2);
}

// Filtering blends neighbouring pixels when a picture is scaled, so black behind the clear ones
// would show as a dark fringe.
TEST(Art, FromCairoGivesTransparentPixelsTheColourOfTheNearestEdge) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 32, 16);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.0, 0.0, 1.0);
    // Whole-number corners fill whole pixels, 2 to 5 each way, with no soft edge, so exact values
    // can be expected.
    cairo_rectangle(cr, 2, 2, 4, 4);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.0, 1.0, 0.0);
    cairo_rectangle(cr, 26, 10, 4, 4);
    cairo_fill(cr);
    cairo_destroy(cr);
    Image image = art::FromCairo(surface);
    cairo_surface_destroy(surface);
    EXPECT_EQ(image.At(3, 3), 0xFF0000FFu);
    EXPECT_EQ(image.At(0, 0), 0x000000FFu);
    // Four columns from the blue square and 17 from the green one, so it turns blue while its
    // alpha stays 0.
    EXPECT_EQ(image.At(9, 4), 0x000000FFu);
    EXPECT_EQ(image.At(31, 15), 0x0000FF00u);
    // The mirror case: four columns from the green square, 17 from the blue.
    EXPECT_EQ(image.At(22, 11), 0x0000FF00u);
}

TEST(Art, UnknownNameLogsOnceAndShowsAMagentaPlaceholder) {
    LogCapture log;
    const auto first = art::Shared("no_such_picture");
    const auto again = art::Shared("no_such_picture");
    // Compares the handles, not the pixels: the second request must return the very same picture.
    EXPECT_EQ(first, again);
    // Stops here unless there is exactly one error, which makes reading the first entry valid.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("no_such_picture"), std::string::npos);
    ASSERT_FALSE(first->Empty());
    EXPECT_TRUE(std::count(first->pixels.begin(), first->pixels.end(), 0xFFFF00FFu) > 0);
    EXPECT_EQ(art::Shared("ball_RED"), art::Shared("ball_RED"));
}

}  // namespace
}  // namespace gp
