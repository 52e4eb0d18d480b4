#pragma once
// The lives pop-up: how many lives the player has, a "full" mark when they
// are all there, and otherwise the time to the next life and a refill of
// every life for gems (too few gems: the gem shop says how many more). It
// opens where a button needs a life and none is left. The time is read from
// the player's profile, not counted here.
#include "platform/Component.h"

namespace gp {

class UIText;

class lifePop final : public Component {
public:
    Ref<GameObject> fullBtn;  // shown at 5 stored lives or more
    Ref<UIText> lifeCount;    // the number of lives
    Ref<UIText> timer;        // the time to the next life ("" when full)
    Ref<GameObject> refill;   // the refill button, shown while a life is missing

    void Refill();  // every life back for the refill's price in gems

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

}  // namespace gp
