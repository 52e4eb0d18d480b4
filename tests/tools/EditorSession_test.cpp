// The level editor driven through the program, as a player's session
// script drives it: drawing, the tools' buttons, files, the clipboard,
// trying a level out, and the verdict in the report.
#include <gtest/gtest.h>

#include <filesystem>

#include "content/Content.h"
#include "support/RunBinary.h"
#include "tools/SessionScript.h"

namespace gp {
namespace {

// A small pet level: red bubbles hanging from the top, a red pet among them.
const char* kStart =
    "MODE 2\nSIZE 11/12\nLIMIT 0/12\nCOLOR LIMIT 2\nSTARS 100/500/900\nPOWERUPS 0/0/0/0\nGAMEMODETYPE 0\n"
    "3 3 11 3 1 1 1 1 1 1 1\n"
    "1 1 1 1 1 1 1 1 1 1 0\n";

// Builds the command line of an editor run and writes its script on the way, so each call replaces
// the script of the call before. Runs that share a TempDir also share the data folder and write
// the same report.json. With an empty file name the editor starts on a new level.
std::string Edit(const test::TempDir& dir, const std::string& file, const std::string& script,
                 const std::string& more = "") {
    dir.Write("script.txt", script);
    return "edit " + file + " --headless --data-dir '" + (dir / "data") + "' --script '" + (dir / "script.txt") +
           "' --report '" + (dir / "report.json") + "' " + more;
}

TEST(EditorSession, ReadsItsStepsAndNamesWhatIsWrong) {
    RegisterGameContent();
    std::vector<ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(ParseSessionScript("paint 3,4 pet_RED\nerase 0,10\nset stars 1/2/3\nsave my.txt\n"
                                   "until-verdict none 5\n",
                                   "e.txt", steps, error))
        << error;
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_EQ(steps[0].target, "pet_RED");
    EXPECT_EQ(steps[0].a, 3);
    EXPECT_EQ(steps[2].value, "1/2/3");
    EXPECT_EQ(steps[4].seconds, 5);
    // A row has columns 0 to 10, so 3,11 is the first cell past the end, while 0,10 above is the
    // last good one.
    const std::pair<const char*, const char*> bad[] = {
        {"paint 3,11 RED", "not a cell"},  {"paint 3,4", "paint takes R,C KIND"}, {"erase x", "not a cell"},
        {"set shots", "set takes FIELD VALUE"}, {"until-verdict maybe 3", "neither winnable nor none"},
        {"until-verdict none", "takes winnable|none SECONDS"}};
    for (auto [line, message] : bad) {
        steps.clear();
        EXPECT_FALSE(ParseSessionScript(line, "e.txt", steps, error)) << line;
        EXPECT_NE(error.find(message), std::string::npos) << line << " -> " << error;
    }
}

TEST(EditorSession, PaintingThenUndoAndRedoRoundTripToTheSameFile) {
    test::TempDir dir;
    dir.Write("level.txt", kStart);
    // Five of these steps change the level: two paints, the erase, the shots and Mirror. FillRow
    // and Kind_BLUE only choose a tool and a kind, so five Undos must lead right back to the start
    // and five Redos to the edited level. If those choices were recorded too, two Undos would be
    // spent on them and the first two paints would remain.
    auto run = test::RunGlimmerpop(dir, Edit(dir, dir / "level.txt",
                                             "paint 2,0 GREEN\npaint 2,1 pet_GREEN\nerase 0,0\nset shots 20\n"
                                             "press Mirror\npress FillRow\npress Kind_BLUE\nsave " +
                                                 (dir / "edited.txt") + "\n"
                                                 "press Undo\npress Undo\npress Undo\npress Undo\npress Undo\n"
                                                 "save " + (dir / "undone.txt") + "\n"
                                                 "press Redo\npress Redo\npress Redo\npress Redo\npress Redo\n"
                                                 "save " + (dir / "redone.txt") + "\n"));
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(test::ReadAll(dir / "undone.txt"), kStart);
    EXPECT_EQ(test::ReadAll(dir / "redone.txt"), test::ReadAll(dir / "edited.txt"));
    const std::string edited = test::ReadAll(dir / "edited.txt");
    EXPECT_NE(edited.find("LIMIT 0/20\n"), std::string::npos) << edited;
    // Mirrored: the red pet of column 2 is in column 8, the new green pet (10) in column 9.
    EXPECT_NE(edited.find("\n1 1 1 1 1 1 1 3 11 3 0\n"), std::string::npos) << edited;
    EXPECT_NE(edited.find("\n0 0 0 0 0 0 0 0 0 10 2\n"), std::string::npos) << edited;
    // The file the editor started on is untouched: it was saved elsewhere.
    EXPECT_EQ(test::ReadAll(dir / "level.txt"), kStart);
}

TEST(EditorSession, ABadFileIsNamedAndTheEditorGoesOn) {
    test::TempDir dir;
    dir.Write("bad.txt", "MODE 2\nSIZE 11/5\n3 3 11 0 0 0 0 0 0 0 x\n");
    // The paint and the save run after the load has failed, which shows that a bad file does not
    // end the session; the exit code stays 0.
    auto run = test::RunGlimmerpop(dir, Edit(dir, dir / "bad.txt", "paint 0,0 pet_RED\nsave " + (dir / "ok.txt") + "\n"));
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.err.find(dir / "bad.txt" + ":3: \"3 3 11 0 0 0 0 0 0 0 x\": \"x\" is not an integer"), std::string::npos)
        << run.err;
    EXPECT_EQ(test::ReadAll(dir / "bad.txt"), "MODE 2\nSIZE 11/5\n3 3 11 0 0 0 0 0 0 0 x\n");
    // Ten empty cells follow the painted pet, so nothing of the bad row's 3 3 11 was kept on the
    // board.
    EXPECT_NE(test::ReadAll(dir / "ok.txt").find("11 0 0 0 0 0 0 0 0 0 0\n"), std::string::npos);
    // A step the editor cannot do stops the script with its line.
    run = test::RunGlimmerpop(dir, Edit(dir, "", "paint 0,0 purple\n"));
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("script.txt:1: paint: no kind \"purple\" (BLUE, GREEN"), std::string::npos) << run.err;
    // A new level starts as RescuePets and nothing has been painted, so the save is refused and
    // the run ends with code 1.
    run = test::RunGlimmerpop(dir, Edit(dir, "", "save " + (dir / "none.txt") + "\n"));
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("a RescuePets level needs pets"), std::string::npos) << run.err;
}

