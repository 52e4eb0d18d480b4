#include "platform/Input.h"

#include <deque>

namespace gp {
namespace {
struct Event {
    enum Kind { Move, Button, Key, TouchEv } kind;
    int button = 0;
    bool down = false;
    Vector2 pos;
    KeyCode key = KeyCode::None;
    TouchPhase phase = TouchPhase::Began;
};

struct State {
    std::deque<Event> queue;
    Vector2 mouse;
    std::array<bool, 3> held{}, down{}, up{};
    std::array<bool, size_t(KeyCode::Count)> keyHeld{}, keyDown{}, keyUp{};
    std::vector<Touch> touches;
    bool touchSupported = false;
    Vector2 screen{540, 960};
};
State& S() {
    static State s;
    return s;
}
}  // namespace

Vector2 Input::mousePosition() { return S().mouse; }
bool Input::GetMouseButton(int b) { return b >= 0 && b < 3 && S().held[size_t(b)]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < 3 && S().down[size_t(b)]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < 3 && S().up[size_t(b)]; }
bool Input::GetKey(KeyCode k) { return S().keyHeld[size_t(k)]; }
bool Input::GetKeyDown(KeyCode k) { return S().keyDown[size_t(k)]; }
bool Input::GetKeyUp(KeyCode k) { return S().keyUp[size_t(k)]; }
int Input::touchCount() { return int(S().touches.size()); }
Touch Input::GetTouch(int i) {
    auto& t = S().touches;
    return i >= 0 && size_t(i) < t.size() ? t[size_t(i)] : Touch{};
}
bool Input::touchSupported() { return S().touchSupported; }
void Input::SetTouchSupported(bool on) { S().touchSupported = on; }
Vector2 Input::screenSize() { return S().screen; }
void Input::SetScreenSize(Vector2 p) { S().screen = p; }

void Input::InjectMouseMove(Vector2 p) { S().queue.push_back({Event::Move, 0, false, p}); }
void Input::InjectMouseButton(int b, bool d, Vector2 p) { S().queue.push_back({Event::Button, b, d, p}); }
void Input::InjectKey(KeyCode k, bool d) {
    Event e{Event::Key};
    e.key = k;
    e.down = d;
    S().queue.push_back(e);
}
void Input::InjectTouch(int finger, TouchPhase phase, Vector2 p) {
    Event e{Event::TouchEv};
    e.button = finger;
    e.phase = phase;
    e.pos = p;
    S().queue.push_back(e);
}

void Input::BeginFrame() {
    auto& s = S();
    s.down.fill(false);
    s.up.fill(false);
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    // Touches that ended last frame are gone; the rest are stationary until they move.
    std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : s.touches) t.phase = TouchPhase::Stationary;
    // A press and release of the same button in one frame would cancel out;
    // keep the release for the next frame so both are seen.
    std::deque<Event> later;
    while (!s.queue.empty()) {
        Event e = s.queue.front();
        s.queue.pop_front();
        switch (e.kind) {
            case Event::Move: s.mouse = e.pos; break;
            case Event::Button:
                if (e.button < 0 || e.button > 2) break;
                if (!e.down && s.down[size_t(e.button)]) {
                    later.push_back(e);
                    while (!s.queue.empty()) {
                        later.push_back(s.queue.front());
                        s.queue.pop_front();
                    }
                    break;
                }
                s.mouse = e.pos;
                if (e.down && !s.held[size_t(e.button)]) s.down[size_t(e.button)] = true;
                if (!e.down && s.held[size_t(e.button)]) s.up[size_t(e.button)] = true;
                s.held[size_t(e.button)] = e.down;
                break;
            case Event::Key: {
                size_t k = size_t(e.key);
                if (e.down && !s.keyHeld[k]) s.keyDown[k] = true;
                if (!e.down && s.keyHeld[k]) s.keyUp[k] = true;
                s.keyHeld[k] = e.down;
                break;
            }
            case Event::TouchEv: {
                bool found = false;
                for (auto& t : s.touches)
                    if (t.fingerId == e.button) {
                        t.phase = e.phase;
                        t.position = e.pos;
                        found = true;
                    }
                if (!found) s.touches.push_back({e.button, e.pos, e.phase});
                break;
            }
        }
    }
    s.queue = std::move(later);
}

void Input::Reset() {
    bool touch = S().touchSupported;
    Vector2 screen = S().screen;
    S() = State{};
    S().touchSupported = touch;
    S().screen = screen;
}

}  // namespace gp
