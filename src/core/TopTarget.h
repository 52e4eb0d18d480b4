#pragma once
// The counter of a top-row level: one for every top-row bubble popped or
// fallen; complete when all of them are gone.
#include "core/Target.h"

namespace gp {

class TopTarget final : public Target {
public:
    TopTarget() = default;
};

}  // namespace gp
