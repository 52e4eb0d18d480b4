// The focus ring: the screens played from the keyboard or a pad, on a
// canvas of a few buttons.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/FocusTarget.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/UIButton.h"
#include "platform/UIFocus.h"
#include "platform/UIImage.h"
#include "platform/UIRect.h"

namespace gp {
namespace {

// Counts its clicks, as a map level counts the presses on its collider.
class Clicked final : public Component {
public:
    int downs = 0, ups = 0;
    void OnPointerDown() override { ++downs; }
    void OnPointerUp() override { ++ups; }
};

// Lays out four buttons afresh for each test. Input and Time are reset through static calls, so
// their state would otherwise carry over from the test before.
class UIFocusTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        Time::Reset();
        scene.CreateObject("Main Camera")->AddComponent<Camera>();
        canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        // A screen laid out in reference units (origin in the middle, y up):
        //        Top
        //   Left     Right
        //      [  Play  ]
        Button("Top", {0, 400}, {200, 120});
        Button("Left", {-300, 0}, {200, 120});
        Button("Right", {300, 0}, {200, 120});
        Button("Play", {0, -500}, {600, 200});
    }
    void TearDown() override {
        Input::Reset();
    }
    // A null parent means the fixture's canvas, so SetUp has to create that first. The position is
    // local to the parent. The listener takes the name by value, because the reference is gone by
    // the time a click comes.
    GameObject* Button(const std::string& name, Vector2 at, Vector2 size, GameObject* parent = nullptr) {
        GameObject* o = scene.CreateObject(name, parent ? parent : canvas);
        o->SetLocalPosition({at.x, at.y, 0});
        o->AddComponent<UIRect>(size);
        o->AddComponent<UIImage>();
        o->AddComponent<UIButton>()->onClick.AddListener([this, name] { ++clicks[name]; });
        return o;
    }
    // One step of a sixtieth of a second. Input injected beforehand is taken in by BeginFrame, so
    // it has to run before the scene ticks.
    void Frame() {
        Input::BeginFrame();
        scene.Tick(1.f / 60);
    }
    // Press and release each get a frame of their own, so two calls with the same key count as two
    // presses and not as one held key.
    void Key(KeyCode k) {
        Input::InjectKey(k, true);
        Frame();
        Input::InjectKey(k, false);
        Frame();
    }
    // Gives an empty string when no object has the focus, so a comparison with a button's name
    // fails instead of crashing.
    std::string On() const {
        GameObject* o = UIFocus::focused(scene);
        return o ? o->name : "";
    }

    Scene scene;
    GameObject* canvas = nullptr;
    // Clicks by button name. An entry appears only with a first click or a lookup by [], so an
    // empty map means nothing was pressed.
    std::map<std::string, int> clicks;

private:
};

TEST_F(UIFocusTest, ArrowsMoveToTheNearestButtonThatWayAndReturnPressesIt) {
    Frame();
    EXPECT_FALSE(UIFocus::shown(scene)) << "nothing shows before a key is used";
    Key(KeyCode::Up);
    EXPECT_TRUE(UIFocus::shown(scene));
    EXPECT_EQ(On(), "Play") << "the first key only shows the ring, on the largest button";
    // Each step starts where the last one ended, the first from Play. Plain distance would not do:
    // from Left, Play is about 583 units off and Right 600, yet the Right key has to reach Right.
    // From Top, Left and Right are both 500 away, and the tie is expected to go to Left.
    const std::pair<KeyCode, const char*> walk[] = {
        {KeyCode::Up, "Left"},     // the row above wins over the button straight on two rows away
        {KeyCode::Right, "Right"},  // the same row wins over the nearer Play below
        {KeyCode::Up, "Top"},      {KeyCode::Up, "Top"},  // nothing above: it stays
        {KeyCode::Down, "Left"},   {KeyCode::Down, "Play"}, {KeyCode::Down, "Play"},
        {KeyCode::Right, "Right"},  // aside and up, as nothing lies to its right on its row
    };
    for (auto [key, expected] : walk) {
        Key(key);
        EXPECT_EQ(On(), expected) << KeyCodeName(key);
    }
    // The walk ended on Right, so this brings the ring down to Play before it is pressed.
    Key(KeyCode::Down);
    Key(KeyCode::Return);
    EXPECT_EQ(clicks["Play"], 1);
    Key(KeyCode::Space);
    EXPECT_EQ(clicks["Play"], 2);
}

