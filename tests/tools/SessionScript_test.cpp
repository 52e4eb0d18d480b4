// Session scripts: how a script is read, and a session driven through the
// program itself as a player's script would drive it.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "support/RunBinary.h"
#include "tools/SessionScript.h"

namespace gp {
namespace {

// One script goes through the parser whole and the resulting steps are checked by index, so adding
// or moving a script line shifts the indexes below it. The `wait 1.5` line ends in a carriage
// return and a newline, while the others end in a newline alone; both endings have to read the
// same.
TEST(SessionScript, ReadsEveryStepAndSkipsCommentsAndBlankLines) {
    RegisterGameContent();
    const std::string text =
        "# a comment\n\nwait 1.5\r\npress MenuPlay/Play\npress Level7\nshoot 0.5,2\nshoot @3,10\nswap\n"
        "key escape\nuntil GameOver 20\nuntil-scene game\nautoplay\nclock +960\nclock -30\nbackground\n"
        "foreground\nscreenshot a.png\nquit\n";
    std::vector<ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(ParseSessionScript(text, "s.txt", steps, error)) << error;
    // Sixteen steps from eighteen lines: the comment and the blank line leave no step behind, so
    // index 0 is the `wait`.
    ASSERT_EQ(steps.size(), 16u);
    using K = ScriptStep::Kind;
    EXPECT_EQ(steps[0].kind, K::Wait);
    EXPECT_EQ(steps[0].seconds, 1.5);
    EXPECT_EQ(steps[0].line, 3);
    EXPECT_EQ(steps[1].screen, "MenuPlay");
    EXPECT_EQ(steps[1].target, "Play");
    // With no slash in the word, the screen stays empty and the whole word becomes the button's
    // name.
    EXPECT_EQ(steps[2].screen, "");
    EXPECT_EQ(steps[2].target, "Level7");
    // A plain pair is a point and a pair after `@` is a cell; the flag tells them apart, as both
    // forms are numbers with a comma between.
    EXPECT_FALSE(steps[3].cell);
    EXPECT_EQ(steps[3].b, 2.f);
    EXPECT_TRUE(steps[4].cell);
    EXPECT_EQ(steps[7].state, GameState::GameOver);
    // The win's state reads by its name and by the one it had before.
    for (const char* name : {"WinProcess", "WinProccess"}) {
        // A fresh list for each name, so `one[0]` can only come from the script just parsed.
        std::vector<ScriptStep> one;
        ASSERT_TRUE(ParseSessionScript(std::string("until ") + name + "\n", "w.txt", one, error)) << name;
        EXPECT_EQ(one[0].state, GameState::WinProcess) << name;
    }
    // The number after the state is the time allowed for reaching it, kept in the same field as
    // the length of a `wait`.
    EXPECT_EQ(steps[7].seconds, 20);
    // A scene's name goes into `target`, the field that holds the button's name for a `press`.
    EXPECT_EQ(steps[8].target, "game");
    EXPECT_EQ(steps[10].seconds, 960);
    // The sign survives parsing: a clock step may go backwards, while a negative `wait` is refused
    // in the next test.
    EXPECT_EQ(steps[11].seconds, -30);
    EXPECT_EQ(steps[15].kind, K::Quit);
}

TEST(SessionScript, ABadLineNamesFileLineAndWhatIsWrong) {
    RegisterGameContent();
    // Each pair is a bad line and a part of the message it must give. Some sit just past a limit:
    // `@2,11` is refused where `@3,10` was read above, and `1e999` is written as a number but is
    // too large for a double. `clock 960` fails for want of a sign alone.
    const std::pair<const char*, const char*> cases[] = {
        {"dance", "unknown step \"dance\""},
        {"wait", "wait takes a number of seconds"},
        {"wait -1", "wait takes a number of seconds"},
        {"wait soon", "wait takes a number of seconds"},
        {"press /Play", "press takes SCREEN/BUTTON"},
        {"press A/B/C", "press takes SCREEN/BUTTON"},
        {"shoot 1;2", "is neither a point"},
        {"shoot @2,11", "is not a cell"},
        {"shoot @1.5,2", "is not a cell"},
        {"key hyperdrive", "\"hyperdrive\" is no key"},
        {"key left soon", "\"soon\" is no number of seconds"},
        {"pad z", "\"z\" is no gamepad button"},
        {"pad-axis leftz 1 1", "\"leftz\" is no axis"},
        {"pad-axis leftx 2 1", "\"2\" is no value from -1 to 1"},
        {"pad-axis leftx 0.5", "pad-axis takes AXIS VALUE SECONDS"},
        {"touch 540", "\"540\" is no point X,Y"},
        {"touch 1200,10", "\"1200,10\" is no point X,Y"},
        {"drag 10,10", "drag takes X,Y X,Y"},
        {"until Sleeping", "\"Sleeping\" is no game state"},
        {"until Playing later", "is no number of seconds"},
        {"until-scene moon", "\"moon\" is no scene"},
        {"clock 960", "clock takes +SECONDS or -SECONDS"},
        {"clock +1e999", "clock takes +SECONDS or -SECONDS"},
        {"quit now", "quit takes nothing"},
    };
    for (auto [line, message] : cases) {
        std::vector<ScriptStep> steps;
        std::string error;
        EXPECT_FALSE(ParseSessionScript(std::string("wait 1\n") + line + "\n", "play.txt", steps, error)) << line;
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that the message begins with the file and line.
        EXPECT_EQ(error.rfind("play.txt:2: ", 0), 0u) << error;
        EXPECT_NE(error.find(message), std::string::npos) << line << " -> " << error;
    }
}

TEST(SessionScript, DrivesTheProgramAndReportsWhereItEnded) {
    test::TempDir dir;
    // The script goes into the pause and out again; each `until` has to be met in its time or the
    // run would end with a code other than 0. The report then shows the state at `quit`, which is
    // Playing once more.
    auto [run, report] = test::RunScript(dir, "--scene game --level 2", "pause.txt",
                                         "until Playing 30\n"
                                         "key escape\n"
                                         "until Pause 2\n"
                                         "press exitPage/CloseMenu\n"
                                         "until Playing 3\n"
                                         "quit\n");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(report.find("\"scene\": \"game\""), std::string::npos) << report;
    EXPECT_NE(report.find("\"state\": \"Playing\""), std::string::npos) << report;
    EXPECT_NE(report.find("\"OpenLevel\": 2"), std::string::npos) << report;
    EXPECT_NE(report.find("\"log\": []"), std::string::npos) << report;
}

// Four runs that must fail, each with exit code 1 and a message naming what was wrong. The first
// three share one data directory.
TEST(SessionScript, AStepThatCannotBeDoneStopsWithItsLine) {
    test::TempDir dir;
    dir.Write("s.txt", "wait 0.1\npress MenuNowhere/Play\nquit\n");
    // A report path of `-` sends the report to standard output, which is why it is looked for in
    // `run.out` below.
    auto run = test::RunGlimmerpop(dir, "--headless --data-dir '" + (dir / "data") + "' --scene game --script '" +
                                            (dir / "s.txt") + "' --report -");
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("s.txt:2: no active screen \"MenuNowhere\""), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("\"prefs\": {"), std::string::npos) << "the report is still written: " << run.out;
    // Here the button does exist, unlike the first case: escape opens a screen over the game, and
    // its shade lies on top of the button.
    dir.Write("covered.txt", "until Playing 30\nkey escape\nwait 0.5\npress Pause\n");
    run = test::RunGlimmerpop(dir, "--headless --data-dir '" + (dir / "data") + "' --scene game --level 2 --script '" +
                                       (dir / "covered.txt") + "'");
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("covered.txt:4: \"Pause\" is covered by \"Shade\""), std::string::npos)
        << "a button under an open screen cannot be pressed: " << run.err;
    dir.Write("late.txt", "until GameOver 0.5\n");
    run = test::RunGlimmerpop(dir, "--headless --data-dir '" + (dir / "data") + "' --scene game --script '" +
                                       (dir / "late.txt") + "'");
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("late.txt:1: the state did not become GameOver within 0.5 s"), std::string::npos) << run.err;
    // The text has the right form, but February has no 30th day, so the date must be checked
    // against the calendar. The script is the one from the first run; the error expected now is
    // the clock's, not the script's.
    run = test::RunGlimmerpop(dir, "--headless --clock 2025-02-30T10:00:00 --script '" + (dir / "s.txt") + "'");
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("--clock: \"2025-02-30T10:00:00\" is not a local date and time"), std::string::npos)
        << run.err;
}

}  // namespace
}  // namespace gp

