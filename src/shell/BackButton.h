#pragma once
// On a pop-up: the back key closes it, as its close button would, when it
// is the screen on top. The press that opened the pop-up does not close it
// again, and a press that closed one does nothing else (the scene's own
// back key asks ClosedThisFrame). A screen drawn over everything (the
// leaderboard) gives `close` instead of a manager: it is always on top.
// While an advert card shows, the back key is the card's alone.
#include <functional>

#include "platform/Component.h"

namespace gp {

class AnimationManager;

class BackButton final : public Component {
public:
    Ref<AnimationManager> manager;
    std::function<void()> close;  // for a screen over everything, without a manager

    void OnEnable() override;
    void Update() override;

    // A back key closed a pop-up of the scene in this frame, or an advert
    // card has it.
    static bool ClosedThisFrame(const Scene& scene);
    // A pop-up the back key would close shows in `scene`, or the loading
    // cover of a scene change: the scene's own back key waits.
    static bool PopUpOpen(const Scene& scene);

private:
    int64_t shownFrame_ = -1;
};

}  // namespace gp
