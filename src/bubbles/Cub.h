#pragma once
// The rescued pet: it floats down under its parachute to a spot at the
// bottom right of the screen and stays there.
#include <array>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vec.h"

namespace gp {

class Animator;
class GameObject;

class Cub final : public Component {
public:
    Ref<GameObject> shadow;
    Ref<GameObject> parachute;
    Ref<Animator> anim;
    std::array<Vector3, 2> randomPos{};
    Vector3 targetPos;
    bool landed = false;

    void Start() override;
    Routine Fall();
    void Landing();
};

}  // namespace gp
