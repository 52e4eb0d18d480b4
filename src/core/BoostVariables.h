#pragma once
// The boosters a player buys with profile gems before or during a level,
// and the switches the launcher, the aiming line and the catapult read.
// The switches are class-wide: bought on the map, they apply to the next
// level; a level that ends in a win or a game over clears them.
namespace gp {

// The order is the booster buttons' and the shop's tables'.
enum class BoostType { ExtraSwitchBallsBoost = 0, ColorBallBoost = 1, AimBoost = 2 };

const char* ToString(BoostType type);

struct BoostVariables final {
    static bool AimBoost;               // longer aiming line, glow on the catapult
    static bool ExtraSwitchBallsBoost;  // a third launcher slot
    // A colour bubble bought on the map: the first bubble that reaches the
    // catapult in the next level becomes it.
    static bool ColorBallBoost;
    static void ResetBoosts();
};

}  // namespace gp
