// The player's progress over whole sessions of the program: a save file
// as a player's game left it, a session played through the splash, the
// menu and the map (or straight into a level), and what the save holds
// when the run ends. Each case is a fault a player met: a second gem
// balance, lives not counted while the game was closed, a daily gift lost
// or taken twice, a purchase lost or sold twice, a video paid to the wrong
// purpose, a value out of its range, a life kept by quitting and a share
// paid every time.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "support/RunBinary.h"

namespace gp {
namespace {

using Value = std::variant<int64_t, double, std::string>;
struct Saved {
    std::string key;
    Value value;
};

// `dir`/data/prefs.sqlite holding these values and nothing else, written
// as the game writes its table (64-bit values included, as a file from
// elsewhere can hold them).
void SaveHolding(const test::TempDir& dir, const std::vector<Saved>& values) {
    std::filesystem::create_directories(dir.path() / "data");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "data/prefs.sqlite").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE prefs (key TEXT PRIMARY KEY, type INTEGER NOT NULL, ivalue INTEGER, "
                           "fvalue REAL, svalue TEXT)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_stmt* insert = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO prefs VALUES (?1, ?2, ?3, ?4, ?5)", -1, &insert, nullptr), SQLITE_OK);
    for (const Saved& v : values) {
        sqlite3_reset(insert);
        sqlite3_clear_bindings(insert);
        sqlite3_bind_text(insert, 1, v.key.c_str(), -1, SQLITE_TRANSIENT);
        if (auto* i = std::get_if<int64_t>(&v.value)) {
            sqlite3_bind_int(insert, 2, 1);
            sqlite3_bind_int64(insert, 3, *i);
        } else if (auto* f = std::get_if<double>(&v.value)) {
            sqlite3_bind_int(insert, 2, 2);
            sqlite3_bind_double(insert, 4, *f);
        } else {
            sqlite3_bind_int(insert, 2, 3);
            sqlite3_bind_text(insert, 5, std::get<std::string>(v.value).c_str(), -1, SQLITE_TRANSIENT);
        }
        ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE) << v.key;
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

// A player who has played before: the story told, the first launch done.
std::vector<Saved> Player(std::vector<Saved> more) {
    std::vector<Saved> all = {{"Lauched", int64_t(1)}, {"story", std::string("told")}, {"Lifes", int64_t(5)}};
    for (Saved& v : more) {
        bool replaced = false;
        for (Saved& a : all)
            if (a.key == v.key) a.value = v.value, replaced = true;
        if (!replaced) all.push_back(v);
    }
    return all;
}

int Int(const std::string& report, const std::string& key) {
    const std::string v = test::ReportValue(report, key);
    return v.empty() ? -1 : std::stoi(v);
}
double Number(const std::string& report, const std::string& key) {
    const std::string v = test::ReportValue(report, key);
    return v.empty() ? -1 : std::stod(v);
}
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// From the splash through the menu onto the map, as a player starts.
const char* const kToTheMap = "until-scene menu 10\nwait 1\npress PlayMain\nuntil-scene mapNew 5\nwait 1\n";

test::ScriptRun Session(const test::TempDir& dir, const std::string& args, const std::string& script) {
    return test::RunScript(dir, args, "session.txt", script);
}

TEST(ProgressSession, OneWalletThatEveryScreenShowsAndEveryPriceTakesFrom) {
    {
        SCOPED_TRACE("a new player");
        test::TempDir dir;
        // The first booster is paid from the gems the game starts with,
        // and a video's gems buy the next one.
        auto [run, report] = Session(dir, "--level 1",
                                     "wait 2\npress MenuPlay/aim\npress MenuBoostShop/BuyBoost\n"
                                     "press MenuPurchased/CloseMenu\npress MenuPlay/CloseMenu\nwait 1\n"
                                     "press FreeGems\nwait 6\npress Close\nwait 4\n"
                                     "press Level1\nuntil PlayMenu 3\nwait 1\npress MenuPlay/extra\n"
                                     "press MenuBoostShop/BuyBoost\npress MenuPurchased/CloseMenu\nquit\n");
        ASSERT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(Int(report, "gem"), 20 - 8 + 10 - 10);
        EXPECT_EQ(test::ReportValue(report, "Gems"), "") << "no second balance";
    }
    {
        SCOPED_TRACE("an old save with both balances");
        test::TempDir dir;
        SaveHolding(dir, Player({{"Gems", int64_t(20)}, {"gem", int64_t(35)}}));
        auto [run, report] = Session(dir, "--level 3", "wait 2\nquit\n");
        ASSERT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(Int(report, "gem"), 55) << "the two balances added up, once";
        EXPECT_EQ(test::ReportValue(report, "Gems"), "");
        auto [again, second] = Session(dir, "--level 3", "wait 2\nquit\n");
        ASSERT_EQ(again.code, 0) << again.err;
        EXPECT_EQ(Int(second, "gem"), 55) << "and only once";
    }
    {
        SCOPED_TRACE("two balances that add up to more than the wallet holds");
        test::TempDir dir;
        SaveHolding(dir, Player({{"Gems", int64_t(600000000)}, {"gem", int64_t(700000000)}}));
        auto [run, report] = Session(dir, "--level 3", "wait 2\nquit\n");
        ASSERT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(Int(report, "gem"), 1000000000);
    }
}

TEST(ProgressSession, LivesComeByTheClockWhileTheGameIsClosed) {
    const struct {
        const char* what;
        const char* now;
        int lives;
        double timerFrom, timerTo;
    } cases[] = {
        // Three hours make every missing life.
        {"three hours later", "2025-01-06T12:00:00", 5, 0, 960},
        // 40 minutes: a life at 16 min, another at 32, and 8 of the next 16 gone
        // (the start through the splash and the menu takes a few seconds more).
        {"forty minutes later", "2025-01-06T09:40:00", 4, 470, 481},
        // A clock set back gives nothing and takes nothing.
        {"the clock set back", "2025-01-06T08:00:00", 2, 940, 960},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* start : {"", "--scene mapNew"}) {
            SCOPED_TRACE(*start ? "straight onto the map" : "through the splash and the menu");
            test::TempDir dir;
            SaveHolding(dir, Player({{"Lifes", int64_t(2)}, {"RestLifeTimer", 960.0},
                                     {"DateOfExit", std::string("2025-01-06T09:00:00")}}));
            auto [run, report] = Session(dir, std::string(start) + " --clock " + c.now,
                                         *start ? "wait 1\nquit\n" : std::string(kToTheMap) + "quit\n");
            ASSERT_EQ(run.code, 0) << run.err;
            EXPECT_EQ(Int(report, "Lifes"), c.lives) << report;
            const double timer = Number(report, "RestLifeTimer");
            EXPECT_GE(timer, c.timerFrom);
            EXPECT_LE(timer, c.timerTo);
        }
    }
}

