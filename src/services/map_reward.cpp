#include "services/map_reward.h"

#include "services/ads.h"
#include "core/SoundBase.h"

namespace gp {

void map_reward::showRewardVideo() {
    SoundBase::Play(*scene(), "click");
    ads* a = ads::In(*scene());
    if (!a) return;  // no controller in this run (a tool, a test without adverts)
    a->videoForMapGems = true;
    a->afterMapReward = afterMapReward;
    a->showVideo();
}

}  // namespace gp
