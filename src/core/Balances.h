#pragma once
// The balances the save store keeps (the wallet "gem" and the power-up
// stocks): whole numbers from 0 to kMaxBalance, and sums that stop at
// those ends rather than wrap round.
#include "core/PrefKeys.h"

namespace gp {

inline constexpr int kMaxBalance = 1'000'000'000;

// Adds `count` (a negative count takes) to the balance under `key`, kept
// in 0..kMaxBalance; returns the new balance. The store is not flushed.
int AddToBalance(Prefs& prefs, const keys::IntKey& key, int count);

}  // namespace gp
