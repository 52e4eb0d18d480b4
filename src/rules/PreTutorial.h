#pragma once
// The pre-tutorial screen: the level's goal (as the goal banner words it),
// and a button that closes it and hands over to the tutorial step.
#include "platform/Component.h"

namespace gp {

class UIImage;
class UIText;

class PreTutorial final : public Component {
public:
    Ref<UIImage> image;  // not used
    Ref<UIText> description;
    Ref<GameObject> candies, bubbles, wheel;  // the pictures of the pets, top row and wheel goals

    void Stop();
    void OnEnable() override;
};

}  // namespace gp
