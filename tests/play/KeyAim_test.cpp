// A level played from the keyboard and a gamepad: how the keys turn the
// aim, the line they show, the swap, the lamps and the pauses.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/GameStateStore.h"
#include "play/DrawLine.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/UIButton.h"
#include "platform/UIFocus.h"
#include "platform/UIImage.h"
#include "platform/UIRect.h"
#include "play/KeyAim.h"
#include "support/PlayTest.h"

namespace gp {
namespace {

// No lamps on this level: the tests put their own buttons where they are.
const char* kLevel =
    "MODE 0\nSIZE 11/20\nLIMIT 0/20\nCOLOR LIMIT 3\nSTARS 20/2000/3000\nPOWERUPS 0/0/0/0\n"
    "1 1 2 2 3 3 1 1 2 2 3\n"
    "2 3 3 1 1 2 2 3 3 1 0\n";

// Each test begins with kLevel freshly open and twenty shots to spend. Angles are in degrees from
// 0 at the start, with right positive and left negative.
class KeyAimTest : public test::PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        Open(kLevel);
    }
    // The aim and its line sit on the same scene object. Both are looked up by name on every call,
    // so no pointer is kept across an Open that replaces the level.
    KeyAim* Keys() { return player.scene().Find("AimingLine")->GetComponent<KeyAim>(); }
    DrawLine* Line() { return player.scene().Find("AimingLine")->GetComponent<DrawLine>(); }
    void Frames(int n) { player.Frames(n); }
    void Tap(KeyCode k) { Hold(k, 1); }
    // The last frame runs with the key up, so the release is seen before the next injection and
    // the same key can be pressed anew. A Tap therefore takes two frames, one down and one up.
    void Hold(KeyCode k, int frames) {
        Input::InjectKey(k, true);
        Frames(frames);
        Input::InjectKey(k, false);
        Frames(1);
    }
    void Pad(PadButton b) {
        Input::InjectPadButton(0, b, true);
        Frames(1);
        Input::InjectPadButton(0, b, false);
        Frames(1);
    }
    // The colour of the bubble in launcher slot `i` (0 the catapult).
    ItemColor Colour(int i) { return model().LauncherCount() > i ? model().Kind(model().Launcher(i).kind).color : ItemColor{}; }
};

TEST_F(KeyAimTest, ATapTurnsFinelyAHoldFasterAndTheTurnStopsAtTheFieldsEdge) {
    EXPECT_TRUE(Line()->pointsHidden);
    Tap(KeyCode::Right);
    // One frame down gives exactly one tap step, with nothing added by holding.
    EXPECT_FLOAT_EQ(Keys()->angle, KeyAim::kTapDegrees);
    EXPECT_EQ(Input::pointer().source, PointerSource::Aim);
    EXPECT_FALSE(Line()->pointsHidden) << "the line shows while the keys aim";
    Tap(KeyCode::A);
    EXPECT_FLOAT_EQ(Keys()->angle, 0);

    // The key stays down through both Frames(30) calls, so the two halves measure a single hold of
    // one second.
    Input::InjectKey(KeyCode::D, true);
    Frames(30);  // half a second
    const float half = Keys()->angle;
    // The least turn is the tap step plus the slow speed for what is left of the half second after
    // kHoldDelay. The 0.05 s is slack for the delay ending between frames. The upper bound
    // supposes the fast speed from the very first frame.
    EXPECT_GT(half, KeyAim::kTapDegrees + (0.5f - KeyAim::kHoldDelay - 0.05f) * KeyAim::kSlowSpeed);
    EXPECT_LT(half, KeyAim::kTapDegrees + 0.5f * KeyAim::kFastSpeed);
    Frames(30);
    EXPECT_GT(Keys()->angle - half, half) << "the second half second turns further than the first";
    Input::InjectKey(KeyCode::D, false);
    Frames(1);

    // Four seconds is long enough to swing back from the right and reach the left limit, where the
    // angle must stay at exactly -MaxAngle.
    Hold(KeyCode::Left, 240);
    const float most = Keys()->MaxAngle();
    EXPECT_FLOAT_EQ(Keys()->angle, -most);
    EXPECT_GT(most, 55.f);
    EXPECT_LT(most, 70.f);
    const Vector2 edge = Keys()->AimPoint(-most);
    // The limit is of use only if a release at the widest angle still counts as a shot, so the aim
    // point is put to the session itself.
    EXPECT_TRUE(session().ReleaseWouldShoot(edge))
        << "the widest turn still aims into the field";
    EXPECT_GT(Camera::MainOf(&player.scene())->WorldToScreenPoint({edge.x, edge.y, 0}).x, 0) << "and stays in view";
}

