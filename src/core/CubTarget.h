#pragma once
// The goal counter of pet levels: one count per freed pet, complete when
// every pet of the level has been freed.
#include "core/Target.h"

namespace gp {

class CubTarget final : public Target {
public:
    bool CheckTargetComplete() override;
};

}  // namespace gp
