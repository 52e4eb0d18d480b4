#include "platform/UIButton.h"

#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Input.h"

namespace gp {
namespace {
// The button that gets the pointer at a screen point: the topmost UI hit
// or the nearest button above it (a label on a button clicks the button).
UIButton* ButtonAt(const Scene& scene, Vector2 screen) {
    for (GameObject* o = EventSystem::RaycastTop(scene, screen); o; o = o->parent())
        if (auto* b = o->GetComponent<UIButton>(); b && b->enabled()) return b;
    return nullptr;
}

struct PointerEdge {
    bool down = false, up = false;
    Vector2 position;
};

// The first finger or the left mouse button; the keys' aim presses no
// buttons (keys and pads press them through the focus ring), and a touch
// taken back by the system clicks nothing.
PointerEdge ReadPointer() {
    const Pointer& p = Input::pointer();
    PointerEdge e;
    if (p.source == PointerSource::Aim) return e;
    e.down = p.down;
    e.up = p.up && !p.canceled;
    e.position = p.position;
    return e;
}
}  // namespace

void UIButton::Press() {
    if (!interactable || !isActiveAndEnabled()) return;
    pressed_ = true;
    pressedFrames_ = kPressFrames;
    onClick.Invoke();
}

void UIButton::ClickEvent::Invoke() const {
    auto listeners = listeners_;  // a listener may add or remove listeners
    for (auto& fn : listeners)
        if (fn) fn();
}

void UIButton::Update() {
    if (pressedFrames_ > 0 && --pressedFrames_ == 0) pressed_ = false;
    PointerEdge p = ReadPointer();
    if (Input::pointer().up && Input::pointer().canceled) pressed_ = false;
    if (p.down && interactable && ButtonAt(*scene(), p.position) == this) pressed_ = true;
    if (p.up && pressed_) {
        pressed_ = false;
        if (interactable && ButtonAt(*scene(), p.position) == this) onClick.Invoke();
    }
}

}  // namespace gp