TEST(ProgressSession, ADailyGiftShownButNotCollectedIsOfferedAgain) {
    test::TempDir dir;
    SaveHolding(dir, Player({{"OpenLevel", int64_t(25)}}));
    auto [run, report] = Session(dir, "", std::string(kToTheMap) + "quit\n");
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_TRUE(Has(report, "\"rewardBonus\"")) << "the first gift shows: " << report;
    auto [again, second] = Session(dir, "--clock 2025-01-06T10:00:00", std::string(kToTheMap) +
                                                                          "press dayBtn1\npress rewardPop/collectReward\n"
                                                                          "wait 1\nquit\n");
    ASSERT_EQ(again.code, 0) << "the gift is there again, to collect: " << again.err;
    EXPECT_EQ(Int(second, "totalTriple"), 2);
    EXPECT_EQ(Int(second, "currentDay"), 1);
}

// The back key on the daily gift taps today's gift, then collects it, and
// is used up by that: the map stays (it also left the map for the menu).
TEST(ProgressSession, TheBackKeyOnTheDailyGiftCollectsItAndTheMapStays) {
    test::TempDir dir;
    SaveHolding(dir, Player({{"OpenLevel", int64_t(25)}}));
    auto [run, report] = Session(dir, "", std::string(kToTheMap) + "key escape\nwait 1\nkey escape\nwait 1\nquit\n");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(Int(report, "totalTriple"), 2) << "collected";
    EXPECT_TRUE(Has(report, "\"scene\": \"mapNew\"")) << report;
    EXPECT_FALSE(Has(report, "\"rewardBonus\"")) << report;
}

