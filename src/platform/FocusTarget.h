#pragma once
// Marks an object of the world (not of a canvas) that the focus ring can
// visit, such as a level on the map: keys and pads reach it as they reach
// the buttons of the screens, and pressing it calls OnPointerDown and
// OnPointerUp on its components, as a click on its collider does. On a
// button of a canvas it only marks where the ring starts (`firstFocus`).
#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/Vec.h"

namespace gp {

class FocusTarget final : public Component {
public:
    // The ring's box around the object's position, in world units, when the
    // object has no collider to take it from.
    Vector2 size{1, 1};
    // The ring starts here when it comes to a screen, rather than on the
    // largest button (the map's newest level, say).
    bool firstFocus = false;
    // Reached also out of view (a level further along a map that scrolls):
    // `onFocus` then brings it into view.
    bool outOfView = false;
    // Called when the ring comes to it.
    std::function<void(GameObject*)> onFocus;

    // Every enabled target on an active object, oldest first.
    static const std::vector<FocusTarget*>& All();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }
    ~FocusTarget() override;
};

}  // namespace gp
