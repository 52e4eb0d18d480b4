/*
 * Goes through the stored progress and pulls each value found out of range back to a bound, or a
 * date to the present, logging a warning for each. CheckInt, CheckFloat and CheckDate share one
 * pattern: leave a key of another type alone, leave a good value alone, otherwise warn, store and
 * return true. CheckSavedRanges applies them to the fixed keys and to the per-level keys that
 * LevelKey recognises, and adds up the results.
 */
#include "rules/SavedRanges.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <string>

#include <fmt/format.h>

#include "core/Balances.h"
#include "core/PrefKeys.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "rules/DailyGift.h"

namespace gp {

namespace {

void Warn(const std::string& key, const std::string& found, const std::string& range, const std::string& now) {
    Log::Warning(fmt::format("save data: \"{}\" = {} is out of its range ({}); it is now {}", key, found, range, now));
}

bool CheckInt(Prefs& prefs, const std::string& key, int lo, int hi) {
    if (prefs.TypeOf(key) != Prefs::Type::Int) return false;
    const int v = prefs.GetInt(key);
    if (v >= lo && v <= hi) return false;
    const int kept = v < lo ? lo : hi;
    Warn(key, std::to_string(v), hi == INT_MAX ? fmt::format("{} or more", lo) : fmt::format("{} to {}", lo, hi),
         std::to_string(kept));
    prefs.SetInt(key, kept);
    return true;
}

bool CheckFloat(Prefs& prefs, const std::string& key, float lo, float hi) {
    if (prefs.TypeOf(key) != Prefs::Type::Float) return false;
    const float v = prefs.GetFloat(key);
    if (v >= lo && v <= hi) return false;  // false for NaN too
    // NaN is not greater than `hi`, so it falls to `lo`. For a range of 0 to 960, 1200 becomes 960
    // and NaN becomes 0.
    const float kept = v > hi ? hi : lo;
    Warn(key, fmt::format("{}", v), fmt::format("{} to {}", lo, hi), fmt::format("{}", kept));
    prefs.SetFloat(key, kept);
    return true;
}

// A date text read by `read`, one of the texts that mean "none" aside;
// one that cannot be read, or is far ahead of `now`, becomes `now`.
template <class Read, class Write>
bool CheckDate(Prefs& prefs, const std::string& key, std::initializer_list<const char*> none, double now, Read read,
               Write write) {
    if (prefs.TypeOf(key) != Prefs::Type::String) return false;
    const std::string text = prefs.GetString(key);
    for (const char* n : none)
        if (text == n) return false;
    const std::optional<double> when = read(text);
    // There is no lower limit, so an old date stays, and one up to 366 days ahead is kept too: a
    // clock set back since it was written would look just like that.
    if (when && *when <= now + kFarFutureSeconds) return false;
    const std::string kept = write(now);
    Warn(key, "\"" + text + "\"", when ? "a date not far ahead of the clock" : "a date and time",
         "\"" + kept + "\"");
    prefs.SetString(key, kept);
    return true;
}

// "Level.007.StarsCount" -> 7, "Score12" -> 12; anything else -> no.
bool LevelKey(const std::string& key, const char* before, const char* after) {
    const size_t b = std::char_traits<char>::length(before), a = std::char_traits<char>::length(after);
    // The length test comes first because it keeps the subtraction from wrapping and demands at
    // least one character in between. Without it "Level.StarsCount" would pass, its single dot
    // serving both as the end of the prefix and as the start of the suffix.
    if (key.size() <= b + a || key.compare(0, b, before) != 0 || key.compare(key.size() - a, a, after) != 0)
        return false;
    for (size_t i = b; i < key.size() - a; ++i)
        if (key[i] < '0' || key[i] > '9') return false;
    return true;
}

}  // namespace

int CheckSavedRanges(Prefs& prefs, const SavedLimits& limits, double now) {
    int changed = 0;
    changed += CheckInt(prefs, keys::Lifes.name(), 0, limits.lifeCap);
    // The old "Gems" balance is still checked because Begin adds it to the wallet right after this
    // call.
    for (const keys::IntKey* balance :
         {&keys::gem, &keys::Gems, &keys::totalWater, &keys::totalLeaf, &keys::totalTriple})
        changed += CheckInt(prefs, balance->name(), 0, kMaxBalance);
    for (const keys::IntKey* flag :
         {&keys::boostExtra, &keys::boostColor, &keys::boostAim, &keys::lifeAtStake, &keys::Lauched})
        changed += CheckInt(prefs, flag->name(), 0, 1);
    changed += CheckInt(prefs, keys::currentDay.name(), 0, DailyGift::kDays);
    changed += CheckFloat(prefs, keys::RestLifeTimer.name(), 0, limits.refillSeconds);
    // Levels have no fixed list of keys here, so theirs are found by their shape among all the
    // stored ones.
    for (const std::string& key : prefs.Keys()) {
        if (LevelKey(key, "Level.", ".StarsCount"))
            changed += CheckInt(prefs, key, 0, 3);
        else if (LevelKey(key, "Score", ""))
            changed += CheckInt(prefs, key, 0, INT_MAX);
    }
    auto clockText = [](const std::string& t) { return Clock::Parse(t); };
    auto clockWrite = [](double t) { return Clock::Format(std::floor(t)); };
    // The smallest date-time text is left in place, since ReadCountdown takes it for "no moment
    // known" and credits no time.
    changed += CheckDate(prefs, keys::DateOfExit.name(), {"", Clock::kMinValueText}, now, clockText, clockWrite);
    changed += CheckDate(prefs, keys::shareRewardDate.name(), {""}, now, clockText, clockWrite);
    // The gift date has its own encoding, so it needs DailyGift's reader and writer; "0" stands
    // for no date there.
    changed += CheckDate(prefs, keys::dailyRewardTime.name(), {"0"}, now, DailyGift::DecodeDate, DailyGift::EncodeDate);
    return changed;
}

}  // namespace gp
