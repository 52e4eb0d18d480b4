#pragma once
// The pre-level screen's contents: the goal line and its picture (the goal
// the level's file names: the top row, the pets or the wheel), and the
// best stars of the level, shown once the screen has opened. Closing it
// returns the game to the map.
#include <array>

#include "platform/Component.h"

namespace gp {

class UIText;

class MenuPlay final : public Component {
public:
    std::array<Ref<GameObject>, 3> stars;
    Ref<UIText> score;        // not written
    Ref<UIText> description;
    Ref<GameObject> candies, bubbles, wheel;  // the pictures of the pets, top row and wheel goals

    void OnAnimationFinished();  // the end of its opening animation
    void ShowStars();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace gp
