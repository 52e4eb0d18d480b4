// A session script reaches the lamps and the boosters by name, as a player
// taps them: a booster bought on the pre-level screen, the water bubble the
// map's starter stock gives, a lamp that cannot be used opening the shop.
#include <gtest/gtest.h>

#include "support/RunBinary.h"

namespace gp {
namespace {

TEST(PowerupSession, ALevelPlayedWithABoosterAndALampByTheirNames) {
    test::TempDir dir;
    // Level 81 shows all four lamps. Past level 20 the map greets the
    // player with the daily gift first: taken, it brings two leaf bubbles
    // (past level 80 the kind is the day's, and 2025-01-06 gives leaves).
    auto [run, report] = test::RunScript(dir, "--level 81", "boosted.txt",
                                         "wait 1\n"
                                         "key escape\n"
                                         "wait 1\n"
                                         "press rewardPop/collectReward\n"
                                         "press MenuPlay/aim\n"
                                         "press MenuBoostShop/BuyBoost\n"
                                         "press MenuPurchased/CloseMenu\n"
                                         "press MenuPlay/Play\n"
                                         "until-scene game\n"
                                         "until Playing 30\n"
                                         "wait 4\n"
                                         "press Lamps/BLUE\n"
                                         "shoot @2,5\n"
                                         "press Lamps/YELLOW\n"
                                         "press store/CloseMenu\n"
                                         "quit\n");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(test::ReportValue(report, "gem"), "12") << "20 gems less 8 for the long aim: " << report;
    EXPECT_EQ(test::ReportValue(report, "totalWater"), "0") << "the starter water bubble was used: " << report;
    EXPECT_EQ(test::ReportValue(report, "totalLeaf"), "2") << "the daily gift: " << report;
    EXPECT_EQ(test::ReportValue(report, "totalTriple"), "0") << "the yellow lamp, empty, opened the shop: " << report;
    EXPECT_NE(report.find("\"scene\": \"game\""), std::string::npos) << report;
    EXPECT_NE(report.find("\"log\": []"), std::string::npos) << report;
}

}  // namespace
}  // namespace gp
