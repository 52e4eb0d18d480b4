#pragma once
// The goal banner's words and picture: as the banner shows, it says what
// the level asks for ("Clear the top row!", "Save the pets!", "Reach the
// wheel!") and shows the goal's picture. The pre-level screen, the
// tutorial's first page and the caption in the level use the same words,
// so every screen names the goal the rules check. Its pop-in and fold-away, which
// hand the game to the tutorial step, are the banner's menuAnim.
#include <string>

#include "core/ItemEnums.h"
#include "platform/Component.h"

namespace gp {

class UIImage;
class UIText;

class GoalBanner final : public Component {
public:
    Ref<UIText> goal;
    Ref<UIImage> icon;

    static const char* WordsFor(TargetType goal);    // "Clear the top row"
    static std::string TextFor(TargetType goal);     // "Clear the top row!"
    static const char* PictureFor(TargetType goal);  // its picture's name
    // A screen's goal line and the picture of that goal: `pets`, `top` (the
    // top row's star) or `wheel`, the others hidden.
    static void Describe(TargetType goal, UIText* words, GameObject* pets, GameObject* top, GameObject* wheel);

    void OnEnable() override;
};

}  // namespace gp
