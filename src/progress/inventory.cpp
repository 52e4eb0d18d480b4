/*
 * Stores 0 for a triple or leaf stock that reads 0, and 1 for a water stock that does, at each
 * start.
 */
#include "progress/inventory.h"
#include "platform/Context.h"

#include "core/PrefKeys.h"

namespace gp {

void inventory::Start() {
    if (keys::totalTriple.Get(context().prefs()) == 0) keys::totalTriple.Set(context().prefs(), 0);
    if (keys::totalLeaf.Get(context().prefs()) == 0) keys::totalLeaf.Set(context().prefs(), 0);
    if (keys::totalWater.Get(context().prefs()) == 0) keys::totalWater.Set(context().prefs(), 1);
}

}  // namespace gp
