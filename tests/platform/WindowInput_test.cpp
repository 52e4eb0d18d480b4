// What the desktop window feeds the game besides the mouse: fingers as
// fingers, gamepads plugged in and out through SDL's game-controller
// interface (a virtual pad SDL itself provides), F11 between window and full
// screen with the window's place kept, and the window's focus and minimise.
// The window runs under SDL's dummy video driver.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/Context.h"
#include "platform/Input.h"
#include "platform/RunLoop.h"
#include "platform/Scene.h"
#include "platform/SdlWindowBackend.h"
#include "platform/Time.h"

namespace gp {
namespace {

class WindowInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        Input::Reset();
    }
    void TearDown() override {
        Input::Reset();
        Input::SetScreenSize({540, 960});  // the windows here had sizes of their own
    }
    // Every event SDL has waiting, to the game.
    void Pump(SdlWindowBackend& w) {
        SDL_PumpEvents();
        w.PumpEvents();
        Input::BeginFrame();
    }
    static void Push(SDL_Event e) { SDL_PushEvent(&e); }
    static SDL_Event WindowEvent(SDL_WindowEventID what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = uint8_t(what);
        return e;
    }
};

TEST_F(WindowInputTest, FingersTakeTheTouchPathAndTheMouseSdlMakesOfThemIsDropped) {
    SdlWindowBackend w;
    ASSERT_TRUE(w.Init(BackendOptions{}));
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 5;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    Push(e);
    SDL_Event m{};
    m.type = SDL_MOUSEBUTTONDOWN;
    m.button.which = SDL_TOUCH_MOUSEID;
    m.button.button = SDL_BUTTON_LEFT;
    m.button.x = 270;
    m.button.y = 240;
    Push(m);
    Pump(w);
    EXPECT_TRUE(Input::touchSupported());
    EXPECT_EQ(Input::pointer().source, PointerSource::Touch);
    EXPECT_TRUE(Input::pointer().down);
    EXPECT_EQ(Input::pointer().position, Vector2(270, 240));
    EXPECT_FALSE(Input::GetMouseButtonDown(0)) << "the finger is not clicked twice";
    e.type = SDL_FINGERUP;
    Push(e);
    Pump(w);
    EXPECT_TRUE(Input::pointer().up);
}

TEST_F(WindowInputTest, AGamepadPluggedInWhileTheGameRunsPlaysAndUnplugsCleanly) {
    // SDL keeps presses from a window without the keyboard focus, and the
    // dummy driver's window never has it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SdlWindowBackend w;
    ASSERT_TRUE(w.Init(BackendOptions{}));
    Pump(w);
    ASSERT_EQ(Input::padCount(), 0);
    const int device =
        SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    Pump(w);
    EXPECT_TRUE(Input::padAdded());
    ASSERT_EQ(Input::padCount(), 1);

    SDL_Joystick* stick = nullptr;
    for (int i = 0; i < SDL_NumJoysticks() && !stick; ++i)
        if (SDL_JoystickIsVirtual(i)) stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
    ASSERT_NE(stick, nullptr);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickUpdate();  // SDL reads a virtual pad's state at its next update
    Pump(w);
    EXPECT_TRUE(Input::GetPadButtonDown(PadButton::A));
    EXPECT_TRUE(Input::GetPadButton(PadButton::DpadLeft));
    EXPECT_FLOAT_EQ(Input::GetPadAxis(PadAxis::LeftX), 1.f);

    SDL_JoystickDetachVirtual(device);
    Pump(w);
    EXPECT_TRUE(Input::padRemoved());
    EXPECT_EQ(Input::padCount(), 0);
    EXPECT_FALSE(Input::GetPadButton(PadButton::A));
    EXPECT_EQ(Input::GetPadAxis(PadAxis::LeftX), 0.f);
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "0");
}

TEST_F(WindowInputTest, F11SwitchesToFullScreenAndBackToTheSamePlaceAndSize) {
    SdlWindowBackend w;
    BackendOptions o;
    o.width = 500;
    o.height = 700;
    o.placed = true;
    o.x = 30;
    o.y = 40;
    ASSERT_TRUE(w.Init(o));
    const WindowPlacement before = w.placement();
    EXPECT_EQ(before, (WindowPlacement{30, 40, 500, 700, false}));
    SDL_Event f11{};
    f11.type = SDL_KEYDOWN;
    f11.key.keysym.sym = SDLK_F11;
    w.Handle(f11);
    EXPECT_TRUE(w.placement().fullscreen);
    EXPECT_EQ(w.placement().width, 500) << "the size as a window is kept meanwhile";
    w.Handle(f11);
    Pump(w);
    EXPECT_EQ(w.placement(), before);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::F11)) << "the game hears the key too";
}

TEST_F(WindowInputTest, APlaceOnADisplayNoLongerThereIsNotUsed) {
    SdlWindowBackend w;
    BackendOptions o;
    o.placed = true;
    o.x = 20000;
    o.y = 20000;
    ASSERT_TRUE(w.Init(o));
    EXPECT_LT(w.placement().x, 20000);
    EXPECT_EQ(w.placement().width, 540);
}

// Hears the application leave and come back.
class Away final : public Component {
public:
    std::vector<bool> heard;
    int frames = 0;
    void OnApplicationPause(bool paused) override { heard.push_back(paused); }
    void Update() override { ++frames; }
};

TEST_F(WindowInputTest, LosingTheFocusIsInputAndAMinimisedWindowIsTheBackground) {
    Time::Reset();
    SdlWindowBackend w;
    ASSERT_TRUE(w.Init(BackendOptions{}));
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    Pump(w);
    EXPECT_TRUE(Input::windowFocusLost());

    // The window is minimised; it comes back while the loop sleeps.
    double now = 10;
    int sleeps = 0;
    w.SetClock({[&] { return now; }, [&](double s) {
                    now += s;
                    if (++sleeps == 3) Push(WindowEvent(SDL_WINDOWEVENT_RESTORED));
                }});
    Scene scene;
    auto* away = scene.CreateObject("app")->AddComponent<Away>();
    FrameDriver driver(scene, w);
    ASSERT_TRUE(driver.Step());
    const int before = away->frames;
    w.Handle(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(w.minimised());
    ASSERT_TRUE(driver.Step());
    EXPECT_EQ(away->heard, (std::vector<bool>{true, false}));
    EXPECT_EQ(away->frames, before + 1) << "no frames ran while it was minimised";
    EXPECT_GE(sleeps, 3);
}

}  // namespace
}  // namespace gp
