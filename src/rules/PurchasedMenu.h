#pragma once
// The booster confirmation (the screen switcher's MenuPurchased): the
// booster just bought, large, with a line saying it is on.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "core/BoostVariables.h"

namespace gp {

class UIImage;
class UIText;

class PurchasedMenu final : public Component {
public:
    // In the order colour bubble, aim, extra slot.
    std::vector<std::string> sprites;
    std::vector<std::string> strings;
    Ref<UIImage> icon;
    Ref<UIText> text;

    // Where a booster stands in `sprites` and `strings`.
    static int IndexOf(BoostType type);
    // Shows that booster's picture at twice its natural size, and its line.
    void SetIconSprite(BoostType type);
};

}  // namespace gp
