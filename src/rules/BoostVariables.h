#pragma once
// The two booster switches the launcher and the aiming line read. Buying
// and choosing boosters before a level comes with the booster screens.
namespace gp {

struct BoostVariables final {
    static bool AimBoost;               // longer aiming line, glow on the catapult
    static bool ExtraSwitchBallsBoost;  // a third launcher slot
    static void ResetBoosts();
};

}  // namespace gp
