/*
 * Hands out the level counter that belongs to the given context.
 */
#include "core/LevelCounter.h"

#include "platform/Context.h"

namespace gp {
LevelCounter& LevelCounter::Of(Context& context) { return context.Get<LevelCounter>(); }
}  // namespace gp
