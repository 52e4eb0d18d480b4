#pragma once
// The pop-in and fold-away of a screen's parts: when the screen opens each
// part grows from 0.4 to full size with an overshoot, a tenth of a second
// after the one before; a pop-up screen then holds for a second, folds its
// parts away last first and hides itself (the goal banner hands the game to
// the tutorial step as it goes).
#include <functional>
#include <vector>

#include "platform/Component.h"

namespace gp {

class menuAnim final : public Component {
public:
    std::vector<Ref<GameObject>> animObj;  // the parts, in pop-in order
    bool popUp = false;                   // fold away after a pause
    // Bound to the end of the opening: runs when the last part has grown.
    std::function<void()> opened;

    void removeObj();
    void menuWinContinue();

    void OnEnable() override;

private:
    Routine FoldAway();
};

}  // namespace gp
