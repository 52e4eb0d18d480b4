#pragma once
// Mouse, touch and keys, read per frame. The window backend feeds events
// from SDL; tests and the scripted player inject the same events, so a
// scripted press travels the same path as a real one. The back key is
// Escape (and the phone's back button later).
#include <array>
#include <vector>

#include "platform/Vec.h"

namespace gp {

enum class KeyCode { None, Escape, Space, Return, W, L, D, M, P, R, S, Left, Right, Up, Down, Count };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;  // screen pixels, origin top-left
    TouchPhase phase = TouchPhase::Began;
};

class Input final {
public:
    // Screen pixels, origin at the top-left of the window (or screenshot).
    static Vector2 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);  // went down this frame
    static bool GetMouseButtonUp(int button);    // went up this frame
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static int touchCount();
    static Touch GetTouch(int index);
    // True on phones; the desktop game plays with the mouse.
    static bool touchSupported();
    static void SetTouchSupported(bool on);

    // Event feed (backend and injection). Events queue up and take effect
    // at the start of the next frame, in order.
    static void InjectMouseMove(Vector2 screen);
    static void InjectMouseButton(int button, bool down, Vector2 screen);
    static void InjectKey(KeyCode key, bool down);
    static void InjectTouch(int fingerId, TouchPhase phase, Vector2 screen);

    // Applies queued events; called once per frame before the scene ticks.
    static void BeginFrame();
    static void Reset();

    // Screen size the pointer coordinates refer to.
    static Vector2 screenSize();
    static void SetScreenSize(Vector2 pixels);
};

}  // namespace gp
