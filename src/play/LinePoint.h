#pragma once
// One dot of the aiming line, with the glow it shows while the long-aim
// booster is on. The line (DrawLine) places it.
#include "platform/Component.h"
#include "platform/Ref.h"

namespace gp {

class GameObject;

class LinePoint final : public Component {
public:
    Ref<GameObject> light;  // the glow
};

}  // namespace gp
