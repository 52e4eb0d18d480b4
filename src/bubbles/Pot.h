#pragma once
// A pot at the bottom of the screen: falling bubbles that drop into its
// trigger zone pop there for their points.
#include "platform/Component.h"

namespace gp {

class Pot final : public Component {
public:
    void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace gp
