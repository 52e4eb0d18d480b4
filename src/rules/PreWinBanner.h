#pragma once
// A win banner whose closing animation ends in the win screen.
#include "platform/Component.h"

namespace gp {

class PreWinBanner final : public Component {
public:
    void Stop();  // bound to the end of its animation
};

}  // namespace gp
