#pragma once
// The daily gift's panel on the map (the gift itself: rules/DailyGift.h):
// when a gift is due as the map opens, the panel shows the nine days of
// the cycle, each tile with the picture and amount of what it gives, and
// only the tile of the day due can be tapped; the very first gift shows
// a welcome behind it. The tile fills the reward pop-up, whose collect
// button takes the gift. Nothing is stored until then.
//
// The component sits on an object that is always there; the panel
// (`rewardBonus`) and the reward pop-up are its screens.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "rules/DailyGift.h"

namespace gp {

class Sprite;
class UIImage;
class UIText;

class dailyReward final : public Component {
public:
    static constexpr int kDays = DailyGift::kDays;

    Ref<GameObject> rewardBonus;  // the panel, shown when a gift is due
    Ref<GameObject> bg;           // shown with the panel on the very first offer
    Ref<GameObject> rewardPop;    // the reward pop-up (its screen shows it)
    // The nine day tiles, day 1 first; each has a child image "item" and a
    // child text "Amount" that show what the day gives.
    std::vector<Ref<GameObject>> dayBtn;
    std::vector<std::shared_ptr<Sprite>> rewards;  // the picture of each day's gift, as offered
    std::vector<std::string> descriptions;  // filled at start with the nine texts
    std::vector<int> quantity;              // the amount of each day's gift
    Ref<UIImage> item;                      // the reward pop-up's picture,
    Ref<UIText> description, popQuantity;   // text and amount
    double currentDate = 0;                 // local seconds: when the panel opened
    // The picture of a gift of gems (null stock) or of bubbles for a stock;
    // the content that builds the panel gives it.
    std::function<std::shared_ptr<Sprite>(const keys::Key<int>* stock)> pictureOf;

    void selectReward();   // the day tile: fills the reward pop-up
    void collectReward();  // the collect button: takes the gift
    // The gift offered now, if any.
    const std::optional<DailyGift::Offer>& offered() const { return offer_; }
    // The day whose tile can be tapped (0 when no gift is offered).
    int offeredDay() const { return offer_ ? offer_->day : 0; }

    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    void Offer();  // offers the gift due now, if one is
    std::optional<DailyGift::Offer> offer_;
};

}  // namespace gp
