#pragma once
// The win screen's contents: the stars earned pop in one by one with a
// glare and a knock, the score counts up in steps of 500, and behind them
// the glow pulses and the glares sweep for as long as the screen is open.
#include <array>
#include <vector>

#include "platform/Component.h"

namespace gp {

class UIText;

class MenuComplete final : public Component {
public:
    std::array<Ref<GameObject>, 3> stars;
    Ref<UIText> score;
    Ref<GameObject> glow;
    std::vector<Ref<GameObject>> starGlare;  // one per star

    // What the screen counts up to: the level's result, read from the
    // level's session as the screen opens.
    int64_t earnedScore = 0;
    int earnedStars = 0;

    // Starts the star and score count (the end of the opening animation).
    void OnAnimationFinished();

    void OnEnable() override;

private:
    void Pulse();
    void Sweep();
    Routine Stars();
    Routine CountScore();
};

}  // namespace gp
