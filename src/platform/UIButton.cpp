#include "platform/UIButton.h"

#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Input.h"

namespace gp {
namespace {
// The button that gets the pointer at a screen point: the topmost UI hit
// or the nearest button above it (a label on a button clicks the button).
UIButton* ButtonAt(Vector2 screen) {
    for (GameObject* o = EventSystem::RaycastTop(screen); o; o = o->parent())
        if (auto* b = o->GetComponent<UIButton>(); b && b->enabled()) return b;
    return nullptr;
}

struct PointerEdge {
    bool down = false, up = false;
    Vector2 position;
};

// Left mouse button, or the first touch when a finger is on the screen.
PointerEdge ReadPointer() {
    PointerEdge e;
    if (Input::touchCount() > 0) {
        Touch t = Input::GetTouch(0);
        e.down = t.phase == TouchPhase::Began;
        e.up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        e.position = t.position;
        if (e.down || e.up) return e;
    }
    e.down = Input::GetMouseButtonDown(0);
    e.up = Input::GetMouseButtonUp(0);
    e.position = Input::mousePosition();
    return e;
}
}  // namespace

void UIButton::ClickEvent::Invoke() const {
    auto listeners = listeners_;  // a listener may add or remove listeners
    for (auto& fn : listeners)
        if (fn) fn();
}

void UIButton::Update() {
    PointerEdge p = ReadPointer();
    if (p.down && interactable && ButtonAt(p.position) == this) pressed_ = true;
    if (p.up && pressed_) {
        pressed_ = false;
        if (interactable && ButtonAt(p.position) == this) onClick.Invoke();
    }
}

}  // namespace gp
