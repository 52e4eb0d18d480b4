// The launcher as the player sees it: the swap button swaps the catapult
// bubble with the next one and plays its rings; outside play, or for a press
// that began elsewhere, it does nothing. (What the launcher holds is the
// level model's; tests/model.)
#include <gtest/gtest.h>

#include <string>

#include "core/GameStateStore.h"
#include "bubbles/Ball.h"
#include "core/BoostVariables.h"
#include "model/LevelModel.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Tween.h"
#include "play/ButtonMy.h"
#include "play/LevelSession.h"
#include "rules/GameEvent.h"
#include "support/GameHarness.h"

namespace gp {
namespace {

// Puts a fixed header before the rows: twenty shots, up to five colours. Tests that count shots
// start from that 20.
std::string Level(const std::string& rows) {
    return "MODE 0\nSIZE 11/20\nLIMIT 0/20\nCOLOR LIMIT 5\nSTARS 100/200/300\n" + rows;
}

// Red and blue, with one green bubble in row 1 that a test can take away:
// the level's colours then hold green while the board no longer does.
const std::string kRedBlue = Level(
    "3 3 1 1 3 3 1 1 3 3 1\n"
    "1 1 3 3 2 1 1 3 3 1 0\n");

class SwapButtonTest : public ::testing::Test {
protected:
    // Steps frames until play runs and a bubble waits in the catapult.
    static bool UntilReady(test::GameHarness& h, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            bool banner = h.scene->Find("Canvas/PrePlayBanner") != nullptr;  // the goal card covers the field
            if (GameStateStore::Of(h.game).Get() == GameState::Playing && h.model().state() == PlayState::Aiming && !banner)
                return true;
            h.Frames(1);
        }
        return false;
    }
    static Ball* InSlot(test::GameHarness& h, int slot) {
        LevelSession* s = LevelSession::In(*h.scene);
        return slot == 0 ? s->catapultBall() : s->launcherBall(slot);
    }
    // The app gives the pointer its way into the world; the harness does not.
    static void PointerOn(test::GameHarness& h) {
        Scene* s = h.scene.get();
        h.scene->physics().screenToWorld = [s](Vector2 p) { return Camera::ScreenToWorldMain(*s, p).xy(); };
    }
    static GameObject* Button(test::GameHarness& h) { return h.scene->Find("Change"); }
    // One frame with the input injected before it, as the run loop does.
    static void InputFrame(test::GameHarness& h) {
        Input::BeginFrame();
        h.scene->Tick(1.f / 60);
    }
    static void Tap(test::GameHarness& h) {
        PointerOn(h);
        Vector2 at = Camera::MainOf(h.scene.get())->WorldToScreenPoint(Button(h)->position());
        Input::InjectMouseMove(at);
        InputFrame(h);
        Input::InjectMouseButton(0, true, at);
        InputFrame(h);
        Input::InjectMouseButton(0, false, at);
        InputFrame(h);
    }
};

TEST_F(SwapButtonTest, PressAndReleaseSwapsAndPlaysTheRings) {
    test::GameHarness h(kRedBlue);
    ASSERT_TRUE(UntilReady(h));
    h.Seconds(0.5f);
    Ball* a = InSlot(h, 0);
    Ball* b = InSlot(h, 1);
    ASSERT_TRUE(a && b);
    const LauncherBubble ma = h.model().Launcher(0), mb = h.model().Launcher(1);
    auto* button = Button(h)->GetComponent<ButtonMy>();
    GameObject* ring = button->animRing.get();
    GameObject* small = button->animRingSmall.get();
    ASSERT_TRUE(ring && small);
    // The rings sit on the two bubbles.
    EXPECT_NEAR(Vector3::Distance(ring->position(), a->gameObject()->position()), 0, 1e-3);
    EXPECT_NEAR(Vector3::Distance(small->position(), b->gameObject()->position()), 0, 1e-3);

    LogCapture log;
    Tap(h);
    EXPECT_TRUE(log.Contains("touch"));
    EXPECT_EQ(h.model().state(), PlayState::Reloading) << "the two change places";
    EXPECT_TRUE(Tweens::IsTweening(ring));
    h.Seconds(1);
    EXPECT_EQ(h.model().Launcher(0), mb);
    EXPECT_EQ(h.model().Launcher(1), ma);
    EXPECT_EQ(InSlot(h, 0), b);
    EXPECT_EQ(InSlot(h, 1), a);
    EXPECT_NEAR(Vector2::Distance(b->gameObject()->position().xy(), geometry::kCatapult), 0, 1e-3f);
    EXPECT_EQ(h.model().state(), PlayState::Aiming);
    // The rings are back where they started, the big one grown again.
    EXPECT_NEAR(ring->localPosition().x, 1.66f, 1e-4);
    EXPECT_NEAR(ring->localPosition().y, -1.56f, 1e-4);
    EXPECT_NEAR(small->localPosition().x, 2.11f, 1e-4);
    EXPECT_NEAR(small->localPosition().y, -2.723f, 1e-4);
    EXPECT_NEAR(ring->localScale().x, 0.6f, 1e-4);
    EXPECT_NEAR(small->localScale().x, 0.5f, 1e-4);
}

TEST_F(SwapButtonTest, DoesNothingOutsidePlaying) {
    test::GameHarness h(kRedBlue);
    ASSERT_TRUE(UntilReady(h));
    h.Seconds(0.5f);
    const LauncherBubble a = h.model().Launcher(0);
    GameObject* ring = Button(h)->GetComponent<ButtonMy>()->animRing.get();
    GameStateStore::Of(h.game).Set(GameState::Pause);
    Tap(h);
    EXPECT_FALSE(Tweens::IsTweening(ring));
    h.Seconds(1);
    EXPECT_EQ(h.model().Launcher(0), a);
}

TEST_F(SwapButtonTest, APressThatBeganElsewhereDoesNotSwap) {
    test::GameHarness h(kRedBlue);
    ASSERT_TRUE(UntilReady(h));
    h.Seconds(0.5f);
    PointerOn(h);
    Vector2 on = Camera::MainOf(h.scene.get())->WorldToScreenPoint(Button(h)->position());
    Vector2 off = Camera::MainOf(h.scene.get())->WorldToScreenPoint({-2.5f, -5.5f, 0});
    LogCapture log;
    Input::InjectMouseMove(on);
    InputFrame(h);
    Input::InjectMouseButton(0, true, on);
    InputFrame(h);
    Input::InjectMouseMove(off);  // leaving the button forgets the press
    InputFrame(h);
    Input::InjectMouseMove(on);
    InputFrame(h);
    Input::InjectMouseButton(0, false, on);
    InputFrame(h);
    EXPECT_FALSE(log.Contains("touch"));
    EXPECT_EQ(h.model().state(), PlayState::Aiming);
}

}  // namespace
}  // namespace gp
