/*
 * Turns a one-finger or mouse drag into camera movement and lets the view glide on afterwards.
 * Update reads the input into a OneTouch, then either drags through MoveView and SetPosition or
 * spends what is left of `deltaV`. The glide writes the position without clamping, and LateUpdate
 * brings it back inside the bounds in the same frame. `_prevPosition`, `deltaV`, `touched` and
 * `pressOverUi_` carry a gesture from frame to frame.
 */
#include "progress/MapCamera.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "progress/scrollDisabler.h"

namespace gp {

namespace {

// The single finger on the screen this frame, with the mouse standing in
// for a finger on the desktop. `count` is the number of fingers down.
struct OneTouch {
    int count = 0;
    TouchPhase phase = TouchPhase::Stationary;
    Vector2 position;
    // Stays -1 for the mouse, which tells Update which pointer test to use.
    int fingerId = -1;
};

OneTouch ReadTouch(Vector2 previous) {
    OneTouch t;
    if (Input::touchCount() > 0) {
        t.count = Input::touchCount();
        // With two or more fingers only the count is filled in, as Update looks at the rest only
        // when it is 1.
        if (t.count == 1) {
            Touch f = Input::GetTouch(0);
            t.phase = f.phase;
            t.position = f.position;
            t.fingerId = f.fingerId;
        }
        return t;
    }
    t.position = Input::mousePosition();
    if (Input::GetMouseButtonDown(0)) {
        t.count = 1;
        t.phase = TouchPhase::Began;
    } else if (Input::GetMouseButtonUp(0)) {
        t.count = 1;
        t.phase = TouchPhase::Ended;
    } else if (Input::GetMouseButton(0)) {
        t.count = 1;
        t.phase = t.position == previous ? TouchPhase::Stationary : TouchPhase::Moved;
    }
    return t;
}

}  // namespace

gp::Camera* MapCamera::Cam() const {
    if (gp::Camera* c = Camera.get()) return c;
    return GetComponent<gp::Camera>();
}

Vector2 MapCamera::position() const { return gameObject()->position().xy(); }

Vector2 MapCamera::HalfView() const {
    gp::Camera* c = Cam();
    const float h = c ? c->orthographicSize : 5;
    const Vector2 screen = Input::screenSize();
    // The camera's own aspect comes first, then the screen's, then 1. A half height of 5 on a 1080
    // x 1920 screen gives 0.5625 and a half width of 2.8125.
    const float aspect = c && c->aspect > 0 ? c->aspect : (screen.y > 0 ? screen.x / screen.y : 1);
    return {h * aspect, h};
}

Vector2 MapCamera::Clamp(Vector2 p) const {
    const Vector2 half = HalfView();
    auto axis = [](float v, float lo, float hi, float halfView) {
        // For bounds 0 to 10 and a half view of 3, a value of 9 becomes 7; with a half view of 6
        // the view does not fit and is centred at 5.
        if (hi - lo < 2 * halfView) return (lo + hi) / 2;
        return std::min(std::max(v, lo + halfView), hi - halfView);
    };
    return {axis(p.x, Bounds.min().x, Bounds.max().x, half.x), axis(p.y, Bounds.min().y, Bounds.max().y, half.y)};
}

void MapCamera::SetPosition(Vector2 p) {
    const Vector2 c = Clamp(p);
    const Vector3 now = gameObject()->position();
    if (c.x != now.x || c.y != now.y) gameObject()->SetPosition({c.x, c.y, now.z});
}

void MapCamera::MoveView(Vector2 fromScreen, Vector2 toScreen) {
    gp::Camera* c = Cam();
    if (!c) return;
    const Vector3 a = c->ScreenToWorldPoint(fromScreen), b = c->ScreenToWorldPoint(toScreen);
    // Start minus end: the camera moves against the finger, so the map point under the finger
    // stays under it.
    SetPosition(gameObject()->localPosition().xy() + (a.xy() - b.xy()));
}

void MapCamera::Update() {
    if (auto* d = GetComponent<scrollDisabler>(); d && d->Blocking()) return;
    const OneTouch t = ReadTouch(_prevPosition);
    if (t.count == 1) {
        const bool overUi = t.fingerId >= 0 ? EventSystem::IsPointerOverGameObject(*scene(), t.fingerId)
                                            : EventSystem::IsPointerOverGameObject(*scene());
        switch (t.phase) {
            case TouchPhase::Began:
                touched = true;
                deltaV = {0, 0};
                _prevPosition = t.position;
                // Remembered for the whole gesture, so a press on the interface that slides off it
                // still moves nothing.
                pressOverUi_ = overUi;
                break;
            case TouchPhase::Moved: {
                if (!overUi && !pressOverUi_) MoveView(_prevPosition, t.position);
                const float scale = Canvas::ScaleFor(Input::screenSize());
                // At a scale of 0.5, a finger going from x = 300 to 280 gives 40 reference units,
                // which a glide turns into about 1.33 world units a frame before decay.
                deltaV = {(_prevPosition.x - t.position.x) / scale, (t.position.y - _prevPosition.y) / scale};
                if (overUi || pressOverUi_) deltaV = {0, 0};
                _prevPosition = t.position;
                break;
            }
            case TouchPhase::Stationary:
                // A finger that has stopped lifts without a fling.
                deltaV = {0, 0};
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                // `deltaV` is left alone here: the last drag is what starts the glide.
                touched = false;
                pressOverUi_ = false;
                break;
        }
        return;
    }
    // Still set when a second finger joins a drag, so the view does not glide under two fingers.
    if (touched) return;
    deltaV = deltaV - deltaV * (Time::deltaTime * kGlideDecay);
    // The decay shrinks the drag by a share (at 0.02 s a frame, 30 becomes 24) and would hardly
    // reach zero, so a tiny rest is cut off.
    if (deltaV.SqrLength() < 1e-6f) {
        deltaV = {0, 0};
        return;
    }
    const Vector3 p = gameObject()->position();
    gameObject()->SetPosition({p.x + deltaV.x / kGlideDivisor, p.y + deltaV.y / kGlideDivisor, p.z});
}

// Runs even when Update returned early, so the view also stays inside after the screen size or the
// bounds change.
void MapCamera::LateUpdate() { SetPosition(position()); }

}  // namespace gp
