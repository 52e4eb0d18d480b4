#pragma once
// Shows the pets panel's "Save the pets!" only on a level whose goal is to
// free its pets: hidden from the level's first frame, and shown once the
// level is read and its goal is the pets.
#include "platform/Component.h"

namespace gp {

class targetPosManager final : public Component {
public:
    void Awake() override;
    void Update() override;

private:
    void ShowCaption(bool on);
    bool decided_ = false;
};

}  // namespace gp
