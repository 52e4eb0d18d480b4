/*
 * Puts a fixed set of stored values back to their start with plain writes, so a second call
 * changes nothing more.
 */
#include "shell/RunStart.h"

#include "core/PrefKeys.h"

namespace gp {

void StartOfRun() {
    keys::levelForAd.Set(0);
    keys::bannerShown.Set("false");
    for (const keys::IntKey* stock : {&keys::totalTriple, &keys::totalLeaf, &keys::totalWater})
        if (stock->Get() <= 0) stock->Set(0);
    keys::levelLogNo.Set(0);
    keys::rateShown.Set("notShown");
}

}  // namespace gp
