#pragma once
// Mouse, touch, keys and gamepads, read per frame. The window backend feeds
// events from SDL; tests and the scripted player inject the same events, so
// a scripted press travels the same path as a real one. The back key is
// Escape; a gamepad's B and the phone's back button are the same key.
//
// The game aims and presses with one pointer (`pointer()`): the first
// finger on the screen while it stays down (a second finger is ignored
// until the first lifts), else the left mouse button, else the aim that
// keys or a gamepad steer (`InjectAim`), which a finger or a mouse press
// takes over at any moment.
#include <array>
#include <string>
#include <vector>

#include "platform/Vec.h"

namespace gp {

enum class KeyCode {
    None,
    Escape, Space, Return, Tab, Backspace,
    Left, Right, Up, Down,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};
// Lower-case names ("left", "space", "return", "a", "1", "f11"); "enter"
// and "esc" are read as "return" and "escape". None for an unknown name.
KeyCode KeyCodeNamed(const std::string& name);
std::string KeyCodeName(KeyCode key);

// A gamepad's buttons and axes, named as SDL's game-controller mapping
// names them (the layout of the common console pads: A bottom, B right).
enum class PadButton {
    A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight, Count
};
enum class PadAxis { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };
// "a", "leftshoulder", "dpup", ...; Count for an unknown name.
PadButton PadButtonNamed(const std::string& name);
PadAxis PadAxisNamed(const std::string& name);
std::string PadButtonName(PadButton button);
std::string PadAxisName(PadAxis axis);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;  // screen pixels, origin top-left
    TouchPhase phase = TouchPhase::Began;
};

// What moves the pointer right now.
enum class PointerSource { Mouse, Touch, Aim };

// The game's one pointer for this frame.
struct Pointer {
    PointerSource source = PointerSource::Mouse;
    int fingerId = -1;   // the finger, for PointerSource::Touch
    Vector2 position;    // screen pixels, origin top-left
    bool held = false;   // down now
    bool down = false;   // went down this frame
    bool up = false;     // came up this frame (with `canceled`: let go without a release)
    bool canceled = false;
};

// Which kind of control the player used last: the focus ring shows for
// keys and pads and hides for the pointer (a click or a touch; moving the
// mouse is not using it).
enum class InputDevice { Pointer, Keys };

class Input final {
public:
    // Axes closer to rest than this read as 0 in `GetPadAxis`.
    static constexpr float kPadDeadZone = 0.25f;

    // Screen pixels, origin at the top-left of the window (or screenshot).
    static Vector2 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);  // went down this frame
    static bool GetMouseButtonUp(int button);    // went up this frame
    static bool GetKey(KeyCode key);
    // Went down this frame (and nothing has acted on the press yet). A key
    // pressed and let go within one frame is held for that frame.
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Whatever acted on this frame's press of a key or pad button says so:
    // the same press then moves nothing else (the focus ring's Return that
    // closes a screen is not also the game's shot).
    static void UseKeyDown(KeyCode key);
    static void UsePadButtonDown(PadButton button);
    static int touchCount();
    static Touch GetTouch(int index);
    // True on phones and on computers with a touch screen.
    static bool touchSupported();
    static void SetTouchSupported(bool on);

    static const Pointer& pointer();

    // Gamepads: every connected pad plays, their buttons and axes merged.
    static int padCount();
    static bool GetPadButton(PadButton button);
    static bool GetPadButtonDown(PadButton button);
    static bool GetPadButtonUp(PadButton button);
    // -1..1 (triggers 0..1), 0 inside the dead zone; Y axes grow downwards.
    static float GetPadAxis(PadAxis axis);
    // A pad was plugged in / unplugged this frame.
    static bool padAdded();
    static bool padRemoved();

    // The window has the keyboard focus; `windowFocusLost` only in the
    // frame it went away.
    static bool windowFocused();
    static bool windowFocusLost();

    static InputDevice lastDevice();

    // Event feed (backend and injection). Events queue up and take effect
    // at the start of the next frame, in order.
    static void InjectMouseMove(Vector2 screen);
    static void InjectMouseButton(int button, bool down, Vector2 screen);
    static void InjectKey(KeyCode key, bool down);
    static void InjectTouch(int fingerId, TouchPhase phase, Vector2 screen);
    // The pointer that keys or a pad steer: Began presses it at `screen`,
    // Moved moves it, Ended releases it there, Canceled lets it go with no
    // release.
    static void InjectAim(TouchPhase phase, Vector2 screen);
    // Pads are numbered by whoever feeds them (SDL's instance ids).
    static void InjectPadAdded(int pad);
    static void InjectPadRemoved(int pad);
    static void InjectPadButton(int pad, PadButton button, bool down);
    static void InjectPadAxis(int pad, PadAxis axis, float value);  // -1..1
    static void InjectWindowFocus(bool focused);
    // Puts the game's mouse at a screen point at once (the system's cursor
    // stays where it is): the focus ring clicks a world object there.
    static void PlaceMouse(Vector2 screen);

    // Applies queued events; called once per frame before the scene ticks.
    static void BeginFrame();
    static void Reset();

    // Screen size the pointer coordinates refer to.
    static Vector2 screenSize();
    static void SetScreenSize(Vector2 pixels);
};

}  // namespace gp
