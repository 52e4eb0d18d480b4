/*
 * Keeps each booster as one integer key of the save store, chosen by KeyOf. No copy is held here,
 * so each query reads the store afresh, and any value but zero counts as bought. ForLevel only
 * reads; using the boosters up takes a separate ResetBoosts.
 */
#include "core/BoostVariables.h"

#include "core/PrefKeys.h"
#include "platform/Context.h"

namespace gp {

namespace {
const keys::IntKey& KeyOf(BoostType type) {
    switch (type) {
        case BoostType::ExtraSwitchBallsBoost: return keys::boostExtra;
        case BoostType::ColorBallBoost: return keys::boostColor;
        case BoostType::AimBoost: break;
    }
    return keys::boostAim;
}
}  // namespace

const char* ToString(BoostType type) {
    switch (type) {
        case BoostType::ExtraSwitchBallsBoost: return "extra";
        case BoostType::ColorBallBoost: return "color";
        case BoostType::AimBoost: return "aim";
    }
    return "?";
}

BoostVariables::BoostVariables(Context& context) : prefs_(context.prefs()) {}

BoostVariables& BoostVariables::Of(Context& context) { return context.Get<BoostVariables>(); }

bool BoostVariables::Has(BoostType type) const { return KeyOf(type).Get(prefs_) != 0; }

void BoostVariables::Set(BoostType type, bool bought) {
    const keys::IntKey& key = KeyOf(type);
    // Not bought is stored as no key at all, and the key is deleted only if present, so resetting
    // unbought boosters leaves the store unchanged.
    if (bought)
        key.Set(prefs_, 1);
    else if (key.Has(prefs_))
        key.Delete(prefs_);
}

StartingBoosts BoostVariables::ForLevel() const { return {ExtraSwitchBallsBoost(), ColorBallBoost(), AimBoost()}; }

void BoostVariables::ResetBoosts() {
    for (BoostType t : {BoostType::ExtraSwitchBallsBoost, BoostType::ColorBallBoost, BoostType::AimBoost}) Set(t, false);
}

}  // namespace gp
