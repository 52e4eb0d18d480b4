#pragma once
// On a pause page: it says what giving up costs (a life, or nothing in a
// level tried out from the editor), and when the page goes away, play
// resumes a second later.
#include "platform/Component.h"

namespace gp {

class UIText;

class MenuPause final : public Component {
public:
    Ref<UIText> cost;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace gp
