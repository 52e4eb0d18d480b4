#pragma once
// The banner that presents the level's goal before play: it shows while
// the state is PrePlayBanner, folds away after a moment, and its closing
// hands the game to the tutorial check (and so to play).
#include "platform/Component.h"

namespace gp {

class PrePlayBannerScreen final : public Component {
public:
    float showSeconds = 1.4f;  // how long the goal stays readable
    Ref<GameObject> panel;     // what pops in and folds away

    void Awake() override;
    void OnDestroy() override;

private:
    void OnStatus(int state);
    Routine Present();
    int listener_ = 0;
    bool shown_ = false;
};

}  // namespace gp
