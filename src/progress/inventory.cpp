/*
 * Seeds the stored power-up counts, leaving a count other than 0 as it is.
 */
#include "progress/inventory.h"

#include "core/PrefKeys.h"

namespace gp {

void inventory::Start() {
    if (keys::totalTriple.Get() == 0) keys::totalTriple.Set(0);
    if (keys::totalLeaf.Get() == 0) keys::totalLeaf.Set(0);
    if (keys::totalWater.Get() == 0) keys::totalWater.Set(1);
}

}  // namespace gp
