#pragma once
// The ranges of the player's stored progress, checked once at the start of
// a run (PlayerProfile::Begin): lives 0 to the cap; the wallet, the old
// second balance and the power-up stocks 0 to kMaxBalance; a level's best
// stars 0 to 3 and its best score 0 or more; the life countdown 0 to the
// refill interval; the day of the gift cycle 0 to 9; the flags 0 or 1; the
// dates readable and not more than a year ahead of the clock. A value out
// of its range is set to the nearest end (a date to now), with one warning
// that names its key and the value found, so a save edited by hand or
// damaged can no longer overflow a sum or show a count below zero.
namespace gp {

class Prefs;

struct SavedLimits {
    int lifeCap = 5;
    float refillSeconds = 960;
};

// A stored date further ahead of the clock than this is taken for a clock
// that was wrong when it was written, not for one set back since.
inline constexpr double kFarFutureSeconds = 366.0 * 86400;

// Returns how many values were set right.
int CheckSavedRanges(Prefs& prefs, const SavedLimits& limits, double now);

}  // namespace gp