TEST_F(KeyAimTest, TheKeysShootAlongTheLineAndShowItAgainForTheNextBubble) {
    Hold(KeyCode::Left, 20);
    const int before = model().shotsLeft();
    Tap(KeyCode::Up);
    Frames(2);
    EXPECT_EQ(model().shotsLeft(), before - 1);
    // The next bubble must be in the catapult before the line can return. No key is touched from
    // here until the checks, so the line has to come back by itself.
    ASSERT_TRUE(player.WaitReady());
    Frames(3);
    EXPECT_FALSE(Line()->pointsHidden) << "the line is back for the next bubble";
    EXPECT_FALSE(Line()->dimmed);
    Tap(KeyCode::Return);
    Frames(2);
    EXPECT_EQ(model().shotsLeft(), before - 2);
    // A press while the shot is still on its way is not a lost shot: it only shows the line.
    Tap(KeyCode::Space);
    // Two shots are spent by now, and the count must stay there, so this press neither fires nor
    // is kept for later.
    Frames(2);
    EXPECT_EQ(model().shotsLeft(), before - 2);
}

TEST_F(KeyAimTest, ThePadsStickAndDpadTurnAndItsButtonShoots) {
    Input::InjectPadAxis(0, PadAxis::LeftX, 1);
    Frames(30);
    // An injected axis keeps its value from frame to frame, so the stick has to be centred or the
    // aim would go on turning.
    Input::InjectPadAxis(0, PadAxis::LeftX, 0);
    Frames(1);
    // Full tilt for 30 of 60 frames a second gives half of kStickSpeed. The product is taken
    // before the division, and 2 degrees are allowed for frames at either end.
    EXPECT_NEAR(Keys()->angle, KeyAim::kStickSpeed * 30 / 60, 2);
    Pad(PadButton::DpadLeft);
    EXPECT_NEAR(Keys()->angle, KeyAim::kStickSpeed * 30 / 60 - KeyAim::kTapDegrees, 2);
    const int before = model().shotsLeft();
    Pad(PadButton::A);
    Frames(2);
    EXPECT_EQ(model().shotsLeft(), before - 1);
}

