#pragma once
// The pointer-over-UI test and the UI hit test of a scene. An
// element is hit where its UIRect covers the point, if it is a raycast
// target (a UIImage or UIText with raycastTarget, or a UIButton), its
// object is active and its canvas is enabled. The topmost hit is the one
// drawn last.
#include "platform/Vec.h"

namespace gp {

class GameObject;
class Scene;

class EventSystem final {
public:
    // The mouse (which touches also move) is over a raycast target.
    static bool IsPointerOverGameObject(const Scene& scene);
    // That touch is over a raycast target; false when there is no such touch.
    static bool IsPointerOverGameObject(const Scene& scene, int fingerId);
    // The topmost raycast target's object under a screen point (pixels,
    // origin top-left, against Input::screenSize()); nullptr over nothing.
    static GameObject* RaycastTop(const Scene& scene, Vector2 screenPixels);
    static GameObject* RaycastTop(const Scene& scene, Vector2 screenPixels, Vector2 screenSize);
};

}  // namespace gp