TEST(EditorSession, TheLevelPageChangesTheHeaderLines) {
    test::TempDir dir;
    dir.Write("level.txt", kStart);
    // Each button changes one header figure: two ShotsPlus take 12 to 14, Star3Plus takes 900 to
    // 1000, Star1Minus takes 100 to 0, and RowsMinus takes 12 rows to 11. GoalTop turns MODE 2
    // into 0, LampWater sets the third POWERUPS figure and LookCandies sets GAMEMODETYPE to 1.
    auto run = test::RunGlimmerpop(dir, Edit(dir, dir / "level.txt",
                                             "press Header\npress EditorLevel/ShotsPlus\npress EditorLevel/ShotsPlus\n"
                                             "press EditorLevel/LampWater\npress EditorLevel/LookCandies\n"
                                             "press EditorLevel/Star3Plus\npress EditorLevel/Star1Minus\n"
                                             "press EditorLevel/RowsMinus\npress EditorLevel/GoalTop\n"
                                             "press EditorLevel/CloseMenu\nwait 0.5\nsave " + (dir / "header.txt") + "\n"));
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(test::ReadAll(dir / "header.txt"),
              "MODE 0\nSIZE 11/11\nLIMIT 0/14\nCOLOR LIMIT 2\nSTARS 0/500/1000\nPOWERUPS 0/0/1/0\nGAMEMODETYPE 1\n"
              "3 3 11 3 1 1 1 1 1 1 1\n1 1 1 1 1 1 1 1 1 1 0\n");
}

TEST(EditorSession, KeysAndThePadPaintThroughTheFocusRing) {
    test::TempDir dir;
    // The ring starts on the board; pressed, the board takes the keys, a
    // cursor moves over its cells and Return (or the pad's A) paints; the
    // back key gives the keys back to the ring.
    auto run = test::RunGlimmerpop(dir, Edit(dir, "",
                                             "press Kind_pet_RED\nkey return\nkey return\nkey right\nkey right\n"
                                             "key down\nkey return\npad dpright\npad a\nkey escape\nwait 0.2\n"
                                             "save " + (dir / "keys.txt") + "\n"));
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string saved = test::ReadAll(dir / "keys.txt");
    // Two moves right and one down bring the cursor to column 2, where Return paints a red pet
    // (11); the pad's move right and A paint column 3. The row above must be empty, so neither
    // handing over the keys nor moving the cursor may paint there.
    EXPECT_NE(saved.find("\n0 0 0 0 0 0 0 0 0 0 0\n0 0 11 11 0 0 0 0 0 0 0\n"), std::string::npos) << saved;
    // Still in the editor: the back key went to the board, not to the map.
    EXPECT_NE(test::ReadAll(dir / "report.json").find("\"scene\": \"editor\""), std::string::npos);
}

TEST(EditorSession, CopiedTextPastesBackAsTheSameLevel) {
    test::TempDir dir;
    dir.Write("level.txt", kStart);
    // The paint changes a cell and the goal changes the header, so Paste has to bring back both
    // for the saved text to equal the start.
    auto run = test::RunGlimmerpop(dir, Edit(dir, dir / "level.txt",
                                             "press Copy\npaint 5,5 stone\nset goal Top\npress Paste\nsave " +
                                                 (dir / "pasted.txt") + "\n"));
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(test::ReadAll(dir / "pasted.txt"), kStart);
}

