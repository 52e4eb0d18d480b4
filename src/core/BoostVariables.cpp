/*
 * Holds the booster switches as program-wide flags, off at the start and after ResetBoosts, and
 * gives each booster a short name, with "?" for an unknown value.
 */
#include "core/BoostVariables.h"

namespace gp {

const char* ToString(BoostType type) {
    switch (type) {
        case BoostType::ExtraSwitchBallsBoost: return "extra";
        case BoostType::ColorBallBoost: return "color";
        case BoostType::AimBoost: return "aim";
    }
    return "?";
}

bool BoostVariables::AimBoost = false;
bool BoostVariables::ExtraSwitchBallsBoost = false;
bool BoostVariables::ColorBallBoost = false;

void BoostVariables::ResetBoosts() {
    AimBoost = false;
    ExtraSwitchBallsBoost = false;
    ColorBallBoost = false;
}

}  // namespace gp
