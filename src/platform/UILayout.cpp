/*
 * Turns a scene's object tree into placements on each canvas and tests points against the boxes
 * they give. A walk goes depth first from the canvas's object, handing each child a copy of the
 * shrink gathered from held buttons above it, so siblings do not affect one another. The visitor's
 * placements already include that shrink, so the box functions need only a placement, a size and a
 * pivot.
 */
#include "platform/UILayout.h"

#include <algorithm>
#include <cmath>

#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/UIButton.h"

namespace gp {
namespace {
// The pressed look of buttons: p' = p * factor + offset, composed down the tree.
struct Squeeze {
    float factor = 1;
    Vector2 offset;
    Vector2 Apply(Vector2 p) const { return p * factor + offset; }
};

Vector2 Rotate(Vector2 v, float degrees) {
    float r = degrees * kDeg2Rad, c = std::cos(r), s = std::sin(r);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

UIPlacement PlaceOn(const GameObject* canvasObj, const GameObject* o) {
    UIPlacement p;
    p.position = canvasObj->InverseTransformPoint(o->position()).xy();
    p.rotation = o->rotation() - canvasObj->rotation();
    Vector3 cs = canvasObj->lossyScale(), s = o->lossyScale();
    // A canvas axis scaled to zero cannot be divided out, so the object's world scale stands there
    // as it is.
    p.scale = {cs.x != 0 ? s.x / cs.x : s.x, cs.y != 0 ? s.y / cs.y : s.y};
    return p;
}

bool OwnCanvas(const GameObject* o) {
    auto* c = o->GetComponent<Canvas>();
    return c && c->enabled();
}

void Visit(const GameObject* canvasObj, GameObject* o, Squeeze squeeze, const UILayout::Visitor& visit) {
    if (!o->activeInHierarchy() || o->pendingDestroy()) return;
    // The whole branch is left out here; a disabled nested canvas is walked like an ordinary
    // object.
    if (o != canvasObj && OwnCanvas(o)) return;  // drawn as a canvas of its own
    UIPlacement at = PlaceOn(canvasObj, o);
    at.position = squeeze.Apply(at.position);
    at.scale = at.scale * squeeze.factor;
    if (auto* b = o->GetComponent<UIButton>(); b && b->enabled() && b->pressed() && b->pressedLook) {
        float g = UIButton::kPressedScale;
        // Shrinks about the button's own squeezed position, which therefore stays put. With no
        // squeeze above, a button at x 100 gives offset 5 and factor 0.95, so a child at x 140
        // lands on 138.
        squeeze.offset = squeeze.offset * g + at.position * (1 - g);
        squeeze.factor *= g;
        at.scale = at.scale * g;
    }
    visit(o, at);
    // Children may be added while visiting (a hook makes a label); walk a copy.
    std::vector<GameObject*> children = o->children();
    for (GameObject* ch : children) Visit(canvasObj, ch, squeeze, visit);
}
}  // namespace

std::vector<Canvas*> UILayout::CanvasesInOrder(const Scene& scene) {
    std::vector<Canvas*> out;
    for (auto& o : scene.objects()) {
        if (!o->activeInHierarchy() || o->pendingDestroy()) continue;
        for (auto* c : o->GetComponents<Canvas>())
            if (c->enabled()) out.push_back(c);
    }
    // Stable, so canvases with equal sortingOrder keep the scene's object order.
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

void UILayout::Walk(const Canvas& canvas, const Visitor& visit) {
    if (GameObject* root = canvas.gameObject()) Visit(root, root, Squeeze{}, visit);
}

Vector2 UILayout::BoxPoint(const UIPlacement& at, Vector2 size, Vector2 pivot, Vector2 uv) {
    Vector2 local{(uv.x - pivot.x) * size.x * at.scale.x, (uv.y - pivot.y) * size.y * at.scale.y};
    return at.position + Rotate(local, at.rotation);
}

bool UILayout::BoxContains(const UIPlacement& at, Vector2 size, Vector2 pivot, Vector2 point) {
    if (at.scale.x == 0 || at.scale.y == 0) return false;
    // Undoes BoxPoint in reverse: position, rotation, then scale. Dividing by an uneven scale
    // before turning back would skew a rotated box.
    Vector2 local = Rotate(point - at.position, -at.rotation);
    local = {local.x / at.scale.x, local.y / at.scale.y};
    float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y;
    float x1 = x0 + size.x, y1 = y0 + size.y;
    // A mirrored box (negative scale) still covers the same span.
    return local.x >= std::min(x0, x1) && local.x <= std::max(x0, x1) && local.y >= std::min(y0, y1) &&
           local.y <= std::max(y0, y1);
}

}  // namespace gp
