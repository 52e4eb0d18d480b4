#pragma once
// The booster shop (the screen switcher's MenuBoostShop): it shows the
// booster a button asked for with its picture, name, what it does and its
// price in gems, and its buy button runs the purchase when the
// player has the gems. With too few gems it stays open and spends nothing.
#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "core/BoostVariables.h"

namespace gp {

class UIImage;
class UIText;

class BoostShop final : public Component {
public:
    // Indexed by BoostType.
    std::vector<std::string> icons;  // picture names
    std::vector<std::string> titles;
    std::vector<std::string> descriptions;
    std::vector<int> prices;  // gems
    Ref<UIImage> icon;
    Ref<UIText> title, description, price;
    BoostType boostType = BoostType::ExtraSwitchBallsBoost;  // on offer
    std::function<void(int price)> buySuccess;               // the purchase, run with the price

    // Fills the screen for `type` and opens it.
    void SetBoost(BoostType type, std::function<void(int price)> onBought);
    // The buy button.
    void BuyBoost();
    int Price(BoostType type) const;
};

}  // namespace gp
