#pragma once
// The level screen's goal panel: a caption naming the level's own goal in
// the goal banner's words ("Clear the top row!", "Save the pets!", "Reach
// the wheel!"), hidden from the level's first frame and shown for the rest
// of the level once the level is read.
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
