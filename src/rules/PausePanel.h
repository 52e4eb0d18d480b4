#pragma once
// While the level is paused (the back key), a card says so; closing it
// (its button, or the back key again) resumes play a second later.
#include "platform/Component.h"

namespace gp {

class PausePanel final : public Component {
public:
    Ref<GameObject> card;
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void Close();

private:
    int listener_ = 0;
    int shownFrame_ = -1;
};

}  // namespace gp
