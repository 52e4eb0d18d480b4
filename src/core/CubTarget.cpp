/*
 * Compares the two goal counters; reaching or passing the total completes the level.
 */
#include "core/CubTarget.h"

namespace gp {

bool CubTarget::CheckTargetComplete() { return target_count >= total_target_count; }

}  // namespace gp
