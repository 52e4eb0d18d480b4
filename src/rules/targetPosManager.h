#pragma once
// Keeps the pets panel only on "Save the candies" levels: a second after
// the level opens (once the level's presentation is known) it leaves the
// view on every other level.
#include "platform/Component.h"

namespace gp {

class targetPosManager final : public Component {
public:
    void Start() override;

private:
    Routine Place();
    int GameModeType() const;
};

}  // namespace gp
