#pragma once
// The level reward on the win screen, granted once per level: winning
// level 40 pays 50 gems; level 100, and every level above 130 whose number
// is a multiple of 20, pay 5 power-up bubbles of a kind drawn at random.
// It acts when its pop-up first runs, and hides the win screen while the
// pop-up shows. "reward" followed by the level number marks a grant.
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

    // The levels whose win screen offers the pop-up (while the level's
    // key still reads "false").
    static bool RewardLevel(int level) { return level == 40 || level == 100 || (level >= 131 && level % 20 == 0); }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Take(size_t entry, int amount);
};

}  // namespace gp
