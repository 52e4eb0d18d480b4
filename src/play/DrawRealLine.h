#pragma once
// The aiming line as one continuous line along the path, through every
// bounce, in the launcher bubble's colour, its picture scrolling along it.
// It shows the same path as DrawLine; a scene carries one of the two (the
// game scene uses DrawLine). Needs a LineRenderer on its object.
#include "play/AimPath.h"
#include "platform/Ref.h"

namespace gp {

class LineRenderer;

class DrawRealLine final : public AimPath {
public:
    Ref<LineRenderer> line;

    void Present() override;
    void HideAllPoints() override;

    void Start() override;
    void Update() override;
};

}  // namespace gp
