/*
 * Counts goal progress; when nothing is required, 0 >= 0 already reads complete.
 */
#include "core/Target.h"

namespace gp {

void Target::AddTargetCount(int inc) { target_count += inc; }

bool Target::CheckTargetComplete() { return target_count >= total_target_count; }

}  // namespace gp
