#pragma once
// Turns the grid root of a round level after each landing: a bubble that
// lands left of the pivot turns the field clockwise, right of it
// counter-clockwise, by a quarter of the angle between the way back to
// the launcher and the way out from the pivot.
#include "platform/Component.h"
#include "platform/Vec.h"

namespace gp {

class LockLevelRounded final : public Component {
public:
    static LockLevelRounded* Instance() { return instance_; }
    float angle = 0;   // degrees, the last turn asked for
    float newRot = 0;  // degrees about the view axis, the goal rotation

    void Rotate(Vector3 _dir, Vector3 _ballPos);
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static LockLevelRounded* instance_;
};

}  // namespace gp
