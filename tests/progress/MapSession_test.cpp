// The whole loop from the map, as a player goes it in one run: tap level 1
// on the map, play it from its pre-level screen to a win with the
// autoplayer's aims, close the win screen, and find level 2 open on the map
// with Pellina there and its pre-level screen open.
#include <gtest/gtest.h>

#include "support/RunBinary.h"

namespace gp {
namespace {

TEST(MapSession, FromTheMapThroughAWinBackToTheMapWithTheNextLevelOpen) {
    test::TempDir dir;
    auto [run, report] = test::RunScript(dir, "--scene mapNew", "loop.txt",
                                         "press Level1\n"
                                         "until PlayMenu 5\n"
                                         "press MenuPlay/Play\n"
                                         "until-scene game 2\n"
                                         "autoplay\n"
                                         "until WinMenu 60\n"
                                         "wait 2.5\n"
                                         "press MenuComplete/Next\n"
                                         "until-scene mapNew 2\n"
                                         "until PlayMenu 5\n"
                                         "quit\n");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(report.find("\"scene\": \"mapNew\""), std::string::npos) << report;
    EXPECT_NE(report.find("\"screens\": [\"MenuPlay\"]"), std::string::npos) << "level 2's pre-level screen: " << report;
    EXPECT_NE(report.find("\"current\": 2, \"character\": 2, \"walking\": false}"), std::string::npos)
        << "level 2 is open and Pellina stands there: " << report;
    EXPECT_NE(test::ReportValue(report, "Level.001.StarsCount"), "0");
    EXPECT_NE(test::ReportValue(report, "Level.001.StarsCount"), "");
    EXPECT_EQ(test::ReportValue(report, "OpenLevel"), "2");
    EXPECT_EQ(test::ReportValue(report, "Lifes"), "5") << "a won level costs no life";
    EXPECT_EQ(test::ReportValue(report, "Won"), "0") << "the map has reacted to the win";
    EXPECT_EQ(test::ReportValue(report, "totalStar"), test::ReportValue(report, "Level.001.StarsCount"));
    EXPECT_NE(report.find("\"log\": []"), std::string::npos) << report;
}

}  // namespace
}  // namespace gp
