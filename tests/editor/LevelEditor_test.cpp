// Editing a level: texts through the game's reader and back, the tools, and
// undo and redo, which must bring back the very same file.
#include <gtest/gtest.h>

#include "core/ItemTable.h"
#include "core/LevelData.h"
#include "editor/HeaderFields.h"
#include "editor/LevelEditor.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Context.h"

namespace gp {
namespace {

const char* kLevel =
    "MODE 2\n"
    "SIZE 11/12\n"
    "LIMIT 0/18\n"
    "COLOR LIMIT 3\n"
    "STARS 300/1200/2400\n"
    "POWERUPS 1/0/0/1\n"
    "GAMEMODETYPE 1\n"
    "1 1 2 2 3 3 1 1 2 2 3\n"
    "0 9 0 0 0 8 0 0 0 10 0\n"
    "3 3 0 0 0 0 0 0 0 0 0\n";

class LevelEditorTest : public testing::Test {
protected:
    void SetUp() override {
        ItemTableError error;
        ASSERT_TRUE(ItemTable::LoadDir(Resources::AssetsDir(), items, error)) << error.ToString();
    }
    LevelDocument Read(const std::string& text) {
        LevelDocument doc;
        LevelLoadError error;
        EXPECT_TRUE(LevelDocument::FromText(text, items, doc, error)) << error.ToString();
        return doc;
    }
    ItemTable items;
};

TEST_F(LevelEditorTest, ALevelReadAndWrittenIsTheSameFile) {
    LevelDocument doc = Read(kLevel);
    EXPECT_EQ(doc.ToText(), kLevel);
    EXPECT_EQ(doc.rows(), 12);
    EXPECT_EQ(doc.UsedRows(), 3);
    EXPECT_EQ(doc.header.goal, TargetType::RescuePets);
    EXPECT_EQ(doc.header.lamps, (std::array<int, 4>{1, 0, 0, 1}));
    EXPECT_EQ(doc.Code(1, 9), 10);
    // CRLF, a missing header line and blank lines are the reader's to
    // forgive; what comes back out is the game's own form.
    std::string loose = "MODE 2\r\nSIZE 11/12\r\nLIMIT 0/18\r\n\r\n1 9 1 0 0 0 0 0 0 0 0\r\n";
    LevelDocument read = Read(loose);
    EXPECT_EQ(read.header.stars, (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(Read(read.ToText()), read);
}

TEST_F(LevelEditorTest, ReadingLeavesTheGamesRandomSequenceAlone) {
    // No countable colour: the reader draws fallback colours.
    Context game;
    game.SeedRandom(5);
    const int expected = Random(game.gameRandom()).Range(0, 1000);
    Read("MODE 1\nSIZE 11/9\nCOLOR LIMIT 5\n0 0 8 33 8 0 0 0 0 0 0\n");
    EXPECT_EQ(game.gameRandom().Range(0, 1000), expected);
}

TEST_F(LevelEditorTest, TheGamesReaderRefusesWhatTheGameCannotPlay) {
    const std::pair<const char*, const char*> cases[] = {
        {"MODE 2\nSIZE 11/5\n1 2 3 0 0 0 0 0 0 0 0\n", "needs pets"},
        {"MODE 1\nSIZE 11/5\n1 2 3 0 0 0 0 0 0 0 0\n", "wheel"},
        {"MODE 0\nSIZE 11/5\n0 0 0 0 0 0 0 0 0 0 0\n1 1 1 0 0 0 0 0 0 0 0\n", "first grid row"},
        {"MODE 2\nSIZE 11/5\n1 2 3 0 0 0 0 0 0 0 99\n", "item code 99"},
        {"MODE 2\nSIZE 11/5\nSTARS 1/x/3\n9 0 0 0 0 0 0 0 0 0 0\n", "\"x\" is not an integer"},
    };
    for (auto [text, message] : cases) {
        LevelDocument doc;
        LevelLoadError error;
        EXPECT_FALSE(LevelDocument::FromText(text, items, doc, error)) << text;
        EXPECT_NE(error.ToString().find(message), std::string::npos) << error.ToString();
    }
}

TEST_F(LevelEditorTest, UndoAndRedoOfEveryToolRoundTripToTheSameFile) {
    LevelEditor editor;
    editor.Reset(Read(kLevel));
    const std::string original = editor.document().ToText();
    std::string error;
    // One step each: a drag of three cells, a fill, a mirror, header fields, a new height.
    editor.BeginStroke();
    EXPECT_TRUE(editor.Paint(4, 0, 3));
    EXPECT_TRUE(editor.Paint(4, 1, 3));
    EXPECT_FALSE(editor.Paint(4, 1, 3));  // already so: no change
    EXPECT_TRUE(editor.Erase(0, 0));
    editor.EndStroke();
    EXPECT_TRUE(editor.FillRow(6, 8));
    EXPECT_TRUE(editor.Mirror());
    EXPECT_TRUE(SetHeaderField(editor, "shots", "25", error)) << error;
    EXPECT_TRUE(SetHeaderField(editor, "goal", "Top", error)) << error;
    EXPECT_TRUE(SetHeaderField(editor, "rows", "7", error)) << error;
    EXPECT_FALSE(editor.Paint(7, 0, 1));  // off the board now
    const std::string edited = editor.document().ToText();
    EXPECT_EQ(editor.undoSteps(), 6u);
    while (editor.Undo()) {
    }
    EXPECT_EQ(editor.document().ToText(), original);
    while (editor.Redo()) {
    }
    EXPECT_EQ(editor.document().ToText(), edited);
    // A new change after undoing throws the redo steps away.
    editor.Undo();
    editor.Paint(0, 5, 2);
    EXPECT_FALSE(editor.CanRedo());
}

TEST_F(LevelEditorTest, KeepsAtLeastAHundredStepsOfHistory) {
    LevelEditor editor;
    editor.Reset(Read(kLevel));
    const std::string original = editor.document().ToText();
    for (int i = 0; i < 150; ++i) editor.Paint(5 + i % 5, i % 11, 1 + i % 6);
    int undone = 0;
    while (editor.Undo()) ++undone;
    EXPECT_EQ(undone, 150);
    EXPECT_EQ(editor.document().ToText(), original);
    // Past the limit the oldest steps go, never the newest.
    for (int i = 0; i < int(LevelEditor::kHistory) + 20; ++i) editor.Paint(8, 0, 1 + i % 2);
    EXPECT_EQ(editor.undoSteps(), LevelEditor::kHistory);
    while (editor.Undo()) {
    }
    EXPECT_EQ(editor.document().Code(8, 0), 2);  // as the 20th paint left it
}

TEST_F(LevelEditorTest, MirrorSwapsLeftAndRightOnTheShiftedGrid) {
    // Even rows: column c and 10 - c. Odd rows sit half a cell to the right:
    // column c and 9 - c, and their last cell has no partner.
    const std::pair<int, int> even[] = {{0, 10}, {3, 7}, {5, 5}};
    for (auto [c, m] : even) EXPECT_EQ(LevelEditor::MirrorColumn(2, c), m);
    const std::pair<int, int> odd[] = {{0, 9}, {4, 5}, {10, 10}};
    for (auto [c, m] : odd) EXPECT_EQ(LevelEditor::MirrorColumn(1, c), m);
    LevelEditor editor;
    editor.Reset(Read(kLevel));
    const LevelDocument before = editor.document();
    editor.Mirror();
    EXPECT_EQ(editor.document().Code(1, 0), before.Code(1, 9));
    EXPECT_EQ(editor.document().Code(0, 10), before.Code(0, 0));
    editor.Mirror();
    EXPECT_EQ(editor.document(), before);
}

TEST_F(LevelEditorTest, AHeaderValueTheReaderWouldRefuseChangesNothing) {
    LevelEditor editor;
    editor.Reset(Read(kLevel));
    const std::pair<const char*, const char*> bad[][1] = {
        {{"shots", "-1"}}, {{"shots", "10000"}}, {{"colors", "7"}}, {{"goal", "Moon"}}, {{"stars", "1/2"}},
        {{"star2", "lots"}}, {{"lamps", "1/0/2/0"}}, {{"rows", "121"}}, {{"speed", "3"}}};
    for (auto& [c] : bad) {
        std::string error;
        EXPECT_FALSE(SetHeaderField(editor, c.first, c.second, error)) << c.first << " " << c.second;
        EXPECT_NE(error.find(c.first), std::string::npos) << error;
    }
    EXPECT_EQ(editor.document().ToText(), kLevel);
    EXPECT_FALSE(editor.CanUndo());
}

}  // namespace
}  // namespace gp
