/*
 * Turns injected device events into held, pressed and released state that game code can poll each
 * frame. The Inject calls only add to a queue; BeginFrame clears the previous frame's presses and
 * releases, then hands the events in order to Apply, which updates the mouse, keys, touches, pads
 * and the one shared pointer. It stops at an event that would end a press begun in the same frame
 * and keeps the rest for the next. All of this lives in a single static State without locking, so
 * calls belong on one thread, with BeginFrame ahead of the frame's polling.
 */
#include "platform/Input.h"

#include <cmath>
#include <deque>
#include <map>

namespace gp {
namespace {

constexpr size_t kKeys = size_t(KeyCode::Count);
constexpr size_t kButtons = size_t(PadButton::Count);
constexpr size_t kAxes = size_t(PadAxis::Count);

// Some Inject functions fill this by position as kind, button, down, pos, so the order of the
// first four fields matters.
struct Event {
    enum Kind { Move, Button, Key, TouchEv, Aim, PadAdd, PadRemove, PadPress, PadMove, Focus } kind;
    int button = 0;  // mouse button, finger, or pad
    bool down = false;
    Vector2 pos;
    KeyCode key = KeyCode::None;
    TouchPhase phase = TouchPhase::Began;
    int which = 0;  // pad button or axis
    float value = 0;
};

// One pad's own state; State also keeps the buttons of all pads merged.
struct Pad {
    std::array<bool, kButtons> held{};
    std::array<float, kAxes> axes{};
};

// Who drives the shared pointer. A press keeps its owner until it ends, except that a mouse or
// finger press may take over from Aim.
enum class Owner { None, Mouse, Finger, Aim };

struct State {
    std::deque<Event> queue;
    Vector2 mouse;
    // `held` lasts as long as the button does; `down` and `up` mark changes of the current frame
    // and are cleared by BeginFrame. The key and pad arrays follow the same pattern.
    std::array<bool, 3> held{}, down{}, up{};
    std::array<bool, kKeys> keyboard{};  // keys held on the keyboard itself
    // What callers see: the keyboard merged with the pad button that doubles as Escape.
    std::array<bool, kKeys> keyHeld{}, keyDown{}, keyUp{};
    std::array<bool, kKeys> keyUsed{};  // presses of this frame something has acted on
    std::vector<Touch> touches;
    bool touchSupported = false;
    Vector2 screen{540, 960};

    Pointer pointer;
    Owner owner = Owner::None;

    std::map<int, Pad> pads;
    // Merged over all pads, so callers need not know which pad was pressed.
    std::array<bool, kButtons> padHeld{}, padDown{}, padUp{}, padUsed{};
    bool padAdded = false, padRemoved = false;

