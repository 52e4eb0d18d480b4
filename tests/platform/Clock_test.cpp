// The engine's clock: its text form, calendar arithmetic, and how the
// simulated clock moves.
#include <gtest/gtest.h>

#include "platform/Context.h"
#include "platform/Clock.h"
#include "platform/Scene.h"

namespace gp {
namespace {

TEST(Clock, TextRoundTripsAndOnlyRealDatesParse) {
    const char* good[] = {"2025-01-06T09:00:00", "2024-02-29T23:59:59", "0001-01-01T00:00:00", "9999-12-31T23:59:59"};
    for (const char* t : good) {
        auto s = Clock::Parse(t);
        // An assertion, not an expectation, because the next line dereferences the result.
        ASSERT_TRUE(s) << t;
        EXPECT_EQ(Clock::Format(*s), t);
    }
    // Nearly every entry breaks a single rule: an unpadded month, a space for the T, 29 February
    // in a common year, month 13, hour 24, minute 60, year 0, a trailing Z. The last one has the
    // right length of 19 characters, so length alone is not enough to pass.
    const char* bad[] = {"",  "2025-1-06T09:00:00", "2025-01-06 09:00:00", "2023-02-29T00:00:00", "2025-13-01T00:00:00",
                         "2025-01-06T24:00:00", "2025-01-06T09:60:00", "0000-01-01T00:00:00", "2025-01-06T09:00:00Z",
                         "garbage-as-dateXXXX"};
    for (const char* t : bad) EXPECT_FALSE(Clock::Parse(t)) << t;
    // Clock values are seconds counted from this earliest time, so it parses to exactly 0.
    EXPECT_EQ(*Clock::Parse(Clock::kMinValueText), 0.0);
}

TEST(Clock, SecondsCountAcrossMonthsYearsAndLeapDays) {
    auto at = [](const char* t) { return *Clock::Parse(t); };
    EXPECT_EQ(at("2025-03-01T00:00:00") - at("2025-02-28T23:59:00"), 60);
    // Two days, since 29 February 2024 lies between them; the same span in 2100 is one day.
    EXPECT_EQ(at("2024-03-01T00:00:00") - at("2024-02-28T00:00:00"), 2 * 86400);
    EXPECT_EQ(at("2025-01-01T00:00:00") - at("2024-01-01T00:00:00"), 366 * 86400);
    EXPECT_EQ(at("2100-03-01T00:00:00") - at("2100-02-28T00:00:00"), 86400) << "2100 is no leap year";
}

TEST(Clock, TheSimulatedClockMovesWithFramesAndJumps) {
    Scene scene;
    scene.context().clock().UseSimulated(*Clock::Parse("2025-01-06T09:00:00"));
    scene.RunFrames(120);
    EXPECT_NEAR(scene.context().clock().Now() - *Clock::Parse("2025-01-06T09:00:00"), 2.0, 1e-6);
    scene.context().clock().Jump(960);
    // Jumps add to the time and may go backwards: 09:00:02 after 120 frames, plus 960 s is
    // 09:16:02, minus 3600 s is 08:16:02. Set, below, replaces the time outright.
    scene.context().clock().Jump(-3600);
    EXPECT_EQ(scene.context().clock().NowText(), "2025-01-06T08:16:02");
    scene.context().clock().Set(*Clock::Parse("2030-06-01T12:00:00"));
    EXPECT_EQ(scene.context().clock().NowText(), "2030-06-01T12:00:00");
}

}  // namespace
}  // namespace gp
