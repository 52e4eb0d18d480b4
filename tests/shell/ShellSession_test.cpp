// A new player's whole first session through the program, by script: the
// splash, the story and the menu, the map, a level won, back to the map and
// the menu with the back key, the rating invitation declined, and the exit.
#include <gtest/gtest.h>

#include "support/RunBinary.h"

namespace gp {
namespace {

// Runs the program itself with a script of presses and waits, then judges the session by its exit
// code and the report it leaves. A failing step therefore shows up in those two, not at a line of
// the script.
TEST(ShellSession, SplashMenuMapLevelWinMapMenuExit) {
    test::TempDir dir;
    // Level 1 is replaced by a single row of eleven equal balls, so the script's one shot is
    // enough to win and the session stays short.
    const std::string assets = test::AssetsWith(
        dir, {{1, "MODE 0\nSIZE 11/20\nLIMIT 0/5\nCOLOR LIMIT 3\nSTARS 20/500/900\nPOWERUPS 0/0/0/0\nGAMEMODETYPE 0\n"
                  "3 3 3 3 3 3 3 3 3 3 3\n"}});
    // The back key means something different at each stage. On the map it first closes the next
    // level's screen and then leaves for the menu. In the menu the first press brings the rating
    // page, and after that is closed the second brings the exit page. The short waits let a page
    // finish opening or closing before the next step.
    auto [run, report] = test::RunScript(dir, "", "first.txt",
                                         "until-scene menu 5\n"
                                         "# the story, one tap a line\n"
                                         "press startConvo\npress startConvo\npress startConvo\n"
                                         "press startConvo\npress startConvo\npress startConvo\n"
                                         "press PlayMain\n"
                                         "until-scene mapNew 3\n"
                                         "press Level1\n"
                                         "until PlayMenu 2\n"
                                         "press MenuPlay/Play\n"
                                         "until-scene game 3\n"
                                         "until Playing 10\n"
                                         "wait 3\n"
                                         "press MenuTutorial/PlayTutorial\n"
                                         "shoot @1,5\n"
                                         "until WinMenu 30\n"
                                         "wait 3\n"
                                         "press MenuComplete/Next\n"
                                         "until-scene mapNew 3\n"
                                         "# the next level's screen opens on the map: the back key closes it, "
                                         "the next one leaves\n"
                                         "until PlayMenu 3\n"
                                         "wait 0.5\n"
                                         "key escape\n"
                                         "until Map 2\n"
                                         "key escape\n"
                                         "until-scene menu 3\n"
                                         "key escape\n"
                                         "wait 0.6\n"
                                         "press ratePage/CloseMenu\n"
                                         "wait 0.5\n"
                                         "key escape\n"
                                         "wait 0.6\n"
                                         "press exitPage/exitGame\n"
                                         "wait 5\n"
                                         "screenshot never.png\n",
                                         "GLIMMERPOP_ASSETS='" + assets + "'");
    // This comes first and stops the test on failure, as the report says little about a run that
    // did not end normally.
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(report.find("\"scene\": \"menu\""), std::string::npos) << report;
    // Text values keep their quotation marks in the report while numbers come bare, and a key that
    // was never stored reads as empty. That is why the star count is compared both with empty and
    // with 0.
    EXPECT_EQ(test::ReportValue(report, "story"), "\"told\"");
    EXPECT_NE(test::ReportValue(report, "Level.001.StarsCount"), "") << "level 1 won: " << report;
    EXPECT_NE(test::ReportValue(report, "Level.001.StarsCount"), "0");
    EXPECT_EQ(test::ReportValue(report, "levelForAd"), "1") << "one win in this run";
    EXPECT_EQ(test::ReportValue(report, "rateShown"), "\"shown\"");
    EXPECT_EQ(test::ReportValue(report, "gameRated"), "") << "declined";
    // An empty log means that the whole session passed without a logged message.
    EXPECT_NE(report.find("\"log\": []"), std::string::npos) << report;
    // The screenshot is the script's last step, placed after the exit, so the file would exist
    // only if the program had carried on.
    EXPECT_FALSE(std::filesystem::exists(dir / "never.png")) << "the game had quit: the script ended with it";
}

// A tutorial screen shows the first time its level is played, and not on a
// retry once the player has played on from it (the Stones page came back on
// every retry of level 2); one left without playing on shows again.
TEST(ShellSession, ATutorialShowsUntilThePlayerHasPlayedOnFromIt) {
    test::TempDir dir;
    auto shownAtTheEnd = [&](const std::string& then) {
        auto [run, report] = test::RunScript(dir, "--scene game --level 2", "tutorial.txt",
                                             "until Playing 10\nwait 3\n" + then + "quit\n");
        EXPECT_EQ(run.code, 0) << run.err;
        return report.find("\"MenuTutorial1\"") != std::string::npos;
    };
    EXPECT_TRUE(shownAtTheEnd("")) << "the first time";
    shownAtTheEnd("press MenuTutorial1/PlayTutorial\nwait 1\n");  // it came again, and the press found it
    EXPECT_FALSE(shownAtTheEnd("")) << "played on from once: not again";
}

}  // namespace
}  // namespace gp
