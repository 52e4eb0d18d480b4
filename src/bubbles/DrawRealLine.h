#pragma once
// The aiming line as one continuous line through the launcher, the bend
// and the end, in the launcher bubble's colour, its picture scrolling along
// it. It computes the same path as DrawLine; a scene carries one of the two
// (the game scene uses DrawLine). Needs a LineRenderer on its object.
#include <array>

#include "bubbles/AimPath.h"

namespace gp {

class DrawRealLine final : public AimPath {
public:
    void GeneratePoints(int num) override;
    void GeneratePositionsPoints(const std::array<Vector2, 3>& waypoints_, int num) override;
    void HidePoints(int num) override;
    void HideAllPoints() override;

    void Start() override;
    void Update() override;
};

}  // namespace gp
