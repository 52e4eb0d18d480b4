/*
 * Hands out the context's LevelOrigin by reference, so changes reach later readers.
 */
#include "rules/LevelOrigin.h"

#include "platform/Context.h"

namespace gp {
LevelOrigin& LevelOrigin::Of(Context& context) { return context.Get<LevelOrigin>(); }
}  // namespace gp
