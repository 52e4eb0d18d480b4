#include "core/BoostVariables.h"

#include "platform/Context.h"

namespace gp {

const char* ToString(BoostType type) {
    switch (type) {
        case BoostType::ExtraSwitchBallsBoost: return "extra";
        case BoostType::ColorBallBoost: return "color";
        case BoostType::AimBoost: return "aim";
    }
    return "?";
}

void BoostVariables::ResetBoosts() {
    AimBoost = false;
    ExtraSwitchBallsBoost = false;
    ColorBallBoost = false;
}

BoostVariables& BoostVariables::Of(Context& context) { return context.Get<BoostVariables>(); }

}  // namespace gp
