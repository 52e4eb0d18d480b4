// The daily gift as plain code: which day of the cycle is due by the
// calendar day of the last one collected, whatever the clock does; what a
// gift gives and where its bubbles go; collecting as one change; the
// stored date.
#include "rules/DailyGift.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/PrefKeys.h"
#include "platform/Clock.h"
#include "platform/Prefs.h"

namespace gp {
namespace {

// Times in these tests are in seconds, so hours are multiplied by this before they are added.
constexpr double kHour = 3600;
const double kTen = *Clock::Parse("2025-03-01T10:00:00");

// A player at `level` whose last gift was day `day` of the cycle,
// collected at `last` (nothing stored for a negative day).
void Collected(Prefs& prefs, int level, int day, double last) {
    // Everything is wiped first, so one Prefs can serve many cases. A negative day leaves no date
    // at all, while day 0 stores a date without a day, as an older save has it.
    prefs.DeleteAll();
    keys::OpenLevel.Set(prefs, level);
    if (day < 0) return;
    if (day > 0) keys::currentDay.Set(prefs, day);
    keys::dailyRewardTime.Set(prefs, DailyGift::EncodeDate(last));
}

TEST(DailyGift, TheDayDueFollowsTheCalendarDayOfTheLastGift) {
    // From 10:00, 13.9 hours end at 23:54 the same day and 14.02 just after 00:01 the next. 35
    // hours reach 21:00 the next day, still in time, but 38.5 reach 00:30 two days later, so a day
    // was missed and the cycle restarts at 1.
    const struct {
        const char* what;
        int level, day;
        double later;  // hours after 10:00 of the day of the last gift
        int due;       // 0: none
    } cases[] = {
        {"below level 21 there are no gifts", 20, -1, 0, 0},
        {"the very first gift", 21, -1, 0, 1},
        {"later the same day", 30, 3, 13.9, 0},
        {"the same second", 30, 3, 0, 0},
        {"a minute after midnight", 30, 3, 14.02, 4},
        {"the next evening", 30, 3, 35, 4},
        {"a day missed", 30, 3, 38.5, 1},
        {"a month later", 30, 3, 24 * 30, 1},
        {"after day 9", 30, 9, 24, 1},
        {"an older save's gift that stored no day", 30, 0, 24, 1},
        {"the clock set back 26 hours", 30, 3, -26, 0},
        {"the clock set back 200 days", 30, 3, -24 * 200, 0},
    };
    Prefs prefs;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Collected(prefs, c.level, c.day, kTen);
        const auto offer = DailyGift::Due(prefs, kTen + c.later * kHour);
        EXPECT_EQ(offer ? offer->day : 0, c.due);
        if (offer) {
            // Only a player with no stored date gets the offer marked as first. A restarted cycle
            // also offers day 1, but unmarked.
            EXPECT_EQ(offer->first, c.day < 0);
        }
    }
}

TEST(DailyGift, CollectingStoresTheGoodsTheDayAndTheDateTogetherOnce) {
    Prefs prefs;
    Collected(prefs, 50, 8, kTen);
    keys::gem.Set(prefs, 4);
    // 25 hours after 10:00 on 1 March is 11:00 on 2 March, which is the date stored below as
    // 20250302110000.
    const double next = kTen + 25 * kHour;
    const auto due = DailyGift::Due(prefs, next);
    ASSERT_TRUE(due);
    ASSERT_EQ(due->day, 9);
    EXPECT_EQ(keys::gem.Get(prefs), 4) << "an offer stores nothing";
    ASSERT_TRUE(DailyGift::Collect(prefs, *due, next));
    EXPECT_EQ(keys::gem.Get(prefs), 54) << "day 9: 50 gems";
    EXPECT_EQ(keys::currentDay.Get(prefs), 9);
    EXPECT_EQ(keys::dailyRewardTime.Get(prefs), "20250302110000");
    // The old offer is handed in again on purpose: Collect must check the stored date itself and
    // not rely on the offer. Thirty hours earlier is 05:00 on 1 March, before the date just
    // stored.
    EXPECT_FALSE(DailyGift::Collect(prefs, *due, next)) << "collected: not again that day";
    EXPECT_FALSE(DailyGift::Collect(prefs, *due, next - 30 * kHour)) << "nor with the clock set back";
    EXPECT_EQ(keys::gem.Get(prefs), 54);
    const auto after = DailyGift::Due(prefs, next + 24 * kHour);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->day, 1) << "after day 9 the cycle starts again";

    // Day 9 adds 50, which would make 1000000040, so the balance must stop at 1000000000. Day and
    // date are put back to make day 9 due again.
    keys::gem.Set(prefs, 999999990);
    keys::currentDay.Set(prefs, 8);
    keys::dailyRewardTime.Set(prefs, DailyGift::EncodeDate(kTen));
    ASSERT_TRUE(DailyGift::Collect(prefs, *DailyGift::Due(prefs, next), next));
    EXPECT_EQ(keys::gem.Get(prefs), 1000000000) << "the wallet stops at its top";
}

TEST(DailyGift, BubblesGoToTheStockOfTheLastChosenLevelAndTheDateChoosesAmongThem) {
    // The levels sit on both sides of each step: 60 and 61, then 80 and 81.
    const struct {
        int level;
        std::set<std::string> stocks;
    } cases[] = {{30, {"totalTriple"}},
                 {60, {"totalTriple"}},
                 {61, {"totalTriple", "totalLeaf"}},
                 {80, {"totalTriple", "totalLeaf"}},
                 {81, {"totalTriple", "totalLeaf", "totalWater"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        std::set<std::string> seen;
        // Sixty successive dates give each open stock a chance to be picked. Comparing whole sets
        // then fails for a stock never reached as well as for one not yet open.
        for (int d = 0; d < 60; ++d) {
            const double day = kTen + d * 24 * kHour;
            const DailyGift::Offer o = DailyGift::Make(2, day, c.level);
            ASSERT_NE(o.stock, nullptr);
            seen.insert(o.stock->name());
            // 13 hours after 10:00 is 23:00 on the same date, so the choice may not change.
            EXPECT_EQ(DailyGift::Make(2, day + 13 * kHour, c.level).stock, o.stock) << "all day the same";
        }
        EXPECT_EQ(seen, c.stocks);
    }
    EXPECT_EQ(DailyGift::Make(3, kTen, 90).stock, nullptr) << "a day of gems";
    EXPECT_EQ(DailyGift::Make(3, kTen, 90).gift.gems, 5);
}

TEST(DailyGift, TheStoredDateReadsBack) {
    // The samples include the first moment of year 1, which must not be written as "0", and a leap
    // day. They are whole seconds, so the values can be compared exactly.
    for (const char* when : {"2025-03-01T10:00:00", "0001-01-01T00:00:00", "2024-02-29T23:59:59"}) {
        const double t = *Clock::Parse(when);
        const std::string text = DailyGift::EncodeDate(t);
        EXPECT_NE(text, "0");
        EXPECT_EQ(DailyGift::DecodeDate(text), t) << when;
    }
    // Among these are text without digits, a month 13, a negative number and a text two digits
    // longer than the 14 of a stored date.
    for (const char* bad : {"", "soon", "20251301100000", "-5", "2025030110000099"})
        EXPECT_FALSE(DailyGift::DecodeDate(bad).has_value()) << bad;
}

}  // namespace
}  // namespace gp
