#pragma once
// The rating invitation: shown at the first pause of a run until the
// player has rated. Its rate button opens the game's store page (through
// the outside service that comes with the app shell) and never asks again.
#include <functional>
#include <vector>

#include "platform/Component.h"

namespace gp {

class ratePage final : public Component {
public:
    std::vector<Ref<GameObject>> star;  // the five stars the player may tap
    int starSelected = 0;               // the last star tapped (1..5)

    // Opens the game's store page; the outside services plug in (without
    // them the rating is noted and the log says that no page opened).
    static std::function<void()> openStorePage;

    void selectStar(int num);
    void rateGame();

    void OnEnable() override;
};

}  // namespace gp