// The advert a win invites to shows once its win screen is closed, over
// the map that comes next; the next level's screen comes after it is closed
// (it never came: the map chose the level under the advert).
TEST(ProgressSession, AfterTheAdvertAWinInvitedToTheNextLevelIsOffered) {
    test::TempDir dir;
    SaveHolding(dir, Player({{"Level.001.StarsCount", int64_t(1)}, {"Level.002.StarsCount", int64_t(1)},
                             {"OpenLevel", int64_t(3)}, {"rateShown", std::string("shown")}}));
    const std::string win = "until Playing 20\nwait 0.5\nkey w\nuntil WinMenu 60\nwait 3\nkey escape\n";
    auto [run, report] = Session(dir, "--scene game --level 3 --dev",
                                 win + "until PlayMenu 10\nwait 1.5\npress MenuPlay/Play\n" + win +
                                     "until-scene mapNew 10\nwait 4\nkey escape\nuntil PlayMenu 10\nquit\n");
    ASSERT_EQ(run.code, 0) << "the second win's next level is offered once the advert is closed: " << run.err;
    EXPECT_EQ(Int(report, "OpenLevel"), 5) << report;
}

TEST(ProgressSession, OneDailyGiftPerCalendarDayWhateverTheClockDoes) {
    test::TempDir dir;
    SaveHolding(dir, Player({{"OpenLevel", int64_t(25)}}));
    const std::string collect = std::string(kToTheMap) + "press dayBtn1\npress rewardPop/collectReward\nwait 1\nquit\n";
    auto [run, report] = Session(dir, "--clock 2025-01-06T10:00:00", collect);
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(Int(report, "totalTriple"), 2);
    // The same second again, the day before (a clock set back 26 hours), and
    // back to that day: no gift. Setting the clock back moves nothing on.
    for (const char* now : {"2025-01-06T10:00:00", "2025-01-05T08:00:00", "2025-01-06T10:00:00", "2025-01-06T23:59:00"}) {
        SCOPED_TRACE(now);
        auto [r, rep] = Session(dir, std::string("--clock ") + now, std::string(kToTheMap) + "quit\n");
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_FALSE(Has(rep, "\"rewardBonus\"")) << rep;
        EXPECT_EQ(Int(rep, "totalTriple"), 2);
    }
    // The next calendar day, a minute after midnight: day 2 of the cycle.
    auto [next, day2] = Session(dir, "--clock 2025-01-07T00:01:00",
                                std::string(kToTheMap) + "press dayBtn2\npress rewardPop/collectReward\nwait 1\nquit\n");
    ASSERT_EQ(next.code, 0) << next.err;
    EXPECT_EQ(Int(day2, "currentDay"), 2);
    EXPECT_EQ(Int(day2, "totalTriple"), 2 + 3);
    // Days later, forward: one gift, the cycle from its start.
    auto [later, day1] = Session(dir, "--clock 2025-01-20T12:00:00",
                                 std::string(kToTheMap) + "press dayBtn1\npress rewardPop/collectReward\nwait 1\nquit\n");
    ASSERT_EQ(later.code, 0) << later.err;
    EXPECT_EQ(Int(day1, "currentDay"), 1);
    EXPECT_EQ(Int(day1, "totalTriple"), 2 + 3 + 2);
    auto [same, none] = Session(dir, "--clock 2025-01-20T12:00:00", std::string(kToTheMap) + "quit\n");
    ASSERT_EQ(same.code, 0) << same.err;
    EXPECT_FALSE(Has(none, "\"rewardBonus\""));
}

