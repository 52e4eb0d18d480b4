/*
 * Sums in 64 bits before clamping, so two large values cannot overflow int before the limits
 * apply.
 */
#include "core/Balances.h"

#include <algorithm>
#include <cstdint>

namespace gp {

int AddToBalance(Prefs& prefs, const keys::IntKey& key, int count) {
    const int64_t sum = int64_t(key.Get(prefs)) + count;
    const int kept = int(std::clamp<int64_t>(sum, 0, kMaxBalance));
    key.Set(prefs, kept);
    return kept;
}

}  // namespace gp
