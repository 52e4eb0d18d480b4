/*
 * Decides which gift of a nine-day cycle is due and pays it out, working only from the save store
 * and the time passed in. Due reads the stored date and day and has Make build the offer; Collect
 * asks Due again, then adds the goods and stores the new day and date. The date is kept as a text
 * of digits, and gifts are compared by calendar day, not by hours elapsed.
 */
#include "rules/DailyGift.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "core/Balances.h"
#include "core/PrefKeys.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Random.h"

namespace gp {

// Day 1 is at index 0. An entry gives either gems or bubbles, and Make relies on a bubble count of
// 0 to leave the stock null.
const std::array<DailyGift::Gift, DailyGift::kDays> DailyGift::kCycle = {{
    {"YOU GOT 2 CRYSTAL BUBBLES", 0, 2},
    {"YOU GOT 3 SPECIAL BUBBLES", 0, 3},
    {"YOU GOT 5 GEMS", 5, 0},
    {"YOU GOT 4 RANDOM BUBBLES", 0, 4},
    {"YOU GOT 5 RANDOM BUBBLES", 0, 5},
    {"YOU GOT 10 GEMS", 10, 0},
    {"YOU GOT 7 RANDOM BUBBLES", 0, 7},
    {"YOU GOT 8 RANDOM BUBBLES", 0, 8},
    {"YOU GOT 50 GEMS", 50, 0},
}};

namespace {
constexpr double kDay = 86400;
}

// Rounds down rather than toward zero, so moments before the origin also land on the right day:
// 86399 gives 0, 86400 gives 1 and -1 gives -1.
int64_t DailyGift::CalendarDay(double localSeconds) { return int64_t(std::floor(localSeconds / kDay)); }

std::string DailyGift::EncodeDate(double localSeconds) {
    const LocalDateTime t = Clock::ToFields(std::floor(localSeconds));
    return fmt::format("{:04}{:02}{:02}{:02}{:02}{:02}", t.year, t.month, t.day, t.hour, t.minute, t.second);
}

std::optional<double> DailyGift::DecodeDate(const std::string& text) {
    int64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be one positive number; trailing characters, an overflow or "0" give no
    // date.
    if (ec != std::errc() || end != text.data() + text.size() || v <= 0) return std::nullopt;
    // The fields are cut out by division: 20250106090000 / 10000000000 is 2025, and / 100000000 %
    // 100 is 1, the month.
    const int64_t year = v / 10000000000;
    if (year < 1 || year > 9999) return std::nullopt;
    // The calendar check is the clock's own.
    return Clock::Parse(fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", year, v / 100000000 % 100, v / 1000000 % 100,
                                    v / 10000 % 100, v / 100 % 100, v % 100));
}

DailyGift::Offer DailyGift::Make(int day, double when, int level) {
    Offer o;
    o.day = day;
    o.gift = kCycle[size_t(day - 1)];
    if (o.gift.bubbles <= 0) return o;
    // Where there is a choice, the date chooses: the same all day long.
    Random draw(Random::Mix(uint64_t(CalendarDay(when))));
    // The draw is seeded by the calendar day alone, so a player who crosses level 61 or 81 during
    // a day can be offered another stock.
    if (level >= 81) {
        const keys::IntKey* three[] = {&keys::totalTriple, &keys::totalLeaf, &keys::totalWater};
        o.stock = three[draw.Range(0, 3)];
    } else if (level >= 61) {
        const keys::IntKey* two[] = {&keys::totalTriple, &keys::totalLeaf};
        o.stock = two[draw.Range(0, 2)];
    } else if (level >= kFirstLevel) {
        o.stock = &keys::totalTriple;
    }
    return o;
}

std::optional<DailyGift::Offer> DailyGift::Due(const Prefs& prefs, double now) {
    const int level = keys::OpenLevel.Get(prefs, keys::OpenLevelPlayDefault);
    if (level < kFirstLevel) return std::nullopt;
    const std::string stored = keys::dailyRewardTime.Get(prefs);
    // "0" means that no gift was ever collected, so the cycle opens at day 1 without a date to
    // compare.
    if (stored == "0") {
        Offer first = Make(1, now, level);
        first.first = true;
        return first;
    }
    const std::optional<double> last = DecodeDate(stored);
    // The start of the run set a date that cannot be read to the day it
    // was found: none is due before that day has passed.
    if (!last) return std::nullopt;
    const int64_t days = CalendarDay(now) - CalendarDay(*last);
    if (days <= 0) return std::nullopt;  // collected today, or the clock was set back
    const int collected = keys::currentDay.Get(prefs);
    // Exactly one day later the cycle moves on: 4 collected gives 4 % 9 + 1 = 5, and 9 gives 1. A
    // longer gap or a stored day outside 1 to 9 starts again at 1.
    const int day = days == 1 && collected >= 1 && collected <= kDays ? collected % kDays + 1 : 1;
    return Make(day, now, level);
}

bool DailyGift::Collect(Prefs& prefs, const Offer& offer, double now) {
    // Due is asked again at the moment of collecting, so a second press on the same day finds
    // nothing due and pays nothing.
    if (!Due(prefs, now) || offer.day < 1 || offer.day > kDays) return false;
    if (offer.gift.gems > 0) AddToBalance(prefs, keys::gem, offer.gift.gems);
    if (offer.stock) AddToBalance(prefs, *offer.stock, offer.gift.bubbles);
    // The day stored is that of the offer shown, even if midnight has passed since, while the date
    // is that of collecting.
    keys::currentDay.Set(prefs, offer.day);
    keys::dailyRewardTime.Set(prefs, EncodeDate(now));
    prefs.Save();
    Log::Message(fmt::format("daily gift: day {} collected at {}", offer.day, Clock::Format(std::floor(now))));
    return true;
}

}  // namespace gp
