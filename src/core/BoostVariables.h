#pragma once
// The boosters a player buys with profile gems before or during a level,
// and the switches the launcher, the aiming line and the catapult read.
// The switches belong to the game (its context), not to a scene: bought on
// the map, they apply to the next level; a level that ends in a win or a
// game over clears them.
namespace gp {

class Context;

// The order is the booster buttons' and the shop's tables'.
enum class BoostType { ExtraSwitchBallsBoost = 0, ColorBallBoost = 1, AimBoost = 2 };

const char* ToString(BoostType type);

struct BoostVariables final {
    bool AimBoost = false;               // longer aiming line, glow on the catapult
    bool ExtraSwitchBallsBoost = false;  // a third launcher slot
    // A colour bubble bought on the map: the first bubble that reaches the
    // catapult in the next level becomes it.
    bool ColorBallBoost = false;
    void ResetBoosts();

    // The game's switches.
    static BoostVariables& Of(Context& context);
};

}  // namespace gp