TEST(ProgressSession, ABoosterBoughtBeforeALevelIsKeptAndNotSoldTwice) {
    test::TempDir dir;
    auto [run, report] = Session(dir, "--level 1",
                                 "wait 2\npress MenuPlay/aim\npress MenuBoostShop/BuyBoost\n"
                                 "press MenuPurchased/CloseMenu\nwait 1\npress MenuPlay/aim\nwait 1\nquit\n");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_FALSE(Has(report, "\"MenuBoostShop\"")) << "an active booster is not offered again: " << report;
    EXPECT_EQ(Int(report, "gem"), 20 - 8);
    // The player left before Play: the booster waits for the level.
    auto [again, second] = Session(dir, "--level 1", "wait 2\npress MenuPlay/aim\nwait 1\nquit\n");
    ASSERT_EQ(again.code, 0) << again.err;
    EXPECT_FALSE(Has(second, "\"MenuBoostShop\"")) << "it is still the player's: " << second;
    EXPECT_EQ(Int(second, "gem"), 20 - 8);
    EXPECT_EQ(Int(second, "boostAim"), 1);
}

TEST(ProgressSession, AVideoSkippedOrNotReadyLeavesNothingForTheNextOne) {
    // The map's video skipped, or asked for before it is ready (the adverts
    // take 3 s to load), then the continue offer's watched: the continue
    // gets its moves and no gems.
    const struct {
        const char* what;
        const char* args;
        const char* mapVideo;
    } cases[] = {{"skipped", "", "wait 2\npress FreeGems\nwait 1\npress Skip\nwait 2\n"},
                 {"not ready", " --ad-load 3", "press FreeGems\nwait 1\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        SaveHolding(dir, Player({{"gem", int64_t(20)}, {"Level.001.StarsCount", int64_t(1)},
                                 {"Level.002.StarsCount", int64_t(1)}, {"Level.003.StarsCount", int64_t(1)}}));
        auto [run, report] = Session(dir, std::string("--level 4 --dev") + c.args,
                                     std::string("wait 0.5\npress MenuPlay/CloseMenu\n") + c.mapVideo +
                                         "press Level4\nuntil PlayMenu 3\nwait 1\npress MenuPlay/Play\nuntil Playing 20\n"
                                         "key l\nuntil PreFailed 10\nwait 1\npress PreFailedBanner/showRewardVideo\nwait 6\n"
                                         "press Close\nuntil Playing 5\nquit\n");
        ASSERT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(Int(report, "gem"), 20) << "the video paid nothing, later either";
    }
}

TEST(ProgressSession, TheArrivalRewardOfALinkWaitsUntilItIsCollected) {
    test::TempDir dir;
    SaveHolding(dir, Player({}));
    auto [run, report] = Session(dir, "--link https://play.glimmerpop.example/invite",
                                 "until-scene menu 10\nwait 1\nkey escape\nwait 1\nquit\n");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_LE(Int(report, "gem"), 0) << "nothing yet";
    auto [again, second] = Session(dir, "", "until-scene menu 10\nwait 1\npress collectGems\nwait 1\nquit\n");
    ASSERT_EQ(again.code, 0) << "the reward is offered again: " << again.err;
    EXPECT_EQ(Int(second, "gem"), 5);
    auto [third, after] = Session(dir, "", "until-scene menu 10\nwait 1\nquit\n");
    ASSERT_EQ(third.code, 0) << third.err;
    EXPECT_EQ(Int(after, "gem"), 5) << "and only once";
    EXPECT_EQ(test::ReportValue(after, "referalComplete"), "\"true\"");
}

