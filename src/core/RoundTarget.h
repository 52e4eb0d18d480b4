#pragma once
// The counter of a round level: complete once a shot has come to rest
// touching the centre bubble.
#include "core/Target.h"

namespace gp {

class RoundTarget final : public Target {
public:
    RoundTarget() = default;
};

}  // namespace gp
