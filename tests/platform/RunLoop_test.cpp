// The frame driver and the window's clock: game frames of exactly 1/60 s
// counted off the clock, the picture drawn after the last frame due, and
// sleeping between frames. The window runs under SDL's dummy video driver
// with a clock the test moves.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Context.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/RunLoop.h"
#include "platform/Scene.h"
#include "platform/SdlWindowBackend.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"

namespace gp {
namespace {

// A clock that moves only when told to or when the backend sleeps.
struct TestClock {
    double now = 100;
    int sleeps = 0;
    SdlWindowBackend::Clock Get() {
        return {[this] { return now; }, [this](double s) {
                    ++sleeps;
                    now += s;
                }};
    }
};

// Moves its object a little every frame, notes each frame's length, and
// can make drawing take wall-clock time (a slow machine): the immediate-mode
// pass runs only in frames that are drawn.
class Mover final : public Component {
public:
    TestClock* clock = nullptr;
    double secondsPerDraw = 0;
    int frames = 0;
    bool allSixtieths = true;
    void Update() override {
        ++frames;
        allSixtieths = allSixtieths && Time::deltaTime == 1.f / 60.f;
        Vector3 p = gameObject()->position();
        gameObject()->SetPosition({p.x + 0.05f, p.y, 0});
    }
    void OnGUI() override {
        if (clock) clock->now += secondsPerDraw;
    }
};

class RunLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        Time::Reset();
        Input::Reset();
        ASSERT_TRUE(window.Init(BackendOptions{}));
        window.SetClock(clock.Get());
        scene.CreateObject("Main Camera")->AddComponent<Camera>();
        GameObject* o = scene.CreateObject("mover");
        auto img = std::make_shared<Image>(16, 16);
        for (auto& p : img->pixels) p = 0xFFFF0000u;
        o->AddComponent<SpriteRenderer>(Sprite::Create(img, 100));
        mover = o->AddComponent<Mover>();
    }

    TestClock clock;
    SdlWindowBackend window;
    Scene scene;
    Mover* mover = nullptr;
};

TEST_F(RunLoopTest, FramesFallDueByTheClock) {
    EXPECT_EQ(window.TakeDueFrames(), 1) << "the first at once";
    clock.now += 0.005;
    EXPECT_EQ(window.TakeDueFrames(), 0);
    window.WaitForFrame();
    EXPECT_EQ(clock.sleeps, 1);
    EXPECT_NEAR(clock.now, 100 + 1.0 / 60, 1e-9) << "slept exactly until the next frame";
    EXPECT_EQ(window.TakeDueFrames(), 1);
    clock.now += 0.05;
    EXPECT_EQ(window.TakeDueFrames(), 3) << "three frames' worth at once";
    clock.now += 0.004;
    EXPECT_EQ(window.TakeDueFrames(), 0) << "the rest carries over";
    clock.now += 0.013;
    EXPECT_EQ(window.TakeDueFrames(), 1);
    clock.now += 5;
    EXPECT_EQ(window.TakeDueFrames(), 6) << "a long pause counts as " << SdlWindowBackend::kLongestFrame << " s";
}

TEST_F(RunLoopTest, TheLoopSleepsBetweenFramesAndKeepsToTheClock) {
    RunOptions run;
    run.frames = 120;
    ASSERT_TRUE(RunLoop(scene, window, run));
    EXPECT_EQ(mover->frames, 120);
    EXPECT_NEAR(clock.now - 100, 119.0 / 60, 1e-6) << "two seconds of frames took two seconds";
    EXPECT_GE(clock.sleeps, 119) << "waited by sleeping, not by asking the clock over and over";
    EXPECT_EQ(window.presentedFrames(), 120) << "a moving picture is shown every frame";
}

TEST_F(RunLoopTest, ASlowMachineDrawsLessOftenButPlaysEveryFrame) {
    mover->clock = &clock;
    mover->secondsPerDraw = 0.03;  // a drawing costs almost two frames' time
    RunOptions run;
    run.frames = 120;
    ASSERT_TRUE(RunLoop(scene, window, run));
    EXPECT_EQ(mover->frames, 120);
    EXPECT_TRUE(mover->allSixtieths) << "every frame simulates 1/60 s";
    EXPECT_LT(window.presentedFrames(), 75) << "frames that fall due together are drawn once";
    EXPECT_GT(window.presentedFrames(), 55) << "about every 0.03 s";
    EXPECT_NEAR(clock.now - 100, 2.0, 0.05) << "and the game kept to the clock";
}

TEST_F(RunLoopTest, AStillPictureIsShownOnceWhileFramesGoOn) {
    scene.Destroy(mover);
    RunOptions run;
    run.frames = 60;
    ASSERT_TRUE(RunLoop(scene, window, run));
    // The first frame, and the next with the picture at its drawn size.
    EXPECT_EQ(window.presentedFrames(), 2);
    EXPECT_EQ(Time::frameCount, 60);
}

}  // namespace
}  // namespace gp
