#pragma once
// Where UI objects sit on their canvas, shared by the renderer and the hit
// test so that what is clicked is exactly what is drawn.
#include <functional>
#include <vector>

#include "platform/Vec.h"

namespace gp {

class Canvas;
class GameObject;
class Scene;
class UIRect;

// An object's place on its canvas, in reference units (origin at the
// canvas centre, y up).
struct UIPlacement {
    Vector2 position;      // the object's origin, where its box's pivot sits
    float rotation = 0;    // degrees, counter-clockwise
    Vector2 scale{1, 1};
};

class UILayout final {
public:
    // Enabled canvases on active objects, in drawing order.
    static std::vector<Canvas*> CanvasesInOrder(const Scene& scene);
    // Visits the canvas's active objects in drawing order (the canvas object
    // first, parents before children). Held buttons shrink with their children.
    using Visitor = std::function<void(GameObject*, const UIPlacement&)>;
    static void Walk(const Canvas& canvas, const Visitor& visit);
    // The box's corner at (u, v) in 0..1 of the box, in reference units.
    static Vector2 BoxPoint(const UIPlacement& at, Vector2 size, Vector2 pivot, Vector2 uv);
    static bool BoxContains(const UIPlacement& at, Vector2 size, Vector2 pivot, Vector2 referencePoint);
};

}  // namespace gp
