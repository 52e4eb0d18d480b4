#pragma once
// Anything that can tell whether a level's goal has been reached.

namespace gp {

class ITargetCheck {
public:
    virtual ~ITargetCheck() = default;
    virtual bool CheckTargetComplete() = 0;
};

}  // namespace gp