TEST_F(UIFocusTest, TheDpadTheStickAndTabReachEveryButtonAndAPresses) {
    Input::InjectPadButton(0, PadButton::DpadUp, true);
    Frame();
    Input::InjectPadButton(0, PadButton::DpadUp, false);
    Frame();
    ASSERT_EQ(On(), "Play");
    // Up is negative on this axis. Letting the stick return to 0 after one frame makes it a single
    // step.
    Input::InjectPadAxis(0, PadAxis::LeftY, -0.9f);  // the stick pushed up
    Frame();
    Input::InjectPadAxis(0, PadAxis::LeftY, 0);
    Frame();
    EXPECT_EQ(On(), "Left");
    std::map<std::string, int> seen;
    // Four presses for four buttons, starting on Left. As Left has to be seen once too, Tab must
    // come round to it again.
    for (int i = 0; i < 4; ++i) {
        Key(KeyCode::Tab);
        ++seen[On()];
    }
    EXPECT_EQ(seen, (std::map<std::string, int>{{"Left", 1}, {"Play", 1}, {"Right", 1}, {"Top", 1}}));
    Input::InjectPadButton(0, PadButton::A, true);
    Frame();
    Input::InjectPadButton(0, PadButton::A, false);
    Frame();
    EXPECT_EQ(clicks[On()], 1);
}

TEST_F(UIFocusTest, AHeldDirectionRepeatsAfterAPause) {
    // A third stop below Top, so that the held key has somewhere to go after Left and Play.
    Button("Bottom", {0, -800}, {200, 100});
    Key(KeyCode::Down);  // shows the ring
    Key(KeyCode::Up);
    Key(KeyCode::Up);
    ASSERT_EQ(On(), "Top");
    Input::InjectKey(KeyCode::Down, true);
    Frame();
    EXPECT_EQ(On(), "Left");
    // Two frames short of the delay. The four frames that follow end two past it, which leaves
    // room for rounding on both sides and should bring exactly one repeat.
    const int beforeRepeat = int(UIFocus::kRepeatDelay * 60) - 2;
    for (int i = 0; i < beforeRepeat; ++i) Frame();
    EXPECT_EQ(On(), "Left") << "not yet repeating";
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_EQ(On(), "Play");
    // One interval and a frame to spare. Bottom is the lowest button, so a further repeat could
    // not carry the ring past it.
    for (int i = 0; i < int(UIFocus::kRepeatEvery * 60) + 1; ++i) Frame();
    EXPECT_EQ(On(), "Bottom");
    Input::InjectKey(KeyCode::Down, false);
    Frame();
}

TEST_F(UIFocusTest, OnlyWhatAClickCouldPressIsVisited) {
    // Faded, Under and Hidden are all larger than Play, so a ring that chose its first button by
    // size alone would land on one of them at once.
    GameObject* faded = Button("Faded", {300, 700}, {900, 300});
    faded->GetComponent<UIButton>()->interactable = false;
    // A panel drawn over a button: the button under it cannot be clicked.
    GameObject* under = Button("Under", {-300, 700}, {900, 300});
    // Made after Under in the same canvas and 25 units wider on every side, so no edge of the
    // button is left uncovered.
    GameObject* panel = scene.CreateObject("Panel", canvas);
    panel->SetLocalPosition({-300, 700, 0});
    panel->AddComponent<UIRect>(Vector2{950, 350});
    panel->AddComponent<UIImage>();
    Button("Hidden", {0, 0}, {900, 900})->SetActive(false);
    // A level on a map: an object of the world the ring can visit.
    GameObject* level = scene.CreateObject("Level1");
    level->SetPosition({2, -1, 0});
    level->AddComponent<BoxCollider2D>()->SetSize({1, 1});
    level->AddComponent<FocusTarget>();
    auto* clicked = level->AddComponent<Clicked>();

    std::map<std::string, int> seen;
    Key(KeyCode::Down);
    // Five places can be reached, the four buttons and the level, so ten steps are enough to go
    // round twice.
    for (int i = 0; i < 10; ++i) {
        ++seen[On()];
        Key(KeyCode::Tab);
    }
    EXPECT_EQ(seen.count("Faded"), 0u);
    EXPECT_EQ(seen.count("Under"), 0u);
    EXPECT_EQ(seen.count("Hidden"), 0u);
    // This has to stop the test on failure: the loop below would never end if Tab could not reach
    // the level.
    ASSERT_EQ(seen.count("Level1"), 1u);
    while (On() != "Level1") Key(KeyCode::Tab);
    Key(KeyCode::Return);
    EXPECT_EQ(clicked->downs, 1);
    EXPECT_EQ(clicked->ups, 1);
    (void)under;
}

