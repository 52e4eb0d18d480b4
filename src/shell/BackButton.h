#pragma once
// On a pop-up: the back key closes it, as its close button would, when it
// is the screen on top. The press that opened the pop-up does not close it
// again.
#include "platform/Component.h"

namespace gp {

class AnimationManager;

class BackButton final : public Component {
public:
    Ref<AnimationManager> manager;

    void OnEnable() override;
    void Update() override;

private:
    int64_t shownFrame_ = -1;
};

}  // namespace gp
