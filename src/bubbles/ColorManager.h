#pragma once
// Recolours its bubble, and removes bubbles that have fallen far off the
// screen.
#include "core/ItemEnums.h"
#include "platform/Component.h"

namespace gp {

class ColorManager final : public Component {
public:
    ItemColor BallType{};  // the colour last given through SetColor

    void SetColor(ItemColor color);
    void ChangeRandomColor();
    void Update() override;
};

}  // namespace gp