namespace gp {
namespace {

// The whole way of a lost level, as a player goes it: the first launch,
// the level from its pre-level screen, the shots run out, the offer
// declined, the game-over screen, back on the map one life fewer; then,
// in a later run, an absence of one refill interval brings the life back.
TEST(SessionScript, ALostLevelCostsALifeAndAnAbsenceBringsItBack) {
    // Both runs below keep their data under this one directory, so the lives and the exit time
    // saved by the first are what the second starts from.
    test::TempDir dir;
    // Level 1 is replaced by a small one with a limit of two shots, which the script's two `shoot`
    // lines use up exactly. Raising the limit without adding shots would leave the script waiting
    // for PreFailed until its time ran out.
    const std::string assets = test::AssetsWith(
        dir, {{1, "MODE 0\nSIZE 11/19\nLIMIT 0/2\nCOLOR LIMIT 3\nSTARS 400/5000/8500\nPOWERUPS 0/0/0/0\n"
                  "GAMEMODETYPE 0\n1 1 1 0 2 2 2 0 3 3 3\n1 1 0 2 2 2 0 3 3 3 0\n"}});
    dir.Write("lose.txt",
              "# a new player opens level 1 on the map\n"
              "until PlayMenu 2\n"
              "press MenuPlay/Play\n"
              "until-scene game 2\n"
              "until Playing 10\n"
              "# the goal banner folds away and level 1's tutorial opens\n"
              "wait 3\n"
              "press MenuTutorial/PlayTutorial\n"
              "shoot @9,0\n"
              "shoot @9,10\n"
              "until PreFailed 10\n"
              "press PreFailedBanner/CloseMenu\n"
              "until GameOver 2\n"
              "wait 1\n"
              "press MenuGameOver/CloseMenu\n"
              "until-scene mapNew 2\n"
              "wait 1\n"
              "quit\n");
    // Given to both runs, so that each sees the same replaced level.
    const std::string env = "GLIMMERPOP_ASSETS='" + assets + "'";
    const std::string data = "--headless --data-dir '" + (dir / "data") + "'";
    auto run = test::RunGlimmerpop(dir, data + " --level 1 --script '" + (dir / "lose.txt") + "' --report '" +
                                            (dir / "lost.json") + "'", env);
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string lost = test::ReadAll(dir / "lost.json");
    EXPECT_EQ(test::ReportValue(lost, "Lauched"), "1") << lost;
    EXPECT_EQ(test::ReportValue(lost, "Lifes"), "4") << "the game over spent one life: " << lost;
    EXPECT_EQ(test::ReportValue(lost, "gem"), "20") << "declining the offer spends no gems";
    EXPECT_NE(lost.find("\"scene\": \"mapNew\""), std::string::npos) << lost;
    EXPECT_NE(lost.find("\"log\": []"), std::string::npos) << lost;
    // The value comes back with its quotes: 19 characters of date and time plus 2 make 21. Below,
    // `substr(1, 19)` drops the quotes to give `--clock` the bare time.
    std::string exit = test::ReportValue(lost, "DateOfExit");
    ASSERT_EQ(exit.size(), 21u) << lost;  // "YYYY-MM-DDTHH:MM:SS" with its quotes

    // The next run starts where the last one left off, and the player is
    // away for one refill interval.
    dir.Write("away.txt", "wait 0.5\nclock +960\nwait 0.5\nquit\n");
    // Starting the clock at the saved exit time makes the absence come from the script's `clock
    // +960` and its short waits, not from how long the test machine took between the runs. One
    // interval gives one life: 4 becomes 5.
    run = test::RunGlimmerpop(dir, data + " --scene mapNew --clock " + exit.substr(1, 19) + " --script '" + (dir / "away.txt") +
                                       "' --report '" + (dir / "back.json") + "'", env);
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string back = test::ReadAll(dir / "back.json");
    EXPECT_EQ(test::ReportValue(back, "Lifes"), "5") << back;
}

}  // namespace
}  // namespace gp
