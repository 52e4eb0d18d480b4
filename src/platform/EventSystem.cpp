/*
 * Answers which UI object lies under a screen point. RaycastTop walks the canvases in the order
 * UILayout gives, and the objects of each, and lets a later hit replace an earlier one, so the
 * last one visited wins. The pointer and finger tests pass it a position from Input and only ask
 * whether it found anything.
 */
#include "platform/EventSystem.h"

#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UILayout.h"
#include "platform/UIRect.h"
#include "platform/UIText.h"

namespace gp {
namespace {
// One enabled component is enough: an object whose button is disabled is still hit through an
// image that is a raycast target.
bool IsRaycastTarget(const GameObject* o) {
    for (auto* i : o->GetComponents<UIImage>())
        if (i->enabled() && i->raycastTarget) return true;
    for (auto* t : o->GetComponents<UIText>())
        if (t->enabled() && t->raycastTarget) return true;
    for (auto* b : o->GetComponents<UIButton>())
        if (b->enabled()) return true;
    return false;
}
}  // namespace

GameObject* EventSystem::RaycastTop(const Scene& scene, Vector2 screenPixels, Vector2 screenSize) {
    GameObject* top = nullptr;
    for (Canvas* canvas : UILayout::CanvasesInOrder(scene)) {
        // Converted anew for each canvas, because the mapping depends on its wholeScreen setting.
        const Vector2 point = Canvas::ScreenToReference(screenPixels, screenSize, canvas->wholeScreen);
        UILayout::Walk(*canvas, [&](GameObject* o, const UIPlacement& at) {
            auto* rect = o->GetComponent<UIRect>();
            if (!rect || !IsRaycastTarget(o)) return;
            if (UILayout::BoxContains(at, rect->size, rect->pivot, point)) top = o;
        });
    }
    return top;
}

GameObject* EventSystem::RaycastTop(const Scene& scene, Vector2 screenPixels) {
    return RaycastTop(scene, screenPixels, Input::screenSize());
}

bool EventSystem::IsPointerOverGameObject(const Scene& scene) {
    return RaycastTop(scene, Input::mousePosition()) != nullptr;
}

bool EventSystem::IsPointerOverGameObject(const Scene& scene, int fingerId) {
    // A finger id is not an index into the touches, so it has to be searched for.
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch t = Input::GetTouch(i);
        if (t.fingerId == fingerId) return RaycastTop(scene, t.position) != nullptr;
    }
    return false;
}

}  // namespace gp
