#pragma once
// A goal counter: how much of the goal is reached and how much is
// required. Concrete goals derive from it (CubTarget for pet levels).
#include "core/ITargetCheck.h"

namespace gp {

class Target : public ITargetCheck {
public:
    int target_count = 0;        // reached
    int total_target_count = 0;  // required

    ~Target() override = default;
    virtual void AddTargetCount(int inc);
    // Complete once the reached count is at least the required one.
    bool CheckTargetComplete() override;

protected:
    Target() = default;
};

}  // namespace gp
