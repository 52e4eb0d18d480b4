// Lives by the clock: what an absence brings (every whole interval a life,
// up to the cap, the rest in the countdown), a clock set back, the
// countdown while playing and while away, what is stored and when, and
// what the life timer label shows.
#include <gtest/gtest.h>

#include <memory>

#include "rules/PlayerProfile.h"
#include "platform/Context.h"
#include "content/ContentParts.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/UIText.h"
#include "progress/InitScript.h"
#include "progress/LIFESAddCounter.h"
#include "core/PrefKeys.h"
#include "support/GameHarness.h"

namespace gp {
namespace {

// Measures how lives grow with simulated time: a save is built, a profile and a label start on it,
// and lives, countdown, stored keys and label text are compared. The Absence helper does the whole
// start in its constructor; a test then lets time pass through frames, as in play, or by jumping
// the clock, as when away. A life takes an interval of 960 s and lives stop at 5, and the numbers
// below rest on both.
constexpr const char* kNow = "2025-03-01T10:00:00";

// A game whose save was left `absence` seconds ago with `lives` and
// `timer` seconds to the next life, started now with a life-timer label.
class Absence {
public:
    // The clock is set first because the exit time is worked out from it, and the keys are written
    // before InitScript is added because the profile reads them as it starts. Lauched keeps this
    // from being a first launch, which would give 5 lives. A given exit text is stored as it
    // stands and absence is then not used; a negative absence puts the exit after now.
    Absence(int lives, float timer, double absence, const std::string& exitText = "", const char* now = kNow) {
        scene = std::make_unique<Scene>();
        test::PrepareHeadless(scene->context());
        scene->context().clock().UseSimulated(*Clock::Parse(now));
        content::EnsurePersistentObjects(*scene);
        keys::Lauched.Set(prefs(), 1);
        keys::Lifes.Set(prefs(), lives);
        keys::RestLifeTimer.Set(prefs(), timer);
        keys::DateOfExit.Set(prefs(), exitText.empty() ? Clock::Format(game().clock().Now() - absence) : exitText);
        scene->CreateObject("Profile")->AddComponent<InitScript>();
        GameObject* o = scene->CreateObject("LifeTimer");
        o->AddComponent<UIText>();
        label = o->AddComponent<LIFESAddCounter>();
        scene->Tick(0);  // the label starts, with no time of its own
    }
    Context& game() const { return scene->context(); }
    Prefs& prefs() const { return scene->context().prefs(); }
    PlayerProfile& profile() const { return PlayerProfile::Of(game()); }
    std::string Shown() const { return label->GetComponent<UIText>()->text; }
    // Runs 60 frames for each second, so 3 s are 180 frames and take the simulated clock from
    // 10:00:00 to 10:00:03.
    void Seconds(int s) { scene->RunFrames(s * 60); }
    std::unique_ptr<Scene> scene;
    // Points into the scene above, which owns the component.
    LIFESAddCounter* label = nullptr;
};

TEST(LivesByTheClock, AnAbsenceBringsALifeForEveryWholeInterval) {
    // The running countdown is used up first, then whole intervals. From 960, 2400 s away bring
    // 960 + 960 = two lives with 480 s over, so 480 remain. From 500, 1000 s away bring one life
    // and leave 960 - 500 = 460. A stored 0 starts a whole interval, hence 900 after 60 s. At 5
    // lives the time left over is dropped and the countdown stands at 960.
    struct Case {
        const char* what;
        int lives;
        float timer;
        double absence;
        int livesAfter;
        float timerAfter;
        const char* shown;
    } cases[] = {
        {"three hours with 2 lives", 2, 960, 3 * 3600, 5, 960, "   Full"},
        {"40 minutes with 2 lives: two lives and 8 minutes gone", 2, 960, 40 * 60, 4, 480, "08:00"},
        {"the countdown at 500, 1000 s away", 3, 500, 1000, 4, 460, "07:40"},
        {"exactly the countdown", 3, 500, 500, 4, 960, "16:00"},
        {"part of a life", 4, 300, 100, 4, 200, "03:20"},
        {"a countdown that had not started", 4, 0, 60, 4, 900, "15:00"},
        {"the clock set back", 3, 500, -3600, 3, 500, "08:20"},
        {"no time away", 4, 300, 0, 4, 300, "05:00"},
        {"years away", 0, 10, 3e8, 5, 960, "   Full"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Absence a(c.lives, c.timer, c.absence);
        EXPECT_EQ(a.profile().Lives(), c.livesAfter);
        EXPECT_EQ(keys::Lifes.Get(a.prefs()), c.livesAfter);
        EXPECT_FLOAT_EQ(a.profile().SecondsToNextLife(), c.timerAfter);
        EXPECT_EQ(a.Shown(), c.shown);
        // Moving the stored time up to now keeps the same absence from being credited again at the
        // next start. It holds for the clock set back too.
        EXPECT_EQ(keys::DateOfExit.Get(a.prefs()), kNow) << "the reading is stored as the run starts";
        EXPECT_FLOAT_EQ(keys::RestLifeTimer.Get(a.prefs()), c.timerAfter);
    }
}

TEST(LivesByTheClock, AnExitTimeThatCannotBeReadCreditsNothing) {
    // The second text has the right form but names a day February does not have, and the last is a
    // well-formed date. Both are treated like the others: no life, and the countdown stays at 500.
    const char* unreadable[] = {"yesterday", "2025-02-30T10:00:00", "01/03/2025 09:00", "9999-01-01T00:00:00"};
    for (const char* text : unreadable) {
        SCOPED_TRACE(text);
        // Opened before Absence, whose constructor is where the warning is logged.
        LogCapture log;
        Absence a(3, 500, 0, text);
        EXPECT_EQ(a.profile().Lives(), 3);
        EXPECT_FLOAT_EQ(a.profile().SecondsToNextLife(), 500);
        EXPECT_EQ(keys::DateOfExit.Get(a.prefs()), kNow);
        // Fatal on purpose, because the next check indexes the first warning.
        ASSERT_EQ(log.Warnings().size(), 1u);
        EXPECT_NE(log.Warnings()[0].find(text), std::string::npos) << log.Warnings()[0];
    }
    for (const char* never : {"", Clock::kMinValueText}) {
        LogCapture log;
        Absence a(3, 500, 0, never);
        EXPECT_FLOAT_EQ(a.profile().SecondsToNextLife(), 500) << "an exit never written: no time";
        EXPECT_TRUE(log.Warnings().empty());
    }
}

TEST(LivesByTheClock, TheCountdownRunsWhilePlayingAndWhileAway) {
    Absence a(3, 3, 0);
    a.Seconds(2);
    EXPECT_EQ(a.profile().Lives(), 3);
    EXPECT_EQ(a.Shown(), "00:01");
    a.Seconds(1);
    EXPECT_EQ(a.profile().Lives(), 4) << "a life when the countdown reaches 0";
    EXPECT_EQ(a.Shown(), "16:00");
    EXPECT_EQ(keys::Lifes.Get(a.prefs()), 4) << "stored with its countdown at once";
    EXPECT_EQ(keys::DateOfExit.Get(a.prefs()), "2025-03-01T10:00:03");
    EXPECT_FLOAT_EQ(keys::RestLifeTimer.Get(a.prefs()), 960);

    a.Seconds(60);
    a.scene->SetApplicationPaused(true);
    EXPECT_EQ(keys::DateOfExit.Get(a.prefs()), "2025-03-01T10:01:03") << "leaving stores the reading";
    EXPECT_FLOAT_EQ(keys::RestLifeTimer.Get(a.prefs()), 900);
    // 900 s were left on leaving, so these 1000 bring life 5 and the other 100 are dropped at the
    // cap.
    a.game().clock().Jump(1000);  // away, no frames
    a.scene->SetApplicationPaused(false);
    a.scene->RunFrames(1);
    EXPECT_EQ(a.profile().Lives(), 5) << "the 900 s left of the countdown brought the last life";
    EXPECT_EQ(a.Shown(), "   Full");

    // From full lives a life spent starts a whole interval.
    a.Seconds(30);
    a.profile().SpendLife(1);
    // The 30 s spent at full lives do not shorten the new countdown.
    EXPECT_FLOAT_EQ(a.profile().SecondsToNextLife(), 960);
    a.profile().SpendLife(1);
    a.Seconds(960);
    EXPECT_EQ(a.profile().Lives(), 4);
    EXPECT_EQ(a.Shown(), "16:00");
}

TEST(LivesByTheClock, ARunKilledAtAnyMomentGoesOnFromTheLastReading) {
    Absence a(2, 100, 0);
    a.Seconds(100);  // a life comes and is stored with its reading
    ASSERT_EQ(keys::Lifes.Get(a.prefs()), 3);
    // The store still holds the reading of 10:01:40, when the life came: 3 lives and 960 s.
    a.Seconds(500);  // played on; nothing is written meanwhile
    // Killed now, at 10:10: the next start reads what the store holds.
    Absence b(keys::Lifes.Get(a.prefs()), keys::RestLifeTimer.Get(a.prefs()), 0, keys::DateOfExit.Get(a.prefs()),
              "2025-03-01T10:10:00");
    // From 10:01:40 to 10:10:00 is 500 s, and 960 - 500 = 460.
    EXPECT_EQ(b.profile().Lives(), 3);
    EXPECT_FLOAT_EQ(b.profile().SecondsToNextLife(), 460) << "every second since the reading counted";
}

TEST(LivesByTheClock, TheLabelShowsMinutesAndSecondsOrHoursToo) {
    // Fractions are cut, not rounded: 959.4 s show as 15:59 and 0.5 s as zero. With hours, 3725 s
    // split into 3600 + 2 * 60 + 5. A negative time shows as zero.
    const struct {
        float seconds;
        bool hours;
        const char* shown;
    } cases[] = {{959.4f, false, "15:59"}, {959.4f, true, "00:15:59"}, {3725, true, "01:02:05"},
                 {0.5f, false, "00:00"},   {60, false, "01:00"},       {-4, false, "00:00"}};
    for (auto c : cases) EXPECT_EQ(LIFESAddCounter::FormatRemaining(c.seconds, c.hours), c.shown) << c.seconds;
}

}  // namespace
}  // namespace gp