    bool focused = true, focusLost = false;
    InputDevice last = InputDevice::Pointer;
};
// Built on first use, so a call made during static initialisation finds a ready state.
State& S() {
    static State s;
    return s;
}

// This table and the two below are indexed by enum value, so their order must follow the enums.
const char* const kKeyNames[kKeys] = {
    "none", "escape", "space", "return", "tab", "backspace", "left", "right", "up", "down",
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s", "t", "u", "v",
    "w", "x", "y", "z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12"};
const char* const kButtonNames[kButtons] = {"a",          "b",           "x",          "y",           "back",
                                            "guide",      "start",       "leftstick",  "rightstick",  "leftshoulder",
                                            "rightshoulder", "dpup",     "dpdown",     "dpleft",      "dpright"};
const char* const kAxisNames[kAxes] = {"leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"};

// The back key is held while Escape is, or a pad's B.
bool Combined(const State& s, size_t k) {
    return s.keyboard[k] || (k == size_t(KeyCode::Escape) && s.padHeld[size_t(PadButton::B)]);
}

// Derives presses and releases from changes in the merged state. With Escape held on the keyboard,
// pressing a pad's B is no new press, and the release comes only when both are up.
void SetKeyState(State& s, size_t k) {
    bool now = Combined(s, k);
    if (now && !s.keyHeld[k]) s.keyDown[k] = true;
    if (!now && s.keyHeld[k]) s.keyUp[k] = true;
    s.keyHeld[k] = now;
}

// A button is held while at least one pad holds it: if two pads hold A, letting go on one gives no
// release.
void RefreshPadButton(State& s, size_t b) {
    bool now = false;
    for (auto& [id, pad] : s.pads) now = now || pad.held[b];
    if (now && !s.padHeld[b]) s.padDown[b] = true;
    if (!now && s.padHeld[b]) s.padUp[b] = true;
    s.padHeld[b] = now;
    // Must come after padHeld is updated, since Combined reads it.
    if (b == size_t(PadButton::B)) SetKeyState(s, size_t(KeyCode::Escape));
}

void Press(State& s, PointerSource source, int finger, Vector2 at) {
    s.pointer.source = source;
    s.pointer.fingerId = finger;
    s.pointer.position = at;
    s.pointer.held = true;
    s.pointer.down = true;
    s.owner = source == PointerSource::Mouse ? Owner::Mouse : source == PointerSource::Touch ? Owner::Finger : Owner::Aim;
}

// Leaves source, finger and position as they were, so code reacting to `up` can still tell what
// was released and where.
void Release(State& s, bool canceled) {
    s.pointer.held = false;
    s.pointer.up = true;
    s.pointer.canceled = canceled;
    s.owner = Owner::None;
}

// The result points into the touches vector, so it must not be kept across an insertion or
// removal.
Touch* FindTouch(State& s, int finger) {
    for (auto& t : s.touches)
        if (t.fingerId == finger) return &t;
    return nullptr;
}

// An event that ends a press begun in this same frame waits for the next
// one (with everything after it), so that both halves are seen.
bool EndsPressOfThisFrame(State& s, const Event& e) {
    switch (e.kind) {
        case Event::Button:
            return !e.down && e.button >= 0 && e.button <= 2 && s.down[size_t(e.button)];
        case Event::Key:  // a quick tap is held for one frame
            // The keyboard's own state is checked as well, because keyDown for Escape may come
            // from a pad and must not hold back a keyboard event.
            return !e.down && size_t(e.key) < kKeys && s.keyboard[size_t(e.key)] && s.keyDown[size_t(e.key)];
        case Event::PadPress:
            if (e.down || e.which < 0 || size_t(e.which) >= kButtons) return false;
            // The count test comes before the index operator, which would otherwise create a pad
            // nobody has connected.
            return s.padDown[size_t(e.which)] && s.pads.count(e.button) && s.pads[e.button].held[size_t(e.which)];
        case Event::TouchEv:
            if (e.phase != TouchPhase::Ended && e.phase != TouchPhase::Canceled) return false;
            if (Touch* t = FindTouch(s, e.button)) return t->phase == TouchPhase::Began;
            return false;
        case Event::Aim:
            return (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled) && s.owner == Owner::Aim &&
                   s.pointer.down;
        default: return false;
    }
}

void Apply(State& s, const Event& e) {
    switch (e.kind) {
        case Event::Move:
            s.mouse = e.pos;
            // While a finger or the aim holds the pointer, mouse moves update only s.mouse and
            // cannot drag that press along.
            if (s.owner == Owner::None || s.owner == Owner::Mouse) {
                s.pointer.position = e.pos;
                if (s.owner == Owner::None) {
                    s.pointer.source = PointerSource::Mouse;
                    s.pointer.fingerId = -1;
                }
            }
            // Moving alone is not using it: a window that opens or grows
            // under a resting mouse sends moves too.
            break;
        case Event::Button: {
            if (e.button < 0 || e.button > 2) break;
            const size_t b = size_t(e.button);
            s.mouse = e.pos;
            // Compared with the held state, so a repeated down event makes no second press.
            if (e.down && !s.held[b]) s.down[b] = true;
            if (!e.down && s.held[b]) s.up[b] = true;
            s.held[b] = e.down;
            s.last = InputDevice::Pointer;
            // Only button 0 drives the shared pointer; the other two are visible through the mouse
            // button calls alone.
            if (b != 0) break;
            // A mouse press takes the pointer from the keys' aim, never from a finger.
            if (e.down && (s.owner == Owner::None || s.owner == Owner::Aim))
                Press(s, PointerSource::Mouse, -1, e.pos);
            else if (!e.down && s.owner == Owner::Mouse) {
                s.pointer.position = e.pos;
                Release(s, false);
            }
            break;
        }
        case Event::Key: {
            const size_t k = size_t(e.key);
            // Index 0 is "none"; it and values past the table are dropped.
            if (k == 0 || k >= kKeys) break;
            s.keyboard[k] = e.down;
            SetKeyState(s, k);
            if (e.down) s.last = InputDevice::Keys;
            break;
        }
        case Event::TouchEv: {
            Touch* t = FindTouch(s, e.button);
            // A finger that lifted and landed again within one frame reuses its entry, which goes
            // back to Began, so no id is listed twice.
            if (t) {
                // A finger that came down this frame keeps its Began until the next one.
                if (!(t->phase == TouchPhase::Began && e.phase == TouchPhase::Moved)) t->phase = e.phase;
                t->position = e.pos;
            } else if (e.phase == TouchPhase::Began) {
                s.touches.push_back({e.button, e.pos, e.phase});
            } else {
                break;  // the end of a touch nobody saw begin
            }
            s.last = InputDevice::Pointer;
            // Further fingers get their own entries in touches but leave the pointer to the one
            // that owns it.
            const bool mine = s.owner == Owner::Finger && s.pointer.fingerId == e.button;
            if (e.phase == TouchPhase::Began && (s.owner == Owner::None || s.owner == Owner::Aim))
                Press(s, PointerSource::Touch, e.button, e.pos);
            else if (mine && e.phase == TouchPhase::Moved)
                s.pointer.position = e.pos;
            else if (mine && (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled)) {
                s.pointer.position = e.pos;
                Release(s, e.phase == TouchPhase::Canceled);
            }
            break;
        }
        case Event::Aim:
            // The aim has the weakest claim: it starts only on a free pointer, and once a mouse or
            // finger press has taken over, its later moves and end are ignored.
            if (e.phase == TouchPhase::Began && s.owner == Owner::None)
                Press(s, PointerSource::Aim, -1, e.pos);
            else if (s.owner == Owner::Aim && e.phase == TouchPhase::Moved)
                s.pointer.position = e.pos;
            else if (s.owner == Owner::Aim && (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled)) {
                s.pointer.position = e.pos;
                Release(s, e.phase == TouchPhase::Canceled);
            }
            break;
        case Event::PadAdd:
            // emplace succeeds only for a new id, so a pad announced twice is reported once.
            if (s.pads.emplace(e.button, Pad{}).second) s.padAdded = true;
            break;
        case Event::PadRemove:
            if (s.pads.erase(e.button)) {
                s.padRemoved = true;
                // Releases whatever the departed pad was holding; without this its buttons would
                // stay down in the merged state.
                for (size_t b = 0; b < kButtons; ++b) RefreshPadButton(s, b);
            }
            break;
        case Event::PadPress:
            if (e.which < 0 || size_t(e.which) >= kButtons) break;
            // A pad heard from before it was announced is added here and reported as new.
            if (s.pads.emplace(e.button, Pad{}).second) s.padAdded = true;
            s.pads[e.button].held[size_t(e.which)] = e.down;
            RefreshPadButton(s, size_t(e.which));
            if (e.down) s.last = InputDevice::Keys;
            break;
        case Event::PadMove:
            // A NaN would come out of the fmin below as 1 and read as a full push, so values that
            // are not finite are dropped.
            if (e.which < 0 || size_t(e.which) >= kAxes || !std::isfinite(e.value)) break;
            if (s.pads.emplace(e.button, Pad{}).second) s.padAdded = true;
            s.pads[e.button].axes[size_t(e.which)] = std::fmax(-1.f, std::fmin(1.f, e.value));
            // Small drift of a resting stick must not change which device counts as last used.
            if (std::fabs(e.value) > Input::kPadDeadZone) s.last = InputDevice::Keys;
            break;
        case Event::Focus:
            // Marks only the change from focused to unfocused, so repeated loss events within that
            // state do not count again.
            if (!e.down && s.focused) s.focusLost = true;
            s.focused = e.down;
            break;
    }
}

}  // namespace

// Matching is case-sensitive, with "enter" and "esc" as extra spellings; an unknown name gives
// None.
KeyCode KeyCodeNamed(const std::string& name) {
    if (name == "enter") return KeyCode::Return;
    if (name == "esc") return KeyCode::Escape;
    for (size_t k = 1; k < kKeys; ++k)
        if (name == kKeyNames[k]) return KeyCode(k);
    return KeyCode::None;
}
std::string KeyCodeName(KeyCode key) { return size_t(key) < kKeys ? kKeyNames[size_t(key)] : "none"; }

PadButton PadButtonNamed(const std::string& name) {
    for (size_t b = 0; b < kButtons; ++b)
        if (name == kButtonNames[b]) return PadButton(b);
    // Count stands for "no such button"; the button queries reject it through their range check.
    return PadButton::Count;
}
PadAxis PadAxisNamed(const std::string& name) {
    for (size_t a = 0; a < kAxes; ++a)
        if (name == kAxisNames[a]) return PadAxis(a);
    return PadAxis::Count;
}
std::string PadButtonName(PadButton b) { return size_t(b) < kButtons ? kButtonNames[size_t(b)] : "none"; }
std::string PadAxisName(PadAxis a) { return size_t(a) < kAxes ? kAxisNames[size_t(a)] : "none"; }

Vector2 Input::mousePosition() { return S().mouse; }
bool Input::GetMouseButton(int b) { return b >= 0 && b < 3 && S().held[size_t(b)]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < 3 && S().down[size_t(b)]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < 3 && S().up[size_t(b)]; }
bool Input::GetKey(KeyCode k) { return size_t(k) < kKeys && S().keyHeld[size_t(k)]; }
// A press marked as used is hidden here, while GetKey and GetKeyUp still report the key.
bool Input::GetKeyDown(KeyCode k) { return size_t(k) < kKeys && S().keyDown[size_t(k)] && !S().keyUsed[size_t(k)]; }
bool Input::GetKeyUp(KeyCode k) { return size_t(k) < kKeys && S().keyUp[size_t(k)]; }
int Input::touchCount() { return int(S().touches.size()); }
Touch Input::GetTouch(int i) {
    auto& t = S().touches;
    return i >= 0 && size_t(i) < t.size() ? t[size_t(i)] : Touch{};
}
bool Input::touchSupported() { return S().touchSupported; }
void Input::SetTouchSupported(bool on) { S().touchSupported = on; }
// Refers to the live state, which changes with the next BeginFrame; copy it to compare frames.
const Pointer& Input::pointer() { return S().pointer; }

int Input::padCount() { return int(S().pads.size()); }
bool Input::GetPadButton(PadButton b) { return size_t(b) < kButtons && S().padHeld[size_t(b)]; }
bool Input::GetPadButtonDown(PadButton b) {
    return size_t(b) < kButtons && S().padDown[size_t(b)] && !S().padUsed[size_t(b)];
}
// Claims this frame's press, so later GetKeyDown calls return false until BeginFrame clears the
// mark. Pad buttons have marks of their own: using Escape does not use B.
void Input::UseKeyDown(KeyCode k) {
    if (size_t(k) < kKeys) S().keyUsed[size_t(k)] = true;
}
void Input::UsePadButtonDown(PadButton b) {
    if (size_t(b) < kButtons) S().padUsed[size_t(b)] = true;
}
bool Input::GetPadButtonUp(PadButton b) { return size_t(b) < kButtons && S().padUp[size_t(b)]; }
// The pad pushed furthest wins and keeps its sign: 0.3 and -0.8 give -0.8. The dead zone is
// applied to the winner, and values beyond it are returned without rescaling.
float Input::GetPadAxis(PadAxis a) {
    if (size_t(a) >= kAxes) return 0;
    float strongest = 0;
    for (auto& [id, pad] : S().pads)
        if (std::fabs(pad.axes[size_t(a)]) > std::fabs(strongest)) strongest = pad.axes[size_t(a)];
    return std::fabs(strongest) < kPadDeadZone ? 0.f : strongest;
}
bool Input::padAdded() { return S().padAdded; }
bool Input::padRemoved() { return S().padRemoved; }
bool Input::windowFocused() { return S().focused; }
bool Input::windowFocusLost() { return S().focusLost; }
InputDevice Input::lastDevice() { return S().last; }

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
void Input::InjectAim(TouchPhase phase, Vector2 p) {
    Event e{Event::Aim};
    e.phase = phase;
    e.pos = p;
    S().queue.push_back(e);
}
void Input::InjectPadAdded(int pad) { S().queue.push_back({Event::PadAdd, pad}); }
void Input::InjectPadRemoved(int pad) { S().queue.push_back({Event::PadRemove, pad}); }
void Input::InjectPadButton(int pad, PadButton b, bool down) {
    Event e{Event::PadPress, pad, down};
    e.which = int(b);
    S().queue.push_back(e);
}
void Input::InjectPadAxis(int pad, PadAxis a, float value) {
    Event e{Event::PadMove, pad};
    e.which = int(a);
    e.value = value;
    S().queue.push_back(e);
}
// Bypasses the queue: the position changes at once, with no press and no effect on the last used
// device.
void Input::PlaceMouse(Vector2 screen) {
    auto& s = S();
    s.mouse = screen;
    if (s.owner == Owner::None || s.owner == Owner::Mouse) s.pointer.position = screen;
}

void Input::InjectWindowFocus(bool focused) { S().queue.push_back({Event::Focus, 0, focused}); }

void Input::BeginFrame() {
    auto& s = S();
    // Presses, releases and used marks last one frame; held states carry over.
    s.down.fill(false);
    s.up.fill(false);
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    s.keyUsed.fill(false);
    s.padDown.fill(false);
    s.padUsed.fill(false);
    s.padUp.fill(false);
    s.padAdded = s.padRemoved = false;
    s.focusLost = false;
    s.pointer.down = s.pointer.up = s.pointer.canceled = false;
    // Touches that ended last frame are gone; the rest are stationary until they move.
    std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : s.touches) t.phase = TouchPhase::Stationary;
    std::deque<Event> later;
    while (!s.queue.empty()) {
        Event e = s.queue.front();
        s.queue.pop_front();
        // Everything behind the waiting event waits too, which keeps the order. Down, up, down, up
        // on one button in a single batch takes three frames: down, then up and down, then up.
        if (EndsPressOfThisFrame(s, e)) {
            later.push_back(e);
            while (!s.queue.empty()) {
                later.push_back(s.queue.front());
                s.queue.pop_front();
            }
            break;
        }
        Apply(s, e);
    }
    s.queue = std::move(later);
}

// Drops queued events and all held state without reporting releases, but keeps touch support and
// screen size, which are set through their own calls.
void Input::Reset() {
    bool touch = S().touchSupported;
    Vector2 screen = S().screen;
    S() = State{};
    S().touchSupported = touch;
    S().screen = screen;
}

}  // namespace gp