TEST_F(KeyAimTest, SwapKeysSwapAndLampKeysPressTheLampsWhereThereAreAny) {
    const ItemColor catapult = Colour(0), next = Colour(1);
    // With two bubbles of one colour a swap could not be told from no swap at all.
    ASSERT_NE(catapult, next) << "pick a seed where the two differ";
    Tap(KeyCode::Tab);
    // The swap takes time to play out, so the slots are read only after 40 frames.
    Frames(40);
    EXPECT_EQ(Colour(0), next);
    Pad(PadButton::X);
    Frames(40);
    EXPECT_EQ(Colour(0), catapult);

    // No lamps on this level: their keys do nothing at all.
    for (KeyCode k : {KeyCode::Digit1, KeyCode::Digit2, KeyCode::Digit3, KeyCode::Digit4}) Tap(k);
    Pad(PadButton::RightShoulder);
    Pad(PadButton::LeftShoulder);
    EXPECT_EQ(player.state(), GameState::Playing);
    EXPECT_EQ(model().shotsLeft(), 20);

    // Two lamps, pressed by name as a click would press them.
    std::map<std::string, int> pressed;
    GameObject* canvas = player.scene().CreateObject("LampCanvas");
    canvas->AddComponent<Canvas>();
    GameObject* lamps = player.scene().CreateObject("Lamps", canvas);
    for (auto [name, x] : {std::pair{"RED", 250.f}, std::pair{"YELLOW", 415.f}}) {
        GameObject* lamp = player.scene().CreateObject(name, lamps);
        lamp->SetLocalPosition({x, -712, 0});
        lamp->AddComponent<UIRect>(Vector2{150, 150});
        lamp->AddComponent<UIImage>();
        // The listener outlives this turn of the loop, so it holds its own copy of the name, while
        // the counts are shared by reference.
        lamp->AddComponent<UIButton>()->onClick.AddListener([&pressed, n = std::string(name)] { ++pressed[n]; });
    }
    Tap(KeyCode::Digit4);
    EXPECT_EQ(pressed["YELLOW"], 1);
    Tap(KeyCode::Digit2);  // the blue lamp is not there
    Pad(PadButton::RightShoulder);
    Pad(PadButton::RightShoulder);
    Pad(PadButton::LeftShoulder);
    // Digit4 gave YELLOW its first press, so the three shoulder presses must add two to RED and
    // one to YELLOW. Comparing the whole map also catches a press on any other name.
    EXPECT_EQ(pressed, (std::map<std::string, int>{{"RED", 2}, {"YELLOW", 2}}));
}

TEST_F(KeyAimTest, StartALostFocusOrAnUnpluggedPadPauseALevelBeingPlayed) {
    const std::pair<const char*, void (*)()> leaving[] = {
        {"start", [] { Input::InjectPadButton(0, PadButton::Start, true); }},
        {"focus", [] { Input::InjectWindowFocus(false); }},
        {"unplug",
         [] {
             Input::InjectPadAdded(9);
             // The frame begun here lets the pad count as connected before it is removed, rather
             // than both happening within one frame.
             Input::BeginFrame();
             Input::InjectPadRemoved(9);
         }},
    };
    for (auto [what, leave] : leaving) {
        SCOPED_TRACE(what);
        // The way tried before left the level paused, so each one needs a level in play again.
        Open(kLevel);
        leave();
        Frames(1);
        EXPECT_EQ(player.state(), GameState::Pause);
        // Clears the held Start button or the lost focus, which would otherwise carry over into
        // the next case.
        Input::Reset();
    }
    // Once the level is decided there is nothing to pause.
    GameStateStore::Of(game()).Set(GameState::WinMenu);
    Input::InjectWindowFocus(false);
    Input::InjectPadButton(0, PadButton::Start, true);
    Frames(1);
    EXPECT_EQ(player.state(), GameState::WinMenu);
}

TEST_F(KeyAimTest, AReturnThatClosesAScreenOverTheFieldIsNotAlsoAShot) {
    // A tip over the field during play, as the tutorials are.
    GameObject* tip = player.scene().CreateObject("Tip");
    // The high sorting order puts the tip above the field, and its shade is large enough to cover
    // the whole screen.
    tip->AddComponent<Canvas>()->sortingOrder = 50;
    GameObject* shade = player.scene().CreateObject("Shade", tip);
    shade->AddComponent<UIRect>(Vector2{1080, 1920});
    shade->AddComponent<UIImage>();
    GameObject* ok = player.scene().CreateObject("Ok", tip);
    ok->AddComponent<UIRect>(Vector2{400, 150});
    ok->AddComponent<UIImage>();
    ok->AddComponent<UIButton>()->onClick.AddListener([tip] { tip->SetActive(false); });
    Frames(1);
    EXPECT_FALSE(KeyAim::SteersNow(player.scene())) << "the keys are the tip's";
    Tap(KeyCode::Down);  // shows the ring on the tip's button
    Tap(KeyCode::Return);
    EXPECT_FALSE(tip->activeSelf());
    // A few more frames give a shot wrongly taken from the same press time to show in the count.
    Frames(3);
    EXPECT_EQ(model().shotsLeft(), 20) << "the press that closed the tip shot nothing";
    EXPECT_TRUE(KeyAim::SteersNow(player.scene()));
    // A fresh press, made once the keys steer again, does shoot, so the tip held back just the one
    // that closed it.
    Tap(KeyCode::Return);
    Frames(2);
    EXPECT_EQ(model().shotsLeft(), 19);
}

