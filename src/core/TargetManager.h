#pragma once
// The goal holder of the loaded level: the goal type and, for goals that
// count something, its counter. A new one is made for every "MODE " line
// a level file gives.
#include <memory>

#include "core/ItemEnums.h"
#include "core/Target.h"

namespace gp {

class TargetManager final {
public:
    // The counter of the goal; none for goals that count nothing yet.
    std::unique_ptr<Target> target;
    TargetType targetType = TargetType::Top;

    explicit TargetManager(TargetType targetType_);

    // Without a counter these do nothing and the counts read 0.
    void AddTargetCount(int inc);
    void SetTotalTargetCount(int inc);
    TargetType GetTarget() const { return targetType; }
    int GetTargetCount() const;
    int GetTotalTargetCount() const;
    // The counter's own rule; a goal without a counter is never complete.
    bool CheckTargetComplete() const;

    // The one place that decides which counter a goal gets. Pet levels
    // count freed pets; Top and Round get none yet (their counters belong here).
    static std::unique_ptr<Target> MakeCounter(TargetType type);
};

}  // namespace gp
