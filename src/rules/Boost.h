#pragma once
// One booster button, on the pre-level screen of the map or on the level
// screen. Pressing it opens the booster shop for its booster (not for one
// already bought for the next level); a purchase takes the gems from the
// wallet, puts the booster in play (in a level) or stores it for the next
// level (saved with the charge), and shows the confirmation; the button's
// check mark says it is on. The colour bubble's mark goes with the next shot.
#include "platform/Component.h"
#include "platform/Ref.h"
#include "core/BoostVariables.h"

namespace gp {

class GameObject;

class Boost final : public Component {
public:
    BoostType boostType = BoostType::ExtraSwitchBallsBoost;
    Ref<GameObject> check;  // shown while the booster is on

    // The button.
    void OnClickBoost();
    // Opens the shop for `type`, unless the level is not at rest for it.
    void SetBoost(BoostType type);
    // Shows the check mark.
    void CheckBoost();
    // Hides the check mark and stops waiting for the next shot.
    void DisableCheck();
    // The purchase: the booster and its `price` in gems, or nothing when it
    // cannot be had (`count` is one booster, always).
    void BuyBoost(BoostType type, int count, int price);
    // The booster's half of the purchase; false when it cannot be had.
    bool SpendBoost(BoostType type);

    // The check mark shows.
    bool checked() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    bool Active() const;
    void StopListening();
    int threwListener_ = 0;
};

}  // namespace gp
