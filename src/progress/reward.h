#pragma once
// The level reward on the win screen, granted once per level: winning
// level 40 pays 50 gems; level 100, and every level above 130 whose number
// is a multiple of 20, pay 5 power-up bubbles of a kind drawn at random.
// It acts as its pop-up is first shown: the reward, its goods and the mark
// "reward" followed by the level number are stored together then, in the
// very frame the pop-up shows them. The pop-up hides the win screen while
// it shows.
#include <vector>

#include "platform/Component.h"

namespace gp {

class UIImage;
class UIText;

class reward final : public Component {
public:
    Ref<GameObject> menuWin;   // the level-complete screen
    Ref<UIImage> rewardImg;    // the reward's picture
    Ref<UIText> quantity;      // its amount
    // Template pictures: 0 gems, 1 triple, 2 leaf, 3 water bubbles.
    std::vector<Ref<UIImage>> rewardList;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Grant();
    void Take(size_t entry, int amount);
    bool shown_ = false;
};

}  // namespace gp
