// The desktop's outside services: the leaderboard and the notification
// schedule in the save file, notifications through notify-send, analytics
// lines, and web addresses taken apart.
#include "platform/DesktopServices.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Url.h"
#include "support/RunBinary.h"

namespace gp {
namespace {

namespace fs = std::filesystem;

// Every test works on a fresh folder and a save file that Prefs has already made, so the services
// meet a file that holds someone else's table. Prefs stays open on it while the test body runs,
// unless the test closes it.
class DesktopServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = temp.path();
        file = Prefs::FilePathIn(dir.string());
        ASSERT_TRUE(prefs.Open(file));
        prefs.SetInt("Gems", 7);
        prefs.Save();
    }
    // The leaderboard test has closed prefs by itself before this runs, so Close has to bear a
    // second call.
    void TearDown() override { prefs.Close(); }
    // A missing file reads as an empty string, which the wait for the notify-send record relies
    // on.
    static std::string Read(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    test::TempDir temp;
    fs::path dir;
    std::string file;
    Prefs prefs;
    int64_t now = static_cast<int64_t>(*Clock::Parse("2024-10-04T18:00:00"));
    // The lambda reads now at each call, so a test moves time for a running service just by
    // changing the member.
    LocalClock clock = [this] { return now; };
};

TEST_F(DesktopServicesTest, LeaderboardKeepsTheBestScoreInTheSaveFile) {
    {
        // The inner scope ends this board before the next one opens the file, so the scores found
        // later can only have come from disk.
        LocalLeaderboard board(file, "pellina");
        // Starts as true so that the false seen below proves the callback ran.
        bool answer = true;
        board.ReportScore(5, "stars", [&](bool ok) { answer = ok; });
        EXPECT_FALSE(answer) << "no score before sign-in";
        board.Activate();
        board.Authenticate([&](bool ok) { answer = ok; });
        EXPECT_TRUE(answer && board.IsAuthenticated()) << "the desktop's sign-in always succeeds";
        // The best score stands in the middle: 30 must replace 12, and 18 must not replace 30.
        // Keeping the first or the last score would both fail.
        for (int64_t s : {12, 30, 18}) board.ReportScore(s, "stars", [&](bool ok) { answer = ok; });
        EXPECT_TRUE(answer);
        // A null callback is allowed, and this second table must not turn up among the entries for
        // "stars".
        board.ReportScore(3, "other", nullptr);
    }
    LocalLeaderboard again(file, "pellina");
    // Nobody signs in on this board: stored entries can be read and shown after Activate alone.
    again.Activate();
    auto best = again.Entries("stars");
    ASSERT_EQ(best.size(), 1u);
    EXPECT_EQ(best[0].player, "pellina");
    EXPECT_EQ(best[0].score, 30) << "the best score stays, a lower one does not replace it";
    std::vector<LocalLeaderboard::Entry> shown;
    again.presenter = [&](const std::string&, const std::vector<LocalLeaderboard::Entry>& e) { shown = e; };
    again.ShowLeaderboard("stars");
    EXPECT_EQ(shown.size(), 1u);

    // The preference store still reads its file with the new table in it.
    prefs.Close();
    // Capturing starts before the file is reopened, since the errors that matter would be logged
    // by Open.
    LogCapture log;
    Prefs reopened;
    ASSERT_TRUE(reopened.Open(file));
    EXPECT_EQ(reopened.GetInt("Gems", 0), 7);
    EXPECT_TRUE(log.Errors().empty()) << "the save file is not taken for a foreign one";
    reopened.Close();
}

TEST_F(DesktopServicesTest, LeaderboardWithoutASaveFileKeepsScoresInMemory) {
    LocalLeaderboard board("", "pellina");
    board.Authenticate(nullptr);
    board.ReportScore(9, "stars", nullptr);
    // The lower score comes second, 4 after 9, so a store that simply overwrote would fail.
    board.ReportScore(4, "stars", nullptr);
    ASSERT_EQ(board.Entries("stars").size(), 1u);
    EXPECT_EQ(board.Entries("stars")[0].score, 9);
}

TEST_F(DesktopServicesTest, ScheduleOutlastsTheRunAndAnExplicitIdReplaces) {
    // Due at 19:00, an hour after the fixed clock, so nothing falls due during this test.
    ScheduledNotification n{0, "25", "Title", "Text", now + 3600, kSecondsPerDay};
    {
        DesktopNotifications first(file, clock, "Game");
        EXPECT_EQ(first.Send(n, 25), 25);
        EXPECT_EQ(first.Send(n), 26) << "without an explicit id each send adds one";
        // Leaves just id 25 behind. With 26 still scheduled, the second run would find two
        // entries.
        first.Cancel(26);
    }
    DesktopNotifications second(file, clock, "Game");
    EXPECT_EQ(second.Send(n, 25), 25);
    auto all = second.Scheduled();
    ASSERT_EQ(all.size(), 1u) << "the second start replaced the first one's notification";
    EXPECT_EQ(all[0].fireTime, now + 3600);
    EXPECT_EQ(all[0].title, "Title");
}

TEST_F(DesktopServicesTest, DueNotificationsGoThroughNotifySendOnce) {
    // A stand-in notify-send that writes its arguments down.
    const fs::path bin = dir / "bin";
    fs::create_directories(bin);
    const fs::path record = dir / "shown.txt";
    {
        std::ofstream script(bin / "notify-send");
        // Each argument is written with a bar after it and the call ends with a newline, so the
        // record shows both where arguments split and whether the script has finished.
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s|' \"$a\" >> '" << record.string() << "'; done\necho >> '"
               << record.string() << "'\n";
    }
    // The script needs its execute bit, or it could not be started.
    fs::permissions(bin / "notify-send", fs::perms::owner_all);
    DesktopNotifications n(file, clock, "Game", (bin / "notify-send").string());
    // Nothing listens at this address; having it set is enough for DesktopReachable.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 1);
    EXPECT_TRUE(n.DesktopReachable());

    n.Send({0, "25", "Title", "Come back", now - 3600, kSecondsPerDay}, 1);  // 17:00, already past
    n.Poll();
    EXPECT_EQ(n.shown, 0) << "a fire time already past is not shown at start";
    EXPECT_EQ(n.Scheduled()[0].fireTime, now - 3600 + kSecondsPerDay) << "it moves on to tomorrow";
    // From 18:00, 23 hours lead to exactly 17:00, the moved fire time, so a notification is due at
    // its second and not just after it.
    now += 23 * 3600;  // 17:00 the next day: due while the game runs
    n.Poll();
    now += 60;
    n.Poll();
    EXPECT_EQ(n.shown, 1) << "shown once, not every frame";
    // Here now is 17:01, so the expected time is 17:00 a day later: the second Poll left it alone.
    EXPECT_EQ(n.Scheduled()[0].fireTime, now - 60 + kSecondsPerDay);
    // The script writes its line in pieces: wait for the whole of it.
    for (int i = 0; i < 250 && (Read(record).empty() || Read(record).back() != '\n'); ++i) usleep(20000);
    n.Poll();  // reaps the child
    EXPECT_EQ(Read(record), "--app-name=Game|Title|Come back|\n");
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

TEST_F(DesktopServicesTest, WithoutASessionBusNotificationsAreLogged) {
    const char* bus = getenv("DBUS_SESSION_BUS_ADDRESS");
    // Copied into a string because the pointer from getenv may not outlive the changes to the
    // environment below.
    std::string saved = bus ? bus : "";
    const char* runtime = getenv("XDG_RUNTIME_DIR");
    std::string savedRuntime = runtime ? runtime : "";
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    // An empty runtime folder keeps the machine's own session bus from being found there.
    setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
    DesktopNotifications n("", clock, "Game");
    EXPECT_FALSE(n.DesktopReachable());
    n.Send({0, "25", "Title", "Text", now + 10, 0});
    // Polled while the fire time is still 10 s ahead, so that it later falls due during the run
    // and is not passed over as already past.
    n.Poll();
    LogCapture log;
    Log::SetVerbose(true);
    now += 20;
    n.Poll();
    Log::SetVerbose(false);
    EXPECT_EQ(n.shown, 1);
    EXPECT_TRUE(log.Contains("Title: Text"));
    EXPECT_TRUE(n.Scheduled().empty()) << "a notification that does not repeat is gone once shown";
    if (!saved.empty()) setenv("DBUS_SESSION_BUS_ADDRESS", saved.c_str(), 1);
    // The runtime folder was overwritten, so it must be removed if there was none before; the bus
    // variable was already unset and needs no such branch.
    if (!savedRuntime.empty()) setenv("XDG_RUNTIME_DIR", savedRuntime.c_str(), 1); else unsetenv("XDG_RUNTIME_DIR");
}

TEST_F(DesktopServicesTest, AnalyticsAppendsOneJsonObjectALine) {
    const fs::path path = dir / "analytics.jsonl";
    JsonLinesAnalytics a(path.string(), clock);
    a.LogEvent("login");
    a.LogEvent("Over10Level", "Over10Level", 1);
    // A raw newline would split the object over two lines, so it must come out escaped, like the
    // quotes.
    a.LogEvent("say \"hi\"\n", "p", -2);
    // The file is read while the logger is still alive, so each event must have reached the file
    // by the time LogEvent returns.
    EXPECT_EQ(Read(path),
              "{\"time\":\"2024-10-04T18:00:00\",\"event\":\"login\"}\n"
              "{\"time\":\"2024-10-04T18:00:00\",\"event\":\"Over10Level\",\"params\":{\"Over10Level\":1}}\n"
              "{\"time\":\"2024-10-04T18:00:00\",\"event\":\"say \\\"hi\\\"\\n\",\"params\":{\"p\":-2}}\n");
    LogCapture log;
    // The path runs through a regular file, which no user can open, whatever their permissions.
    JsonLinesAnalytics broken((dir / "analytics.jsonl" / "x").string(), clock);
    broken.LogEvent("a");
    broken.LogEvent("b");
    EXPECT_EQ(log.Errors().size(), 1u) << "a file that cannot be written is reported once, and play goes on";
}

// A FIFO no one reads in the file's place once stopped the start for good:
// the append waited for a reader. It is passed over, and named.
TEST_F(DesktopServicesTest, AnalyticsNeverWaitOnSomethingThatIsNoFile) {
    const fs::path path = dir / "analytics.jsonl";
    ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
    LogCapture log;
    JsonLinesAnalytics a(path.string(), clock);
    a.LogEvent("login");
    EXPECT_TRUE(log.Contains(path.string() + " is not a regular file")) << "said once, and play goes on";
    EXPECT_TRUE(fs::is_fifo(path)) << "left as it was";
}

TEST(Url, HostIsWhatTheLinkReallyPointsAt) {
    struct Case {
        const char* text;
        const char* host;  // nullptr: not a web address
    };
    // Text before an @ is a user name, not the host. A backslash ends the host as a slash does;
    // otherwise the sixth case would give play.example. Case and a final dot are dropped, while an
    // empty port or a name without a dot is refused.
    const Case cases[] = {
        {"https://play.example/join?x=1#top", "play.example"},
        {"HTTPS://Play.Example./join", "play.example"},
        {"http://play.example:8080", "play.example"},
        {"https://play.example@evil.example/", "evil.example"},
        {"https://evil.example/?next=play.example", "evil.example"},
        {"https://evil.example\\@play.example/", "evil.example"},
        {"https://play.example.evil.example/", "play.example.evil.example"},
        {"play.example/join", nullptr},
        {"ftp://play.example/", nullptr},
        {"https://", nullptr},
        {"https://play example/", nullptr},
        {"https://play.example:/", nullptr},
        {"https://localhost/", nullptr},
    };
    for (const Case& c : cases) {
        auto url = Url::Parse(c.text);
        if (!c.host) {
            EXPECT_FALSE(url.has_value()) << c.text;
        } else {
            // Stops here on a failure, because reading the host of an empty optional is undefined.
            ASSERT_TRUE(url.has_value()) << c.text;
            EXPECT_EQ(url->host, c.host) << c.text;
        }
    }
    auto u = Url::Parse("https://play.example:8080/a/b?q=1#f");
    EXPECT_EQ(u->port, "8080");
    EXPECT_EQ(u->path, "/a/b");
    EXPECT_EQ(u->query, "q=1");
    EXPECT_EQ(u->fragment, "f");
}

}  // namespace
}  // namespace gp
