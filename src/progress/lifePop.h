#pragma once
// The lives pop-up: how many lives the player has, a "full" mark when they
// are all there, and the time to the next life otherwise. The time is read
// from the scene's life timer, not counted here.
#include "platform/Component.h"

namespace gp {

class UIText;

class lifePop final : public Component {
public:
    Ref<GameObject> fullBtn;  // shown at 5 stored lives or more
    Ref<UIText> lifeCount;    // the number of lives
    Ref<UIText> timer;        // the time to the next life ("" when full)

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

}  // namespace gp
