/*
 * Defines the shared level count and a profile hook that starts empty.
 */
#include "core/LevelCounter.h"

namespace gp {
int LevelCounter::levelsCounted = 0;
std::function<void(GameObject*)> LevelCounter::ensureProfile;
}  // namespace gp
