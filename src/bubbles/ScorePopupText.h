#pragma once
// The floating number over a popped bubble: it rises and fades.
#include "platform/Component.h"
#include "platform/Vec.h"

namespace gp {

class ScorePopupText final : public Component {
public:
    void Show(int value, Color color);
};

}  // namespace gp
