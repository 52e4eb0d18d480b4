#pragma once
// The level label: the number of the level last chosen ("OpenLevel").
// It reads it when it first runs and again each time it is shown, so a
// screen opened for another level never shows the old number.
#include "platform/Component.h"

namespace gp {

class levelDisplay final : public Component {
public:
    void Start() override;
    void OnEnable() override;

private:
    void Refresh();
};

}  // namespace gp
