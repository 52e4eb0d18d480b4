// The life timer: the catch-up after an absence, the countdown, and what
// the label shows.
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

constexpr const char* kNow = "2025-03-01T10:00:00";

// A profile that left `absence` seconds ago with `lives` and `timer`
// seconds to the next life, and a life-timer label that starts now.
class Absence {
public:
    Absence(int lives, float timer, double absence, const std::string& exitText = "") {
        scene = std::make_unique<Scene>();
        test::PrepareHeadless(scene->context());
        scene->context().clock().UseSimulated(*Clock::Parse(kNow));
        content::EnsurePersistentObjects(*scene);
        keys::Lauched.Set(game().prefs(), 1);
        keys::Lifes.Set(game().prefs(), lives);
        keys::RestLifeTimer.Set(game().prefs(), timer);
        keys::DateOfExit.Set(game().prefs(), exitText.empty() ? Clock::Format(game().clock().Now() - absence) : exitText);
        scene->CreateObject("Profile")->AddComponent<InitScript>();
        GameObject* o = scene->CreateObject("LifeTimer");
        o->AddComponent<UIText>();
        label = o->AddComponent<LIFESAddCounter>();
        scene->Tick(0);  // the label starts and catches up, with no time of its own
    }
    Context& game() const { return scene->context(); }
    std::string Shown() const { return label->GetComponent<UIText>()->text; }
    std::unique_ptr<Scene> scene;
    LIFESAddCounter* label = nullptr;
};

TEST(LifeTimer, TheCatchUpCreditsTheAbsence) {
    struct Case {
        const char* what;
        int lives;
        float timer;
        double absence;
        int livesAfter;
        float timerAfter;
        const char* shown;
    } cases[] = {
        {"longer than the missing lives", 3, 500, 2 * 960 + 1, 5, 0, "   Full"},
        {"exactly one life, the countdown restarts", 3, 500, 1000, 4, 960, "16:00"},
        {"part of a life", 4, 300, 100, 4, 200, "03:20"},
        {"a countdown that had not started", 4, 0, 60, 4, 900, "15:00"},
        {"the clock set back", 3, 500, -3600, 3, 500, "08:20"},
        {"no absence known", 4, 300, 0, 4, 300, "05:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Absence a(c.lives, c.timer, c.absence);
        EXPECT_EQ(PlayerProfile::Of(a.game()).Lifes, c.livesAfter);
        EXPECT_EQ(keys::Lifes.Get(a.game().prefs()), c.livesAfter);
        EXPECT_FLOAT_EQ(PlayerProfile::Of(a.game()).RestLifeTimer, c.timerAfter);
        EXPECT_EQ(a.Shown(), c.shown);
        EXPECT_EQ(a.label->startTimer, c.livesAfter < 5) << "the countdown runs while lives are missing";
    }
}

TEST(LifeTimer, AnExitTimeThatCannotBeReadCreditsNothingAndIsWrittenAnew) {
    const char* unreadable[] = {"yesterday", "2025-02-30T10:00:00", "01/03/2025 09:00"};
    for (const char* text : unreadable) {
        SCOPED_TRACE(text);
        LogCapture log;
        Absence a(3, 500, 0, text);
        EXPECT_EQ(PlayerProfile::Of(a.game()).Lifes, 3);
        EXPECT_FLOAT_EQ(PlayerProfile::Of(a.game()).RestLifeTimer, 500);
        EXPECT_EQ(keys::DateOfExit.Get(a.game().prefs()), kNow);
        ASSERT_EQ(log.Warnings().size(), 1u);
        EXPECT_NE(log.Warnings()[0].find(text), std::string::npos) << log.Warnings()[0];
    }
    for (const char* never : {"", Clock::kMinValueText}) {
        LogCapture log;
        Absence a(3, 500, 0, never);
        EXPECT_FLOAT_EQ(PlayerProfile::Of(a.game()).RestLifeTimer, 500) << "an exit never written: no time";
        EXPECT_TRUE(log.Warnings().empty());
    }
}

TEST(LifeTimer, TheCountdownAddsOneLifeAtATimeAndRunsOnWhenFull) {
    Absence a(4, 3.5f, 0);
    a.scene->RunFrames(60);  // 1 s: 2.5 left
    EXPECT_EQ(PlayerProfile::Of(a.game()).Lifes, 4);
    a.scene->RunFrames(100);  // falls through 1 s
    EXPECT_EQ(PlayerProfile::Of(a.game()).Lifes, 5);
    EXPECT_EQ(a.Shown(), "   Full");
    EXPECT_LT(PlayerProfile::Of(a.game()).RestLifeTimer, 960) << "the countdown keeps running with full lives";
    a.label->TimeCount(3000);  // one tick, however long, adds at most one life
    PlayerProfile::Of(a.game()).Lifes = 2;
    a.label->TimeCount(5000);
    EXPECT_EQ(PlayerProfile::Of(a.game()).Lifes, 3);
    EXPECT_FLOAT_EQ(PlayerProfile::Of(a.game()).RestLifeTimer, 960);
}

TEST(LifeTimer, ComingBackFromTheBackgroundCatchesUpAgain) {
    Absence a(3, 600, 0);
    a.scene->RunFrames(60);
    a.scene->SetApplicationPaused(true);
    EXPECT_EQ(keys::DateOfExit.Get(a.game().prefs()), "2025-03-01T10:00:01");
    a.game().clock().Jump(960);  // away, no frames
    a.scene->SetApplicationPaused(false);
    a.scene->RunFrames(1);
    EXPECT_EQ(PlayerProfile::Of(a.game()).Lifes, 4) << "the 960 s away brought one life";
}

TEST(LifeTimer, TheLabelShowsMinutesAndSecondsOrHoursToo) {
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
