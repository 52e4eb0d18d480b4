#pragma once
// The gold star of the top-row goal. Made on an empty top-row cell while
// the board is built, it marks the top row and rides with the grid; made
// where a goal bubble popped or fell, it flies to the goal counter
// ("Target_Icon") and goes.
#include "platform/Component.h"

namespace gp {

class TargetStar final : public Component {
public:
    float flightSeconds = 0.7f;
    void Awake() override;
    void Start() override;

private:
    Routine Fly();
    bool marker_ = false;
};

}  // namespace gp
