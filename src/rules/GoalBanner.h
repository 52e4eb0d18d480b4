#pragma once
// The goal banner's words and picture: as the banner shows, it says what
// the level asks for ("Save the pets!", "Reach the wheel!", "Clear all
// Bubbles") and shows the goal's picture. Its pop-in and fold-away, which
// hand the game to the tutorial step, are the banner's menuAnim.
#include "platform/Component.h"

namespace gp {

class UIImage;
class UIText;

class GoalBanner final : public Component {
public:
    Ref<UIText> goal;
    Ref<UIImage> icon;

    static const char* TextFor(int target);     // a TargetType
    static const char* PictureFor(int target);  // its picture's name

    void OnEnable() override;
};

}  // namespace gp