TEST_F(UIFocusTest, AClickHidesTheRingAndAButtonThatGoesAwayHandsItToTheNearest) {
    Key(KeyCode::Down);
    Key(KeyCode::Up);
    ASSERT_EQ(On(), "Left");
    Input::InjectMouseMove({10, 10});
    Frame();
    EXPECT_TRUE(UIFocus::shown(scene)) << "a mouse moved (or a window grown under it) is not a mouse used";
    Input::InjectMouseButton(0, true, {10, 10});
    Frame();
    Input::InjectMouseButton(0, false, {10, 10});
    Frame();
    EXPECT_FALSE(UIFocus::shown(scene));
    Key(KeyCode::Return);
    EXPECT_EQ(clicks["Left"], 0) << "the key that brings the ring back only shows it";
    EXPECT_TRUE(UIFocus::shown(scene));

    // From Left's place Top is 500 units away, Play about 583 and Right 600.
    scene.Find("Canvas/Left")->SetActive(false);
    Frame();
    EXPECT_EQ(On(), "Top") << "the nearest of those left";
}

TEST_F(UIFocusTest, APopUpTakesTheRingAndGivesItBackWhenItCloses) {
    Key(KeyCode::Down);
    Key(KeyCode::Up);
    Key(KeyCode::Right);
    ASSERT_EQ(On(), "Right");
    GameObject* popup = scene.CreateObject("Popup");
    popup->AddComponent<Canvas>()->sortingOrder = 10;
    // Covers the whole 1080 by 1920 reference screen, so the buttons of the canvas below can no
    // longer be clicked.
    GameObject* shade = scene.CreateObject("Shade", popup);
    shade->AddComponent<UIRect>(Vector2{1080, 1920});
    shade->AddComponent<UIImage>();
    GameObject* ok = Button("Ok", {0, -300}, {300, 120}, popup);
    Button("Cancel", {0, -500}, {200, 100}, popup);
    Frame();
    EXPECT_EQ(On(), "Ok") << "the pop-up's largest button";
    ok->GetComponent<UIButton>()->onClick.AddListener([popup] { popup->SetActive(false); });
    Key(KeyCode::Return);
    // Play is the nearest to Ok, 200 units below it, so landing on Right shows that the earlier
    // place was remembered.
    EXPECT_EQ(On(), "Right") << "back where it was, not the button nearest the pop-up's";
}

TEST_F(UIFocusTest, AStartMarkedLateWinsUntilThePlayerMovesTheRing) {
    Key(KeyCode::Down);
    ASSERT_EQ(On(), "Play");
    auto* mark = scene.Find("Canvas/Top")->AddComponent<FocusTarget>();
    mark->firstFocus = true;
    Frame();
    EXPECT_EQ(On(), "Top");
    Key(KeyCode::Down);
    EXPECT_EQ(On(), "Left");
    // The mark is still set, so a frame without input checks that it does not pull the ring back
    // to Top.
    Frame();
    EXPECT_EQ(On(), "Left") << "once moved, the ring stays where the player put it";
}

TEST_F(UIFocusTest, WhileTheGamePlaysTheKeysTheRingStandsAside) {
    bool playing = true;
    // The flag is captured by reference, so changing it below is enough. The scene must not tick
    // once this test's body has returned.
    UIFocus::SetSuspended(scene, [&](const Scene&) { return playing; });
    Key(KeyCode::Down);
    Key(KeyCode::Return);
    EXPECT_FALSE(UIFocus::shown(scene));
    EXPECT_TRUE(clicks.empty());
    playing = false;  // a screen opens: the ring is there at once for a player on the keys
    Frame();
    EXPECT_TRUE(UIFocus::shown(scene));
    // Presses at once, as the ring was already shown by the frame before and this key is not spent
    // on bringing it up.
    Key(KeyCode::Return);
    EXPECT_EQ(clicks["Play"], 1);
}

TEST_F(UIFocusTest, TheRingIsDrawnAroundTheFocusedButton) {
    Key(KeyCode::Down);
    ASSERT_EQ(On(), "Play");
    auto renderer = Renderer::CreateOffscreen(540, 960);
    ASSERT_TRUE(renderer);
    Rect box;
    ASSERT_TRUE(UIFocus::RingBox(scene, {540, 960}, box));
    EXPECT_NEAR(box.width, 300, 1);  // the 600-unit button at half scale
    renderer->Draw(scene, true);
    Image shot = renderer->ReadPixels();
    // Reads the pixel from rows stored one after another. It holds the picture by reference, so
    // after the second ReadPixels it looks at the new one.
    auto at = [&](float x, float y) { return shot.pixels[size_t(int(y)) * size_t(shot.width) + size_t(int(x))]; };
    // Just outside the button's left edge, level with its middle: the gold band.
    const uint32_t ring = at(box.x - 5, box.y + box.height / 2) & 0xFFFFFFu;
    EXPECT_EQ(ring, 0xFFD640u);
    Input::InjectMouseButton(0, true, {10, 10});
    Frame();
    // The box from before the click is used again, so the very same pixel is compared.
    renderer->Draw(scene, true);
    shot = renderer->ReadPixels();
    EXPECT_NE(at(box.x - 5, box.y + box.height / 2) & 0xFFFFFFu, 0xFFD640u) << "gone with a click";
}

}  // namespace
}  // namespace gp
