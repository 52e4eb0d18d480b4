/*
 * Keeps one process-wide list of enabled focus targets in the order they were enabled; re-enabling
 * moves a target to the end.
 */
#include "platform/FocusTarget.h"

#include <algorithm>

namespace gp {
namespace {
std::vector<FocusTarget*>& Targets() {
    static std::vector<FocusTarget*> all;
    return all;
}
}  // namespace

const std::vector<FocusTarget*>& FocusTarget::All() { return Targets(); }

void FocusTarget::OnEnable() {
    auto& all = Targets();
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void FocusTarget::OnDisable() { std::erase(Targets(), this); }

// Removed again here, so no dangling pointer stays without an OnDisable.
FocusTarget::~FocusTarget() { std::erase(Targets(), this); }

}  // namespace gp
