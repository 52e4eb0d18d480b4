// What a start of the application does with the outside services: one
// daily reminder at 19:00 that each start replaces, a push token that
// never reaches the log, the analytics sink, and the leaderboard's sign-in
// and score.
#include "platform/Context.h"
#include "services/OutsideServices.h"

#include <gtest/gtest.h>

#include "platform/AnalyticsService.h"
#include "platform/DesktopServices.h"
#include "platform/GameObject.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/RecordingServices.h"
#include "platform/Scene.h"
#include "rules/GameEvent.h"
#include "services/ServiceSettings.h"
#include "services/leaderboardManager.h"
#include "support/GameHarness.h"

namespace gp {
namespace {

// Launches the outside services in a headless scene whose notifications, push, analytics and
// leaderboard are recorders, then reads what was recorded. Start() stands for one run of the
// application: it sets the clock from now, launches the component and destroys it again. The
// context, its prefs and the recorders live on between starts, so a test can start twice, moving
// now in between, and see what the second start does to the first one's reminder.
class OutsideServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::PrepareHeadless(scene.context()));
        ServiceSettings::Load(scene.context());
        scene.context().SetNotifications(&notifications);
        scene.context().SetPush(&push);
        scene.context().SetAnalytics(&analytics);
        scene.context().SetLeaderboard(&board);
    }
    // One start of the application.
    void Start() {
        // The launch takes its date from this clock, so a test simulates a later start by changing
        // now before the call.
        scene.context().clock().Set(static_cast<double>(now));
        auto* s = scene.CreateObject("OutsideServices")->AddComponent<OutsideServices>();
        s->Launch();
        scene.Destroy(s->gameObject());
        scene.Tick(1.f / 60);
    }

    // The context keeps plain pointers to these recorders. They are declared before the scene so
    // that they are destroyed after it.
    RecordingNotifications notifications;
    RecordingPushMessaging push;
    RecordingAnalytics analytics;
    RecordingLeaderboard board;
    Scene scene;
    int64_t day = static_cast<int64_t>(*Clock::Parse("2024-10-04T00:00:00"));
    int64_t now = day + 20 * 3600 + 15 * 60;  // 20:15
};

// The reminder is set for 19:00 of the current date, not for the next 19:00 to come. Here it fires
// at day + 68400 while now is day + 72900, so it lies 4500 seconds in the past and relies on the
// daily repeat.
TEST_F(OutsideServicesTest, StartAfterSevenSchedulesTodaysReminderAlreadyPast) {
    Start();
    // The count is asserted first because indexing the map with a missing key would add an empty
    // channel.
    ASSERT_EQ(notifications.channels.count("25"), 1u);
    EXPECT_EQ(notifications.channels["25"].name, "zintrel Channel");
    EXPECT_EQ(notifications.channels["25"].description, "Generic notifications");
    EXPECT_EQ(notifications.channels["25"].importance, 4);
    auto all = notifications.Scheduled();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].fireTime, day + 19 * 3600) << "today at 19:00, before now";
    EXPECT_LT(all[0].fireTime, now);
    EXPECT_EQ(all[0].repeatSeconds, kSecondsPerDay);
    EXPECT_EQ(all[0].title, "Glimmerpop");
    EXPECT_EQ(all[0].text, "Wow! Pellina awaits you in Sugarvale!! Play Now\U0001F60A\U0001F60A");
    EXPECT_EQ(all[0].channel, "25");
}

// Two sends but one entry show that the reminder is replaced, not skipped. The surviving one fires
// at day + 86400 + 68400, which is the second day's 19:00.
TEST_F(OutsideServicesTest, SecondStartLeavesOneReminder) {
    LogCapture log;
    Log::SetVerbose(true);
    Start();
    now += kSecondsPerDay;
    Start();
    Log::SetVerbose(false);
    EXPECT_EQ(notifications.sends, 2);
    auto all = notifications.Scheduled();
    ASSERT_EQ(all.size(), 1u) << "the second start replaced the first reminder";
    EXPECT_EQ(all[0].fireTime, day + kSecondsPerDay + 19 * 3600);
    EXPECT_TRUE(log.Contains("Identifier: 25"));
}

