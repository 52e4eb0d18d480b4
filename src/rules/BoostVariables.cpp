/*
 * Holds the booster switches, off at start and cleared together by ResetBoosts.
 */
#include "rules/BoostVariables.h"

namespace gp {
bool BoostVariables::AimBoost = false;
bool BoostVariables::ExtraSwitchBallsBoost = false;
void BoostVariables::ResetBoosts() {
    AimBoost = false;
    ExtraSwitchBallsBoost = false;
}
}  // namespace gp
