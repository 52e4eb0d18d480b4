#pragma once
// The map's reward button: a rewarded video for 10 gems, confirmed by the
// pop-up afterMapReward.
#include "platform/Component.h"

namespace gp {

class GameObject;

class map_reward final : public Component {
public:
    Ref<GameObject> afterMapReward;
    void showRewardVideo();
};

}  // namespace gp