TEST(ProgressSession, SavedValuesOutOfTheirRangeAreBroughtBackWithAWarning) {
    test::TempDir dir;
    SaveHolding(dir, Player({{"gem", int64_t(2147483647)},
                             {"Lifes", int64_t(INT32_MIN)},
                             {"RestLifeTimer", 1e30},
                             {"totalWater", int64_t(-7)},
                             {"Level.001.StarsCount", int64_t(1) << 31},
                             {"Level.002.StarsCount", int64_t(999)},
                             {"Level.003.StarsCount", int64_t(-4)},
                             {"DateOfExit", std::string("9999-01-01T00:00:00")}}));
    // A video: the full wallet stays full.
    auto [run, report] = Session(dir, "", std::string(kToTheMap) + "press FreeGems\nwait 6\npress Close\nwait 1\nquit\n");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(Int(report, "gem"), 1000000000);
    EXPECT_EQ(Int(report, "Lifes"), 0);
    EXPECT_LE(Number(report, "RestLifeTimer"), 960);
    EXPECT_GE(Number(report, "RestLifeTimer"), 0);
    EXPECT_EQ(Int(report, "totalWater"), 1) << "set to 0, and the map gives an empty water stock one";
    EXPECT_EQ(Int(report, "Level.001.StarsCount"), 3);
    EXPECT_EQ(Int(report, "Level.002.StarsCount"), 3);
    EXPECT_EQ(Int(report, "Level.003.StarsCount"), 0);
    EXPECT_EQ(Int(report, "totalStar"), 6) << "the stars of levels 1 and 2 (level 3 is open, with none)";
    for (const char* named : {"\\\"gem\\\" = 2147483647", "\\\"Lifes\\\" = -2147483648", "\\\"RestLifeTimer\\\" = 1e+30",
                              "\\\"totalWater\\\" = -7", "\\\"Level.001.StarsCount\\\" = 2147483647",
                              "\\\"Level.002.StarsCount\\\" = 999", "\\\"Level.003.StarsCount\\\" = -4",
                              "\\\"DateOfExit\\\" = \\\"9999-01-01T00:00:00\\\""})
        EXPECT_TRUE(Has(report, named)) << "a warning names " << named << ": " << report;
    auto [again, second] = Session(dir, "--scene mapNew", "wait 1\nquit\n");
    ASSERT_EQ(again.code, 0) << again.err;
    EXPECT_TRUE(Has(second, "\"log\": []")) << "the values were set right once: " << second;
}

TEST(ProgressSession, QuittingAtTheContinueOfferCostsALifeAsDecliningDoes) {
    for (const char* leave : {"press PreFailedBanner/ShowAds\nuntil GameOver 3\nwait 1\nquit\n", "quit\n"}) {
        SCOPED_TRACE(leave);
        test::TempDir dir;
        auto [run, report] = Session(dir, "--scene game --level 4 --dev",
                                     std::string("until Playing 20\nkey l\nuntil PreFailed 10\nwait 1\n") + leave);
        ASSERT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(Int(report, "Lifes"), 4);
        auto [again, second] = Session(dir, "--scene mapNew", "wait 1\nquit\n");
        ASSERT_EQ(again.code, 0) << again.err;
        EXPECT_EQ(Int(second, "Lifes"), 4) << "one life, once";
    }
}

TEST(ProgressSession, AShareThatDidNotReachTheClipboardPaysNothing) {
    test::TempDir dir;
    // Headless, there is no clipboard to reach.
    auto [run, report] = Session(dir, "--scene mapNew", "wait 1\npress Invite\nwait 1\npress shareLink\nwait 6\nquit\n");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(Int(report, "gem"), 20);
}

}  // namespace
}  // namespace gp
