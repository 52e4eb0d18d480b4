#pragma once
// The exit page's "yes": the application quits (the save data is written
// first, as at every exit).
#include "platform/Component.h"

namespace gp {

class exitApplication final : public Component {
public:
    void exitGame();
};

}  // namespace gp
