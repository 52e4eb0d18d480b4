#pragma once
// On a pause page: when the page goes away, play resumes a second later.
#include "platform/Component.h"

namespace gp {

class MenuPause final : public Component {
public:
    void OnDisable() override;
};

}  // namespace gp
