// The ten tutorial screens, one for each level that brings something new
// (levels 1, 2, 3, 10, 20, 60, 80, 261, 272 and 281): a picture made of the
// game's own bubbles showing what to do, a few words, and a button to play.
// The first one plays a slide show of one whole shot.
#include <cmath>
#include <vector>

#include "content/ContentParts.h"
#include "content/ScreenKit.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "rules/AnimationManager.h"
#include "rules/MenuManager.h"
#include "rules/menuAnim.h"
#include "rules/tutorialSlide.h"

namespace gp::content {

using namespace ui;

namespace {

// The name serves as both the object's name and the picture to draw. Position and size are in the
// page's own layout units; Place and kZoom turn them into canvas units when the screen is built.
struct Sprite {
    const char* name;
    float x, y, size;
};
// A dotted line from (x0, y0) to (x1, y1), in the same layout units as the sprites.
struct Dots {
    float x0, y0, x1, y1;
};
struct Caption {
    const char* text;
    float x, y;
};

// Sprites are made in list order and the dots after them, and what is made later lies on top. A
// hand or ring meant to cover bubbles therefore has to come after them in the list.
struct Page {
    const char* title;
    const char* words;
    std::vector<Sprite> sprites;
    std::vector<Dots> dots;
    std::vector<Caption> captions;
};

// Bubbles in a small hexagonal patch around (cx, cy), one colour a cell.
std::vector<Sprite> Patch(float cx, float cy, float size, const std::vector<std::vector<const char*>>& rows) {
    std::vector<Sprite> out;
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c) {
            // A null name leaves a gap but still takes up its column, so {R, nullptr, R} keeps its
            // two bubbles two cells apart.
            if (!rows[r][c]) continue;
            // Each row is centred on cx by its own length. With size 90 about 0, four bubbles
            // stand at -135, -45, 45 and 135 and three at -90, 0 and 90, so rows whose lengths
            // differ by one interlock by half a cell.
            float x = cx + (float(c) - float(rows[r].size() - 1) / 2) * size;
            // Rows go downwards from cy, closer than a full bubble: 0.87 is about half the square
            // root of 3, the row distance of touching circles in a hexagonal packing. Size 90
            // gives rows 78.3 apart.
            float y = cy - float(r) * size * 0.87f;
            out.push_back({rows[r][c], x, y, size});
        }
    return out;
}

// Takes the first list by value and extends that copy. The second list ends up behind it and so is
// drawn over it.
std::vector<Sprite> Join(std::vector<Sprite> a, const std::vector<Sprite>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const char* B = "ball_BLUE";
const char* G = "ball_GREEN";
const char* R = "ball_RED";
const char* Y = "ball_YELLOW";
const char* V = "ball_VIOLET";
const char* O = "ball_ORANGE";

// The order matters: a page's index gives its screen's name and its slot in MenuTutorial, and
// index 0 also gets the slide show. That is why the first page lists no sprites or dots of its
// own.
std::vector<Page> Pages() {
    return {
        {"How to play",
         "Drag to aim: the dotted line shows the way, off the walls too. Let go to shoot. Three or more of one "
         "colour pop, and whatever hung from them falls.",
         {},
         {},
         {}},
        {"Stones",
         "Stones never pop, whatever lands next to them. Pop the bubbles a stone hangs from and it falls with "
         "everything below it.",
         Join(Patch(0, 250, 90, {{B, B, G, B}, {"stone", Y, "stone"}, {R, nullptr, R}}),
              {{"ball_BLUE", 150, 20, 90}, {"hand", 260, -80, 110}}),
         {{150, 70, 40, 220}},
         {}},
        {"Shells",
         "A shell opens when a bubble of its colour lands beside it. A double shell needs two hits. A clear shell "
         "opens into any colour; glass just breaks.",
         {{"shell2_RED", -250, 170, 140}, {"shell1_RED", 0, 170, 140}, {"ball_RED", 250, 170, 140},
          {"shell_clear", -250, -40, 110}, {"ball_random", -40, -40, 110}, {"shell_glass", 150, -40, 110},
          {"spark", 290, -40, 90}},
         {{-170, 170, -80, 170}, {80, 170, 170, 170}, {-180, -40, -100, -40}, {200, -40, 250, -40}},
         {}},
        {"The fire lamp",
         "The red lamp fills as you pop bubbles. When it glows, tap it: your next bubble turns into fire and burns "
         "everything around the spot where it lands.",
         Join(Patch(0, 230, 80, {{R, B, G, Y, B}, {G, Y, R, B}, {B, G, B, Y, G}}),
              {{"explosion_ring", 0, 150, 260}, {"power_FIRE", 0, 150, 100}, {"power_FIRE", 0, -40, 110},
               {"hand", 80, -90, 110}}),
         {{0, 10, 0, 90}},
         {}},
        {"The triple lamp",
         "The yellow lamp turns your bubble into a triple bubble that blasts the bubbles right around it. On this "
         "level it is free!",
         Join(Patch(0, 230, 80, {{B, G, V, O}, {Y, B, R, G, V}, {O, V, G, B}}),
              {{"explosion_ring", 0, 160, 180}, {"power_TRIPLE", 0, 160, 90}, {"power_TRIPLE", 0, -40, 110},
               {"hand", 80, -90, 110}}),
         {{0, 10, 0, 100}},
         {}},
        {"The water lamp",
         "The blue lamp makes a water bubble. Where it lands a wave runs along the row and washes every bubble "
         "away.",
         Join(Patch(0, 250, 80, {{G, Y, R, O, V, G}, {B, B, B, B, B, B, B}, {Y, G, V, R, O, Y}}),
              {{"power_WATER", -280, 180, 90}, {"power_WATER", 0, -40, 110}, {"hand", 80, -90, 110}}),
         {{-200, 180, 280, 180}},
         {}},
        {"The leaf lamp",
         "The green lamp makes a leaf bubble. Leaves grow up the column above it and pop every bubble they reach.",
         Join(Patch(0, 260, 76, {{B, Y, G, R, O}, {V, O, B, Y}, {R, G, V, B, Y}}),
              {{"power_GROW", 0, 20, 100}, {"hand", 90, -80, 110}}),
         {{0, 80, 0, 280}},
         {}},
        {"The extra bubble",
         "Short of shots? Buy the extra bubble before you play: one more bubble waits beside the launcher, so you "
         "see two ahead and swap between three.",
         {{"boost_plate", -170, 160, 190}, {"boost_extra", -170, 160, 130}, {"ball_RED", 110, 110, 100},
          {"ball_BLUE", 220, 160, 100}, {"ball_GREEN", 330, 210, 100}},
         {{-60, 160, 50, 130}},
         {}},
        {"The rainbow bubble",
         "The colour booster turns the bubble in the launcher into a rainbow bubble: it pops with every colour, "
         "right where it lands.",
         Join(Patch(60, 240, 84, {{R, Y, B, G}, {V, O, R}}),
              {{"boost_plate", -250, 60, 170}, {"ball_rainbow", -250, 60, 110}, {"ball_rainbow", 60, 80, 84},
               {"explosion_ring", 60, 120, 220}}),
         {{-160, 60, -20, 80}},
         {}},
        {"The long aim",
         "The aim booster draws the aiming line twice as far, past the bounce, so you see where a shot off the "
         "wall will end.",
         {{"boost_plate", -200, 150, 190}, {"boost_aim", -200, 150, 130}, {"ball_YELLOW", 230, 250, 90},
          {"hand", 60, -80, 110}},
         {{40, -20, 300, 120}, {300, 120, 230, 220}},
         {}},
    };
}

// The pages' pictures are laid out about (0, kRaise) and drawn kZoom times
// larger about the middle of the picture area.
constexpr float kRaise = 200;
constexpr float kZoom = 1.2f;

// Layout height 200 lands 40 above the middle of the picture. The hand of the stones page at (260,
// -80) goes to x 312 and y -280 x 1.2 + 40 = -296, just inside the lower edge of the 600 high
// picture area.
Vector2 Place(float x, float y) { return {x * kZoom, (y - kRaise) * kZoom + 40}; }

void DotLine(Scene& s, GameObject* parent, const Dots& d) {
    const float len = std::hypot(d.x1 - d.x0, d.y1 - d.y0);
    // Rounding down keeps the steps at 34 units or more, for lines of 68 and longer. The minimum
    // of two steps gives short lines a middle dot and keeps the division below from dividing by
    // zero: a line from 200 to 250 gets dots at 200, 225 and 250.
    const int n = std::max(2, int(len / 34));
    // Runs up to and including n so that both ends get a dot; a line of 480 units has 14 steps and
    // 15 dots.
    for (int i = 0; i <= n; ++i) {
        float t = float(i) / float(n);
        Picture(s, "Dot", parent, Place(d.x0 + (d.x1 - d.x0) * t, d.y0 + (d.y1 - d.y0) * t), {30, 30}, "dot");
    }
}

GameObject* SlideShow(Scene& s, GameObject* parent, Vector2 pos) {
    GameObject* show = Node(s, "Slides", parent, pos, {600, 560});
    auto* slides = show->AddComponent<tutorialSlide>();
    std::vector<Ref<UIImage>> images(7);
    // The first picture lies on top: made last.
    for (int i = 6; i >= 0; --i) {
        UIImage* img = Picture(s, "Slide" + std::to_string(i), show, {0, 0}, {600, 560}, "slide_aim_" + std::to_string(i));
        // Stored by picture number although they are made from the last to the first, so the list
        // handed to tutorialSlide runs from slide 0 to slide 6.
        images[size_t(i)] = img->ref<UIImage>();
    }
    slides->images = images;
    return show;
}

}  // namespace

void BuildTutorialScreens(Scene& s, GameObject* canvas, MenuManager* mm) {
    const auto pages = Pages();
    // An eleventh page in the list would not be built unless this limit is raised too.
    for (size_t i = 0; i < pages.size() && i < 10; ++i) {
        const Page& p = pages[i];
        // The first screen's name has no number; the second is "MenuTutorial1" and the tenth
        // "MenuTutorial9".
        const std::string name = i == 0 ? "MenuTutorial" : "MenuTutorial" + std::to_string(i);
        GameObject* screen = Screen(s, name, canvas, 0.6f);
        GameObject* panel = Panel(s, screen, {0, -30}, "panel_tall", {940, 1260});
        GameObject* ribbon = Ribbon(s, screen, {0, 600}, p.title);
        GameObject* picture = Node(s, "Picture", panel, {0, 250}, {820, 600});
        if (i == 0) SlideShow(s, picture, {0, -20});
        for (const Sprite& sp : p.sprites)
            Picture(s, sp.name, picture, Place(sp.x, sp.y), {sp.size * kZoom, sp.size * kZoom}, sp.name);
        for (const Dots& d : p.dots) DotLine(s, picture, d);
        Label(s, "Words", panel, {0, -260}, {800, 300}, p.words, 44, Ink());
        // The button keeps a Ref to the screen's manager and looks it up at each click, so a click
        // does nothing once the manager has gone.
        auto manager = ManagerOf(screen)->ref<AnimationManager>();
        GameObject* play = TextButton(s, "PlayTutorial", panel, {0, -500}, Style::Green, "Play!", [manager] {
            if (AnimationManager* m = manager.get()) {
                m->PlayTutorial();
                m->CloseMenu();
            }
        }, "icon_play");
        MainButton(play);
        auto* anim = screen->AddComponent<menuAnim>();
        for (GameObject* part : {panel, ribbon, play}) anim->animObj.push_back(part->ref());
        // The slot is the page's index, so moving a page in Pages changes which screen the menu
        // manager finds in each slot.
        mm->MenuTutorial[i] = screen->ref();
    }
}

}  // namespace gp::content
