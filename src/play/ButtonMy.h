#pragma once
// The swap button "Change" below the board: a press and release on its
// collider swaps the catapult bubble with the next one, and its two rings
// (around the catapult and the next bubble) play the swap.
#include "platform/Component.h"
#include "platform/Ref.h"

namespace gp {

class GameObject;

class ButtonMy final : public Component {
public:
    bool touch = false;            // a press began on the button
    Ref<GameObject> animRing;      // ring around the catapult bubble (scale 0.6)
    Ref<GameObject> animRingSmall; // ring around the next bubble (scale 0.5)

    void OnPointerDown() override;
    void OnPointerUp() override;
    void OnPointerExit() override;
    // A press and release at once, as a click on it makes (the swap keys).
    void Press();

private:
    void PlayRings();
};

}  // namespace gp
