#pragma once
// The launcher side of a bubble (one on every bubble object): moves a
// launcher bubble from slot to slot and makes it shootable once it lies in
// the catapult.
#include "platform/Component.h"
#include "platform/Vec.h"

namespace gp {

class bouncer final : public Component {
public:
    // Row offset (world units: 0 for even rows, the builder's offsetStep for
    // odd ones) of the cell the bubble landed in; written by the landing.
    float offset = 0;

    // Into the catapult at world point `v`: the launcher counts as busy
    // until the bubble arrives (0.3 s), and then it may be shot.
    void bounceToCatapult(Vector3 v);
    // To the world point `v` in 0.3 s while playing; at once during the win
    // sequence; not at all in any other state.
    void bounceTo(Vector3 v);
    // Arrival in the catapult: the bubble may be shot, the slots go on and
    // the aim booster's glow may show again.
    void newBall();
};

}  // namespace gp
