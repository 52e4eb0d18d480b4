#pragma once
// The invite-a-friend button: it only draws the eye. Its girl breathes
// (to 1.1 and back in 0.7 s, forever) and its text grows a little and
// wiggles from time to time.
#include "platform/Component.h"

namespace gp {

class inviteFriendBtn final : public Component {
public:
    Ref<GameObject> girl, text;
    void Start() override;

private:
    Routine Wiggle();
};

}  // namespace gp