// The same rule with the desktop service in place of the recorder. Both starts happen at the same
// moment, so two identical requests must not add up either.
TEST_F(OutsideServicesTest, SecondStartLeavesOneReminderInTheSaveFile) {
    DesktopNotifications desktop("", [this] { return now; }, "Glimmerpop");
    scene.context().SetNotifications(&desktop);
    Start();
    Start();
    EXPECT_EQ(desktop.Scheduled().size(), 1u);
}

TEST_F(OutsideServicesTest, PushTokenNeverReachesTheLog) {
    LogCapture log;
    Log::SetVerbose(true);
    Start();
    // Start() has already destroyed the component it launched, so another is launched and kept
    // while the push events are raised by hand.
    auto* s = scene.CreateObject("OutsideServices")->AddComponent<OutsideServices>();
    s->Launch();
    push.onTokenReceived.Invoke("tok-SECRET-123");
    push.onMessageReceived.Invoke({"sender-7", "hello"});
    Log::SetVerbose(false);
    EXPECT_GE(push.starts, 1);
    EXPECT_TRUE(log.Contains("Received Registration Token: "));
    // Looks for a piece from the middle of the token, so a token logged without its beginning or
    // end is caught as well.
    EXPECT_FALSE(log.Contains("SECRET"));
    EXPECT_TRUE(log.Contains("Received a new message from: sender-7"));
}

TEST_F(OutsideServicesTest, GameEventsReachTheAnalyticsService) {
    Start();
    // The sink was installed by a component that is gone by now, so it must work without it.
    ASSERT_TRUE(RulesSetup::Of(scene.context()).analytics);
    RulesSetup::Of(scene.context()).analytics("Over10Level", "Over10Level", 1);
    OutsideServices::LogLogin(scene.context());
    ASSERT_EQ(analytics.events.size(), 2u);
    EXPECT_EQ(analytics.events[0].name, "Over10Level");
    EXPECT_EQ(analytics.events[0].value, 1);
    EXPECT_EQ(analytics.events[1].name, "login");
    EXPECT_FALSE(analytics.events[1].hasParameter);
}

TEST_F(OutsideServicesTest, LeaderboardSignInAndScore) {
    GameObject* b1 = scene.CreateObject("connectBtn1");
    GameObject* b2 = scene.CreateObject("connectBtn2");
    auto* m = scene.CreateObject("leaderboard")->AddComponent<leaderboardManager>();
    m->connectBtn1 = b1->ref();
    m->connectBtn2 = b2->ref();
    scene.context().prefs().SetInt("totalStar", 17);
    const std::string id = ServiceSettings::Of(scene.context()).leaderboardId();

    // The order of the calls matters from here on: each step relies on the sign-in state left by
    // the one before.
    m->submitScore();
    EXPECT_TRUE(board.reported.empty()) << "no score without sign-in";
    board.signInSucceeds = false;
    m->showLeaderBoard();
    EXPECT_TRUE(b1->activeSelf() && b2->activeSelf()) << "a failed sign-in shows the buttons";
    EXPECT_FALSE(m->isLeaderboardOpened) << "not signed in: a sign-in instead of the screen";
    board.signInSucceeds = true;
    m->connectClicked();
    EXPECT_FALSE(b1->activeSelf() || b2->activeSelf());
    m->showLeaderBoard();
    // One report in all: the attempt before sign-in left nothing queued, and connecting and
    // showing together send the 17 stars once. The screen is the last call recorded, so the score
    // has gone out before it opens.
    ASSERT_EQ(board.reported.size(), 1u);
    EXPECT_EQ(board.reported[0], (std::pair<int64_t, std::string>{17, id}));
    EXPECT_EQ(board.calls.back(), "ShowLeaderboard " + id);
    EXPECT_TRUE(m->isLeaderboardOpened);
    // Getting the focus back is what marks the leaderboard screen as closed.
    m->OnApplicationFocus(true);
    EXPECT_FALSE(m->isLeaderboardOpened);
}

}  // namespace
}  // namespace gp