TEST_F(KeyAimTest, DownGoesOverToTheLevelScreensButtonsAndBack) {
    int clicks = 0;
    GameObject* canvas = player.scene().CreateObject("HudCanvas");
    canvas->AddComponent<Canvas>();
    GameObject* help = player.scene().CreateObject("Help", canvas);
    help->SetLocalPosition({-420, -800, 0});
    help->AddComponent<UIRect>(Vector2{150, 150});
    help->AddComponent<UIImage>();
    help->AddComponent<UIButton>()->onClick.AddListener([&] { ++clicks; });
    // Turning first makes the keys own the pointer, so there is an aim for Down to let go of.
    Hold(KeyCode::Left, 10);
    ASSERT_TRUE(KeyAim::SteersNow(player.scene()));
    Tap(KeyCode::Down);
    EXPECT_FALSE(KeyAim::SteersNow(player.scene()));
    // Passes when the pointer is no longer the aim's, or is still the aim's but not held.
    EXPECT_NE(Input::pointer().source == PointerSource::Aim && Input::pointer().held, true) << "the aim is let go";
    Frames(1);
    EXPECT_TRUE(UIFocus::shown(player.scene()));
    // The focus is set by hand so that the click count does not depend on which button the ring
    // came to first.
    UIFocus::Focus(help);
    Tap(KeyCode::Return);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(KeyAim::SteersNow(player.scene())) << "pressing a button comes back to aiming";
    Frames(3);
    EXPECT_EQ(model().shotsLeft(), 20) << "the press was the button's, not a shot";

    Tap(KeyCode::Down);
    // How many buttons lie above the focused one is not fixed, so Up is tapped until the keys
    // steer again, eight times at most.
    for (int i = 0; i < 8 && !KeyAim::SteersNow(player.scene()); ++i) Tap(KeyCode::Up);
    EXPECT_TRUE(KeyAim::SteersNow(player.scene())) << "Up with no button above comes back";
    Frames(3);
    EXPECT_EQ(model().shotsLeft(), 20);
    EXPECT_EQ(clicks, 1);
}

TEST_F(KeyAimTest, TheMouseTakesTheAimFromTheKeysAtAnyMoment) {
    Hold(KeyCode::Right, 20);
    ASSERT_EQ(Input::pointer().source, PointerSource::Aim);
    // The cell is up and to the left while the keys aim right, so the sign of the flight's x tells
    // whose aim the shot took.
    const Vector3 there = player.CellCentre(1, 1);
    const Vector2 at = Camera::MainOf(&player.scene())->WorldToScreenPoint(there);
    Input::InjectMouseButton(0, true, at);
    Frames(4);
    EXPECT_EQ(Input::pointer().source, PointerSource::Mouse);
    // The mouse button is still down here, and that hold is what keeps the pointer with the mouse.
    Hold(KeyCode::Right, 5);  // keys turning meanwhile do not steal it back
    EXPECT_EQ(Input::pointer().source, PointerSource::Mouse);
    Input::InjectMouseButton(0, false, at);
    Frames(1);
    ASSERT_TRUE(model().InFlight()) << "the mouse's release shoots";
    EXPECT_LT(model().flight().direction.x, 0) << "towards the mouse, up and to the left, not along the keys' aim";
}

}  // namespace
}  // namespace gp
