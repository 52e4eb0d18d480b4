#pragma once
// The box of a UI object: its size in reference units and the point of the
// box that sits at the object's position (0..1 across, 0..1 up). The
// object's local position is relative to its parent UI object (or to the
// canvas centre), and its local scale and rotation apply as usual.
#include "platform/Component.h"
#include "platform/Vec.h"

namespace gp {

class UIRect final : public Component {
public:
    Vector2 size{100, 100};    // reference units
    Vector2 pivot{0.5f, 0.5f};  // 0..1, (0, 0) the bottom-left corner

    UIRect() = default;
    explicit UIRect(Vector2 s, Vector2 p = {0.5f, 0.5f}) : size(s), pivot(p) {}
};

}  // namespace gp