TEST(EditorSession, TryingALevelLeavesTheSaveDataAndTheBoardAsTheyWere) {
    test::TempDir dir;
    dir.Write("level.txt", kStart);
    // A first run leaves the save data of a player who has played a while.
    auto run = test::RunGlimmerpop(dir, Edit(dir, dir / "level.txt", "wait 0.2\n"));
    ASSERT_EQ(run.code, 0) << run.err;
    // Read now, because the second run writes its report to the same path.
    const std::string before = test::ReadAll(dir / "report.json");
    // The paint makes the board differ from the file on disk, so coming back from the game must
    // restore the unsaved drawing and not reload level.txt. The try is played to a win, so that
    // lives, gems and progress have had their chance to change.
    run = test::RunGlimmerpop(dir, Edit(dir, dir / "level.txt",
                                        "paint 3,3 RED\npress TryIt\nuntil-scene game 5\nuntil Playing 20\n"
                                        "autoplay\nuntil WinMenu 30\nwait 3\npress MenuComplete/CloseMenu\n"
                                        "until-scene editor 5\nsave " + (dir / "after.txt") + "\n"));
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string report = test::ReadAll(dir / "report.json");
    EXPECT_NE(report.find("\"scene\": \"editor\""), std::string::npos) << report;
    for (const char* key : {"Lifes", "Gems", "OpenLevel", "Won", "totalWater"})
        EXPECT_EQ(test::ReportValue(report, key), test::ReportValue(before, key)) << key;
    EXPECT_EQ(report.find("Level.9999"), std::string::npos) << report;
    // The painted bubble is in row 3, so row 2 is written as an empty line between it and the two
    // rows of the start. The bubbles popped in the game are all still there.
    std::string expected = kStart;
    expected += "0 0 0 0 0 0 0 0 0 0 0\n0 0 0 3 0 0 0 0 0 0 0\n";
    EXPECT_EQ(test::ReadAll(dir / "after.txt"), expected);
}

TEST(EditorSession, APetSealedBehindStonesIsNoWinWithItsReason) {
    test::TempDir dir;
    // Odd rows sit half a cell to the right, so the pet at 1,1 touches 0,1 0,2 1,0 1,2 2,1 and
    // 2,2, and each of these is a stone. The red bubble at 2,0 lies outside that ring and does not
    // open it.
    auto run = test::RunGlimmerpop(dir, Edit(dir, "",
                                             "paint 0,0 stone\npaint 0,1 stone\npaint 0,2 stone\n"
                                             "paint 1,0 stone\npaint 1,1 pet_BLUE\npaint 1,2 stone\n"
                                             "paint 2,1 stone\npaint 2,2 stone\npaint 2,0 RED\nset shots 3\n"
                                             "until-verdict none 5\nscreenshot " + (dir / "none.png") + "\n"));
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string report = test::ReadAll(dir / "report.json");
    EXPECT_NE(report.find("\"verdict\": {\"state\": \"none\", \"shots\": 0, \"stars\": 0, \"reasons\": "
                          "[\"no shot can reach the pet: stones that never fall close it in\"]}"),
              std::string::npos)
        << report;
}

TEST(EditorSession, MyLevelsOnTheMapOpenTheEditorAndNameAFileItCannotRead) {
    test::TempDir dir;
    // The levels go under the --data-dir given below, where the map's list finds them:
    // level-001.txt is the button Level1 and level-002.txt is Level2.
    std::filesystem::create_directories(dir / "data/levels");
    dir.Write("data/levels/level-001.txt", kStart);
    dir.Write("data/levels/level-002.txt", "MODE 2\nSIZE 11/5\n3 3 11 0 0 0 0 0 0 0 x\n");
    // Written without Edit, because this run must start on the map and not in the editor. The list
    // is opened a second time after Back, as going to the editor leaves the map scene.
    dir.Write("script.txt", "press OpenMyLevels\nwait 1\npress MyLevels/Level1\nuntil-scene editor 10\nsave " + (dir / "copy.txt") +
                                "\npress Back\nuntil-scene mapNew 10\npress OpenMyLevels\nwait 1\npress MyLevels/Level2\n"
                                "until-scene editor 10\n");
    auto run = test::RunGlimmerpop(dir, "--headless --scene mapNew --data-dir '" + (dir / "data") + "' --script '" +
                                            (dir / "script.txt") + "' --report '" + (dir / "report.json") + "'");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(test::ReadAll(dir / "copy.txt"), kStart);
    // The level that cannot be read opens the editor all the same, which
    // names its line and value; the file stays as it was.
    const std::string report = test::ReadAll(dir / "report.json");
    EXPECT_NE(report.find("\"scene\": \"editor\""), std::string::npos) << report;
    // The report is JSON, so the quotes inside the message stand there with backslashes, unlike
    // the plain ones on stderr in the bad-file test.
    EXPECT_NE(report.find("level-002.txt:3: \\\"3 3 11 0 0 0 0 0 0 0 x\\\": \\\"x\\\" is not an integer"),
              std::string::npos)
        << report;
    EXPECT_EQ(test::ReadAll(dir / "data/levels/level-002.txt"), "MODE 2\nSIZE 11/5\n3 3 11 0 0 0 0 0 0 0 x\n");
}

}  // namespace
}  // namespace gp
