/*
 * Checks the level text reader by feeding it small hand-written levels and comparing what lands in
 * the static fields of LevelData, or the line and message of the error it returns. Those fields
 * and hooks are shared by the whole process, so the fixture installs a small item table and resets
 * them around each test. Two parameterised suites cover single lines that load and single faults
 * that stop a load; the tests after them cover what carries over between loads, fallback colours,
 * goal counting, the light read and loading through the replaceable hooks. Expected line numbers
 * and map indexes depend on how the text helpers lay out a level, so a change to a helper shifts
 * them.
 */
#include "core/LevelData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "core/ItemTable.h"
#include "core/TextTools.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Context.h"

namespace gp {
namespace {

// Codes: 1..6 plain colours, 7 random, 8 stone, 9 red pet, 10 blue pet,
// 11 wheel, 12 colourless shell, 13 green shell, 14..17 power-ups.
constexpr const char* kTable = R"(
0  -        -           Simple    NONE   - Replace - 0 20 -
1  ball_B   BLUE        Simple    NONE   - Replace - 0 20 -
2  ball_G   GREEN       Simple    NONE   - Replace - 0 20 -
3  ball_R   RED         Simple    NONE   - Replace - 0 20 -
4  ball_V   VIOLET      Simple    NONE   - Replace - 0 20 -
5  ball_Y   YELLOW      Simple    NONE   - Replace - 0 20 -
6  ball_O   ORANGE      Simple    NONE   - Replace - 0 20 -
7  ball_rnd random      Simple    NONE   - Replace - 0 20 -
8  stone    Unbreakable Simple    NONE   - Replace - 0 20 -
9  pet_R    RED         Cub       NONE   - Apply   - 0 20 -
10 pet_B    BLUE        Cub       NONE   - Apply   - 0 20 -
11 wheel    Unbreakable Rotation  NONE   - Replace - 0 20 -
12 shell    random      Breakable NONE   - Replace - 7 20 -
13 shell_G  GREEN       Breakable NONE   - Replace - 2 20 -
14 fire     random      Extra     FIRE   - Replace - 0 20 -
15 grow     random      Extra     GROW   - Replace - 0 20 -
16 water    random      Extra     WATER  - Replace - 0 20 -
17 triple   random      Extra     TRIPLE - Replace - 0 20 -
)";

// The level colour table in key order; the keys must run 0, 1, 2 ...
std::vector<ItemColor> Colors() {
    // Collects the colours in iteration order, so callers can compare the whole table with a plain
    // list. A wrong key is a non-fatal failure: the colour is still added and the caller's own
    // comparison still runs.
    std::vector<ItemColor> out;
    int expectedKey = 0;
    for (auto& [key, color] : LevelData::colorsDict) {
        EXPECT_EQ(key, expectedKey++) << "keys run 0, 1, 2 ... without gaps";
        out.push_back(color);
    }
    return out;
}

// One grid row of 11 codes: the codes given, then empty cells.
std::string Row(const std::string& codes) {
    // Counting the pieces rather than the blanks lets Row("") count as 0 codes; the row.empty()
    // test then keeps the padded line from starting with a blank. Row("9") becomes a 9 and ten
    // zeros. A text with more than 11 codes is passed on unpadded.
    size_t given = SplitDropEmpty(codes, " ").size();
    std::string row = codes;
    for (size_t i = given; i < 11; ++i) row += row.empty() ? "0" : " 0";
    return row + "\n";
}

// The row must bring its own line break, as the result of Row does; nothing is put between the
// copies.
std::string RowsOf(int count, const std::string& row) {
    std::string text;
    for (int i = 0; i < count; ++i) text += row;
    return text;
}

// A playable pet level around the lines under test: its goal, its size,
// the lines, then one row with a pet.
std::string PetLevel(const std::string& lines, const std::string& grid = Row("9")) {
    return "MODE 2\nSIZE 11/5\n" + lines + grid;
}

// Gives each test the table above and a freshly reset LevelData. Since the state is static, a test
// that left a hook or a field behind would change the outcome of the next one.
class LevelDataTest : public testing::Test {
protected:
    void SetUp() override {
        ItemTableError error;
        // A fatal failure here makes gtest skip the test body, so no test runs against a missing
        // table. TearDown still runs and clears what was set.
        ASSERT_TRUE(ItemTable::Parse(kTable, ItemTable::kFileName, LevelData::items, error)) << error.ToString();
        LevelData::Reset();
        LevelData::ResetHooks();
    }
    void TearDown() override {
        LevelData::Reset();
        LevelData::ResetHooks();
        // Puts an empty table back, so a later test outside this fixture cannot come to depend on
        // kTable by accident.
        LevelData::items = ItemTable();
    }
    // Keeps the goal holder's complaints about Top and Round out of the test output.
    LogCapture quiet_;
    // The error pointer is optional: tests that only care about success leave it null, and the
    // fatal cases pass one to look at the line and message.
    static bool Load(const std::string& text, LevelLoadError* error = nullptr) {
        return LevelData::ProcessGameDataFromString(text, error);
    }
};

// These are the values a missing line falls back to after a reset. Other tests lean on them, for
// instance on the limit of 40 staying in place when a text has no LIMIT line.
TEST_F(LevelDataTest, StartsWithTheInitialRecord) {
    EXPECT_EQ(LevelData::LimitAmount(), 40);
    EXPECT_EQ(LevelData::targetManager, nullptr);
    EXPECT_EQ(LevelData::gameModeType, -1);
    EXPECT_EQ(LevelData::powerups, (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_TRUE(LevelData::colorsDict.empty());
    // ASSERT rather than EXPECT, so a dirty map reports its first bad entry instead of one failure
    // per cell.
    for (int code : LevelData::map) ASSERT_EQ(code, 0);
}

// One level text that must load, and a check to run afterwards. The check takes no arguments
// because the result is in the static fields. The name becomes part of the gtest name, so it has
// to be unique in the suite and made of letters and digits.
struct LineCase {
    const char* name;
    std::string text;
    std::function<void()> check;
};

class LevelDataLines : public LevelDataTest, public testing::WithParamInterface<LineCase> {};

// The check runs only after a successful load, since ASSERT_TRUE leaves the test first; otherwise
// a refused text would add misleading field failures to the real error.
TEST_P(LevelDataLines, Apply) {
    LevelLoadError error;
    ASSERT_TRUE(Load(GetParam().text, &error)) << error.ToString();
    GetParam().check();
}

// The texts are built when gtest registers the cases, before any fixture exists, so they may use
// the string helpers but not LevelData. The checks run later, after the load, and may read it
// freely.
INSTANTIATE_TEST_SUITE_P(
    , LevelDataLines,
    testing::Values(
        LineCase{"ModeMakesGoalHolder", PetLevel(""),
                 [] {
                     // Needed before the goal is read: without a holder GetTarget still answers,
                     // with Top, so a missing holder would look like a wrong goal.
                     ASSERT_NE(LevelData::targetManager, nullptr);
                     EXPECT_EQ(LevelData::GetTarget(), TargetType::RescuePets);
                     EXPECT_TRUE(LevelData::IsTargetCubs());
                 }},
        LineCase{"ModeValueTrimmed", "MODE   1  \nSIZE 11/15\n" + Row("0 0 0 0 0 11"),
                 [] { EXPECT_EQ(LevelData::GetTarget(), TargetType::Round); }},
        LineCase{"Size", "MODE 2\nSIZE 11/70\n" + Row("9"),
                 [] {
                     EXPECT_EQ(LevelData::maxCols, 11);
                     EXPECT_EQ(LevelData::maxRows, 70);
                 }},
        LineCase{"SizeWithBlanksAndEmptyPieces", "MODE 2\nSIZE  11 // 70 \n" + Row("9"),
                 [] {
                     // Splitting at "/" drops empty pieces and trims blanks: "11 // 70" gives 11,
                     // nothing, 70, and the two numbers that remain are columns and rows.
                     EXPECT_EQ(LevelData::maxCols, 11);
                     EXPECT_EQ(LevelData::maxRows, 70);
                 }},
        LineCase{"Limit", PetLevel("LIMIT 0/25\n"), [] { EXPECT_EQ(LevelData::LimitAmount(), 25); }},
        LineCase{"LimitKindIsNotRead", PetLevel("LIMIT moves/25\n"), [] { EXPECT_EQ(LevelData::LimitAmount(), 25); }},
        LineCase{"NegativeLimitIsZero", PetLevel("LIMIT 0/-3\n"), [] { EXPECT_EQ(LevelData::LimitAmount(), 0); }},
        LineCase{"ColorLimitIsNotLimit", PetLevel("COLOR LIMIT 4\n"),
                 [] {
                     // The text "LIMIT 4" also sits inside this line. The colour limit must take
                     // it, and the shot limit must keep its initial 40.
                     EXPECT_EQ(LevelData::colors, 4);
                     EXPECT_EQ(LevelData::LimitAmount(), 40);
                 }},
        LineCase{"Stars", PetLevel("STARS 100/200/300\n"),
                 [] {
                     EXPECT_EQ(LevelData::star1, 100);
                     EXPECT_EQ(LevelData::star2, 200);
                     EXPECT_EQ(LevelData::star3, 300);
                 }},
        LineCase{"Powerups", PetLevel("POWERUPS 1/0/+1/0\n"),
                 [] { EXPECT_EQ(LevelData::powerups, (std::array<int, 4>{1, 0, 1, 0})); }},
        LineCase{"GameModeType", PetLevel("GAMEMODETYPE 1\n"), [] { EXPECT_EQ(LevelData::gameModeType, 1); }},
        LineCase{"GridRowsAreElevenCodesEach", PetLevel("", Row("9 2 3") + "\n" + Row("0 4")),
                 [] {
                     // The map is one flat array with 11 entries per row, so column c of row r is
                     // entry r * 11 + c. The 4 in column 1 of the second row is entry 12. The
                     // blank line between the rows takes up no row, hence a row count of 2.
                     EXPECT_EQ(LevelData::map[0], 9);
                     EXPECT_EQ(LevelData::map[2], 3);
                     EXPECT_EQ(LevelData::map[11], 0);
                     EXPECT_EQ(LevelData::map[12], 4);
                     EXPECT_EQ(LevelData::gridRowCount, 2);
                 }},
        LineCase{"BlankLinesAreDroppedLikeEmptyOnes", PetLevel(" \t \n", Row("9 1") + "   \n\t\n" + Row("2")),
                 [] {
                     EXPECT_EQ(LevelData::map[0], 9);
                     EXPECT_EQ(LevelData::map[11], 2);
                     EXPECT_EQ(LevelData::gridRowCount, 2);
                 }},
        LineCase{"ByteOrderMarkIsSkipped", "\xEF\xBB\xBF" + PetLevel(""),
                 [] { EXPECT_EQ(LevelData::GetTarget(), TargetType::RescuePets); }},
        LineCase{"KeywordsBetweenGridRows", "SIZE 11/5\n" + Row("9") + "STARS 1/2/3\nMODE 2\n" + Row("2 2") +
                                                "LIMIT 0/9\n",
                 [] {
                     // Grid rows are numbered by their own count, not by their place in the text:
                     // the second row starts at entry 11 although two keyword lines stand before
                     // it. MODE and LIMIT may follow grid rows, while SIZE has to come ahead of
                     // the first one.
                     EXPECT_EQ(LevelData::map[11], 2);
                     EXPECT_EQ(LevelData::gridRowCount, 2);
                     EXPECT_EQ(LevelData::star3, 3);
                     EXPECT_EQ(LevelData::GetTarget(), TargetType::RescuePets);
                     EXPECT_EQ(LevelData::LimitAmount(), 9);
                 }},
        LineCase{"ColourTableInOrderOfFirstAppearance", PetLevel("", Row("3 1 3") + Row("0 2 7 8 11 12 13 9")),
                 [] {
                     // The first row gives RED and BLUE, its second 3 adding nothing. In the next
                     // row the 2 gives GREEN; the empty cell, the random ball, the stone, the
                     // wheel and the random shell give no entry, and the red pet's colour is
                     // already listed.
                     EXPECT_EQ(Colors(), (std::vector<ItemColor>{ItemColor::RED, ItemColor::BLUE, ItemColor::GREEN}));
                 }},
        LineCase{"PetsCountAsTheirColour", PetLevel("", Row("10 3")),
                 [] { EXPECT_EQ(Colors(), (std::vector<ItemColor>{ItemColor::BLUE, ItemColor::RED})); }},
        LineCase{"PetCountIsTheRequiredGoal", PetLevel("", Row("9 1 9") + Row("2 10 12")),
                 [] {
                     // Two red pets and a blue one make 3; the plain balls and the shell do not
                     // count. The reached count starts at 0.
                     EXPECT_EQ(LevelData::GetTotalTargetCount(), 3);
                     EXPECT_EQ(LevelData::GetTargetCount(), 0);
                 }}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

struct FatalCase {
    const char* name;
    std::string text;
    int line;
    std::string message;  // expected part of the message
};

class LevelDataFatal : public LevelDataTest, public testing::WithParamInterface<FatalCase> {};

// The message is matched in part, so its wording can grow around the expected piece, but the line
// number must be exact. The rfind with start position 0 is a starts-with test: the printed error
// has to open with its line.
TEST_P(LevelDataFatal, StopsWithLineAndValue) {
    LevelLoadError error;
    EXPECT_FALSE(Load(GetParam().text, &error));
    EXPECT_EQ(error.line, GetParam().line) << error.ToString();
    EXPECT_NE(error.message.find(GetParam().message), std::string::npos) << error.ToString();
    EXPECT_EQ(error.ToString().rfind("line " + std::to_string(GetParam().line) + ": ", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    , LevelDataFatal,
    testing::Values(
        FatalCase{"SizeNotInteger", "MODE 0\nSIZE 11/x\n", 2, "\"SIZE 11/x\": \"x\" is not an integer"},
        FatalCase{"SizeTooFewFields", "SIZE 11\n", 1, "needs 2 values"},
        FatalCase{"SizeNotElevenWide", "MODE 2\nSIZE 5/20\n" + Row("9"), 2, "11 columns wide, not 5"},
        FatalCase{"SizeNoColumns", "MODE 2\nSIZE 0/20\n" + Row("9"), 2, "11 columns wide, not 0"},
        FatalCase{"SizeNoRows", "MODE 2\nSIZE 11/0\n", 2, "1..120 rows, not 0"},
        FatalCase{"SizeTallerThanTheMap", "MODE 2\nSIZE 11/130\n", 2, "1..120 rows, not 130"},
        FatalCase{"LimitTooFewFields", "LIMIT 0\n", 1, "needs 2 values"},
        FatalCase{"LimitNotInteger", "LIMIT 0/many\n", 1, "\"many\" is not an integer"},
        FatalCase{"LimitTooLarge", "LIMIT 0/10000\n", 1, "shot count 10000 is outside"},
        FatalCase{"ColorLimitNotInteger", "COLOR LIMIT four\n", 1, "\"four\" is not an integer"},
        FatalCase{"ColorLimitBeyondTheColours", "COLOR LIMIT 7\n", 1, "colour limit 7 is outside 0..6"},
        FatalCase{"StarsTooFewFields", "STARS 100/200\n", 1, "needs 3 values"},
        FatalCase{"StarsNotInteger", "STARS 100/2oo/300\n", 1, "\"2oo\" is not an integer"},
        FatalCase{"StarsTooLarge", "STARS 1/2/2147483647\n", 1, "score 2147483647 is outside 0..100000000"},
        FatalCase{"StarsNegative", "STARS -1/2/3\n", 1, "score -1 is outside"},
        FatalCase{"PowerupsTooFewFields", "POWERUPS 1/1/1\n", 1, "needs 4 values"},
        FatalCase{"GameModeTypeNotInteger", "GAMEMODETYPE z\n", 1, "\"z\" is not an integer"},
        FatalCase{"ModeNotInteger", "MODE top\n", 1, "\"top\" is not an integer"},
        FatalCase{"ModeNotAGoal", "MODE 7\n", 1, "7 is not a goal"},
        FatalCase{"KeywordWithoutBlankIsAGridRow", "SIZE 11/5\nMODE2\n", 2, "holds 11 item codes, this one 1"},
        FatalCase{"GridRowBeforeTheSize", "MODE 2\n" + Row("9") + "SIZE 11/5\n", 2, "before the \"SIZE \" line"},
        FatalCase{"GridRowTooLong", PetLevel("", Row("9") + "1 1 1 1 1 1 1 1 1 1 1 1 1\n"), 4, "this one 13"},
        FatalCase{"GridRowTooShort", PetLevel("", "9 1 1 1 1\n"), 3, "this one 5"},
        FatalCase{"GridCodeNotInteger", PetLevel("", Row("1 2 q")), 3, "\"q\" is not an integer"},
        FatalCase{"GridCodeOutsideTable", PetLevel("", Row("1 18")), 3, "item code 18 is outside the item table (0..17)"},
        FatalCase{"GridCodeNegative", PetLevel("", Row("1 -1")), 3, "item code -1 is outside"},
        FatalCase{"GridOverflowsMap", "MODE 2\nSIZE 11/120\n" + RowsOf(121, Row("9")), 123, "one too many"},
        FatalCase{"GridLongerThanItsHeight", "MODE 2\nSIZE 11/6\n" + RowsOf(70, Row("9")), 9,
                  "the grid has 70 rows, more than the 6 of its \"SIZE\" line (line 2)"},
        FatalCase{"EmptyFile", "", 1, "the file is empty"},
        FatalCase{"OnlyBlankLines", "\xEF\xBB\xBF \r\n\t\n", 1, "the file is empty"},
        FatalCase{"NoModeLine", "SIZE 11/5\n" + Row("9"), 1, "no \"MODE \" line"},
        FatalCase{"PetLevelWithoutPets", "MODE 2\nSIZE 11/5\n" + Row("1 2 3"), 1, "needs pets"},
        FatalCase{"TopLevelWithAnEmptyFirstRow", "MODE 0\nSIZE 11/5\n" + Row("") + Row("1 2 3"), 1,
                  "bubbles to clear in its first grid row"},
        FatalCase{"TopLevelWithOnlyStoneOnTop", "MODE 0\nSIZE 11/5\n" + Row("8 8"), 1, "first grid row"},
        FatalCase{"RoundLevelWithoutItsWheel", "SIZE 11/5\n" + Row("1 2 3") + "MODE 1\n", 3, "wheel"},
        FatalCase{"RoundLevelTallerThanItsHeight", "MODE 1\nSIZE 11/10\n" + RowsOf(5, Row("1 1")) + Row("0 0 0 0 0 11"), 2,
                  "its 6 grid rows need a height of 12, and \"SIZE\" gives 10"},
        FatalCase{"LongLineIsQuotedShort", PetLevel("", Row("9") + std::string(100000, 'x') + "\n"), 4,
                  "\"" + std::string(80, 'x') + "\xE2\x80\xA6\": a grid row holds 11 item codes, this one 1"},
        FatalCase{"BlankLinesStillCount", PetLevel("", "\n\n" + Row("1 x")), 5, "\"x\""},
        FatalCase{"LoneCarriageReturnsStillCount", "MODE 2\r\nSIZE 11/5\r\n\r\n1 x 0 0 0 0 0 0 0 0 0\r\n", 4,
                  "\"1 x 0 0 0 0 0 0 0 0 0\": \"x\""}),
    [](const testing::TestParamInfo<FatalCase>& info) { return std::string(info.param.name); });

TEST_F(LevelDataTest, FatalFaultStopsTheReadWhereItIs) {
    EXPECT_FALSE(Load("STARS 1/2/3\nSIZE a/b\nPOWERUPS 1/1/1/1\n"));
    EXPECT_EQ(LevelData::star1, 1);
    EXPECT_EQ(LevelData::powerups, (std::array<int, 4>{0, 0, 0, 0}));
}

// Progress belongs to the goal holder, so a fresh one per load is what puts the reached count back
// to 0 while the required count comes from the new grid.
TEST_F(LevelDataTest, EveryLoadMakesANewGoalHolder) {
    ASSERT_TRUE(Load(PetLevel("", Row("9 9"))));
    // Kept for its address alone. The next load replaces the holder, after which this pointer must
    // not be followed.
    const TargetManager* first = LevelData::targetManager.get();
    LevelData::AddTargetCount(1);
    ASSERT_TRUE(Load(PetLevel("")));
    EXPECT_NE(LevelData::targetManager.get(), first);
    EXPECT_EQ(LevelData::GetTargetCount(), 0);
    EXPECT_EQ(LevelData::GetTotalTargetCount(), 1);
}

// The type goes from -1 to 1 with the second text and stays 1 through the third, which does not
// mention it. Only a reset or another GAMEMODETYPE line changes it.
TEST_F(LevelDataTest, MissingGameModeTypeKeepsThePreviousValue) {
    ASSERT_TRUE(Load(PetLevel("")));
    EXPECT_EQ(LevelData::gameModeType, -1);
    ASSERT_TRUE(Load(PetLevel("GAMEMODETYPE 1\n")));
    ASSERT_TRUE(Load(PetLevel("")));
    EXPECT_EQ(LevelData::gameModeType, 1);
}

// The first level fills 40 rows, the second only 10, so leftovers of the longer grid or its red
// and blue colours would show up here. The limit and the stars, absent from the second text, are
// meant to survive.
TEST_F(LevelDataTest, MissingLinesKeepTheirFieldsButMapAndColoursStartEmpty) {
    ASSERT_TRUE(Load("MODE 2\nSIZE 11/70\nLIMIT 0/22\nSTARS 1/2/3\n" + RowsOf(40, Row("9 1 1 1 1 1 1 1 1 1 1"))));
    ASSERT_TRUE(Load("MODE 2\nSIZE 11/12\n" + RowsOf(10, Row("10 2 2 2 2 2 2 2 2 2 2"))));
    EXPECT_EQ(LevelData::maxRows, 12);
    EXPECT_EQ(LevelData::LimitAmount(), 22);
    EXPECT_EQ(LevelData::star2, 2);
    EXPECT_EQ(Colors(), (std::vector<ItemColor>{ItemColor::BLUE, ItemColor::GREEN}));
    // Ten rows of 11 codes cover entries 0 to 109. There each row start holds the pet (entry 22 is
    // 10) and the rest hold 2 (entry 23). From entry 110 on the map must be 0, although the first
    // load had filled it up to entry 439.
    for (int i = 0; i < LevelData::kMapSize; ++i)
        ASSERT_EQ(LevelData::map[static_cast<size_t>(i)], i >= 110 ? 0 : i % 11 == 0 ? 10 : 2) << "entry " << i;
}

// A round level whose grid has no countable colour: the wheel (11) and
// kinds that are never counted.
const std::string kColourlessRound = "MODE 1\nSIZE 11/10\n" + Row("8 7 11 12 13 14");

// With no countable colour in the grid the table is filled from a fallback: YELLOW and RED first,
// then distinct picks from BLUE, GREEN and VIOLET until the colour limit is met. The grid does
// hold a green shell, which shows that a shell's colour is not counted.
TEST_F(LevelDataTest, FallbackColoursForAGridWithoutCountableColour) {
    // Whatever a game's own stream is at: the text alone decides.
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        Context game;
        game.SeedRandom(seed);
        ASSERT_TRUE(Load("COLOR LIMIT 4\n" + kColourlessRound));
        auto colors = Colors();
        ASSERT_EQ(colors.size(), 4u);
        EXPECT_EQ(colors[0], ItemColor::YELLOW);
        EXPECT_EQ(colors[1], ItemColor::RED);
        // A set drops duplicates, so a size of 2 proves that the two picked colours differ,
        // without fixing which ones they are.
        std::set<ItemColor> rest{colors[2], colors[3]};
        EXPECT_EQ(rest.size(), 2u);
        for (ItemColor c : rest)
            EXPECT_TRUE(c == ItemColor::BLUE || c == ItemColor::GREEN || c == ItemColor::VIOLET) << ToString(c);
    }
    // YELLOW and RED go in regardless of the limit, so a limit of 1 still gives two colours.
    ASSERT_TRUE(Load("COLOR LIMIT 1\n" + kColourlessRound));
    EXPECT_EQ(Colors(), (std::vector<ItemColor>{ItemColor::YELLOW, ItemColor::RED}));
}

// A limit of 6 is within the accepted range 0..6, so the load succeeds, but the fallback has no
// ORANGE and ends at five distinct colours. The shortfall is logged rather than refused.
TEST_F(LevelDataTest, FallbackStopsAtFiveColoursAndSaysSo) {
    LogCapture log;
    ASSERT_TRUE(Load("COLOR LIMIT 6\n" + kColourlessRound));
    auto colors = Colors();
    EXPECT_EQ(colors.size(), 5u);
    EXPECT_EQ(std::set<ItemColor>(colors.begin(), colors.end()).size(), 5u);
    EXPECT_EQ(std::count(colors.begin(), colors.end(), ItemColor::ORANGE), 0);
    EXPECT_TRUE(log.Contains("fallback colour table holds 5"));
}

// The value reader logs nothing (the solver reads levels on worker
// threads); what it would say is in the record, and the class-wide reader
// says it.
TEST_F(LevelDataTest, TheValueReaderLogsNothingAndKeepsItsNotesInTheRecord) {
    const std::string text = "COLOR LIMIT 6\nGAMEMODETYPE 1\n" + kColourlessRound;
    LogCapture log;
    LevelRecord record;
    LevelLoadError error;
    // Both rounds read into the same record, so notes that were appended without clearing would
    // number 4 after the second.
    for (int read = 0; read < 2; ++read) {
        ASSERT_TRUE(ReadLevelRecord(text, LevelData::items, record, &error)) << error.ToString();
        ASSERT_EQ(record.notes.size(), 2u) << "each read starts its notes afresh";
        EXPECT_EQ(record.notes[0], "GAMEMODETYPE 1");
        EXPECT_NE(record.notes[1].find("fallback colour table holds 5"), std::string::npos);
    }
    // These two checks have to come before Load, which writes the same messages into the same
    // capture.
    EXPECT_FALSE(log.Contains("GAMEMODETYPE"));
    EXPECT_FALSE(log.Contains("fallback colour table"));
    ASSERT_TRUE(Load(text));
    EXPECT_TRUE(log.Contains("GAMEMODETYPE 1"));
    EXPECT_TRUE(log.Contains("fallback colour table holds 5"));
}

// The second text differs only in its line ends. A carriage return left on a value would make the
// last number of a line, such as the 20 in SIZE, fail as a non-integer.
TEST_F(LevelDataTest, CrLfFileReadsLikeLf) {
    const std::string lf = "MODE 2\nSIZE 11/20\nLIMIT 0/30\nCOLOR LIMIT 3\nSTARS 10/20/30\nPOWERUPS 1/0/1/0\n"
                           "GAMEMODETYPE 1\n" + Row("1 2 3 9") + "\n" + Row("0 0 10 5");
    std::string crlf;
    for (char ch : lf) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    ASSERT_TRUE(Load(lf));
    // Saved before the second load overwrites the static fields, so that the two results can be
    // compared.
    auto map = LevelData::map;
    auto colors = Colors();
    ASSERT_TRUE(Load(crlf));
    EXPECT_EQ(LevelData::map, map);
    EXPECT_EQ(Colors(), colors);
    EXPECT_EQ(LevelData::maxRows, 20);
    EXPECT_EQ(LevelData::star3, 30);
    EXPECT_EQ(LevelData::powerups[3], 0);
    EXPECT_EQ(LevelData::gameModeType, 1);
    EXPECT_EQ(LevelData::GetTotalTargetCount(), 2);
    EXPECT_EQ(LevelData::gridRowCount, 2);
}

// The second argument is the number of pets and the third the number of bubbles in the top row;
// the goal decides which one counts. Round ignores both and needs 1.
TEST_F(LevelDataTest, RequiredCountPerGoal) {
    EXPECT_EQ(LevelData::RequiredTargetCount(TargetType::Top, 2, 7), 7);
    EXPECT_EQ(LevelData::RequiredTargetCount(TargetType::Round, 2, 7), 1);
    EXPECT_EQ(LevelData::RequiredTargetCount(TargetType::RescuePets, 2, 7), 2);
}

// The setter and the getter share a name and differ by their argument. A negative amount is raised
// to 0, so -2.5 reads back as 0, while 7 is stored as given.
TEST_F(LevelDataTest, LimitAmountNeverNegative) {
    LevelData::LimitAmount(-2.5f);
    EXPECT_EQ(LevelData::LimitAmount(), 0);
    LevelData::LimitAmount(7);
    EXPECT_EQ(LevelData::limitAmount, 7);
}

TEST_F(LevelDataTest, GoalCompleteNeedsTheGoalAndAStar) {
    int stars = 0;
    // The hook refers to the local variable, so changing stars changes what the next completeness
    // check sees. TearDown removes the hook before another test could call it with the variable
    // gone.
    LevelData::readStars = [&] { return stars; };
    ASSERT_TRUE(Load(PetLevel("", Row("9 10"))));
    LevelData::AddTargetCount(2);
    EXPECT_FALSE(LevelData::CheckTargetComplete());
    stars = 1;
    EXPECT_TRUE(LevelData::CheckTargetComplete());
}

// Three stars are reported throughout, so the goal count alone decides completeness. In the Top
// case the first row has balls 1, 2, 3 and 1, which makes 4; the stone, the empty cells and the
// full second row add nothing. The Round case needs 1 whatever else is in its grid.
TEST_F(LevelDataTest, TopAndRoundCountTheirGoals) {
    LevelData::readStars = [] { return 3; };
    struct Case {
        std::string text;
        int required;
    } cases[] = {
        // Top: every bubble of the top row but the unbreakable stone (8).
        {"MODE 0\nSIZE 11/5\n1 0 2 8 3 0 0 0 0 0 1\n" + Row("1 1 1 1 1 1 1 1 1 1"), 4},
        {"MODE 1\nSIZE 11/15\n" + Row("0 0 0 0 1 11"), 1},
    };
    for (const auto& c : cases) {
        LogCapture log;
        ASSERT_TRUE(Load(c.text));
        EXPECT_FALSE(log.Contains("Please add some cubs to the level!"));
        EXPECT_EQ(LevelData::GetTotalTargetCount(), c.required);
        // Stops one short of the goal, then takes the last step: 3 and 1 for Top, 0 and 1 for
        // Round. This pins the exact point at which the level becomes complete.
        LevelData::AddTargetCount(c.required - 1);
        EXPECT_FALSE(LevelData::CheckTargetComplete());
        LevelData::AddTargetCount(1);
        EXPECT_TRUE(LevelData::CheckTargetComplete());
        EXPECT_FALSE(LevelData::IsTargetCubs());
    }
}

// After a reset there is no goal holder until a load makes one. The readers answer with defaults
// in that state, and an added count is dropped instead of being kept for a later holder.
TEST_F(LevelDataTest, NoGoalHolderReadsAsTopAndIncomplete) {
    EXPECT_EQ(LevelData::GetTarget(), TargetType::Top);
    EXPECT_FALSE(LevelData::IsTargetCubs());
    LevelData::AddTargetCount(1);
    EXPECT_EQ(LevelData::GetTargetCount(), 0);
    EXPECT_FALSE(LevelData::CheckTargetComplete());
}

TEST_F(LevelDataTest, LightReadAppliesOnlyModeAndEmptiesColours) {
    ASSERT_TRUE(Load(PetLevel("", Row("9 2"))));
    // The last line would stop a full read, as a grid row needs 11 codes; the light read passes
    // over it. SIZE and STARS are passed over too, so the rows, the stars and the map keep what
    // the full load left.
    ASSERT_TRUE(LevelData::ProcesDataFromString("MODE 1\nSIZE 11/99\nSTARS 5/6/7\n3 3\n"));
    EXPECT_EQ(LevelData::GetTarget(), TargetType::Round);
    EXPECT_TRUE(LevelData::colorsDict.empty());
    EXPECT_EQ(LevelData::maxRows, 5);
    EXPECT_EQ(LevelData::star1, 0);
    EXPECT_EQ(LevelData::map[0], 9);

    LevelLoadError error;
    EXPECT_FALSE(LevelData::ProcesDataFromString("SIZE 11/5\nMODE x\n", &error));
    EXPECT_EQ(error.line, 2);
    EXPECT_FALSE(LevelData::ProcesDataFromString("\xEF\xBB\xBFSIZE 11/5\n", &error));
    EXPECT_NE(error.message.find("no \"MODE \" line"), std::string::npos) << error.ToString();
    EXPECT_EQ(LevelData::GetTarget(), TargetType::Round) << "a failed light read changes no goal";
}

TEST_F(LevelDataTest, LoadsLevelsThroughTheTextSeam) {
    std::vector<std::string> asked;
    // The return type is written out because the branches return a string and nullopt, from which
    // the compiler could not deduce one type. The hook is asked for a path with no extension.
    LevelData::loadText = [&](const std::string& path, std::string&) -> std::optional<std::string> {
        asked.push_back(path);
        if (path == "Levels/1") return "MODE 2\nSIZE 11/30\n" + Row("9 1");
        if (path == "Levels/12") return "MODE 1\nSIZE 11/40\n" + Row("0 0 0 0 0 11");
        return std::nullopt;
    };
    int currentLevel = -1;
    LevelData::writeCurrentLevel = [&](int level) { currentLevel = level; };
    std::vector<std::pair<int, int>> calls;
    // The callback gets rows before columns, the reverse of the SIZE line: "SIZE 11/30" arrives as
    // 30 and 11.
    ASSERT_TRUE(LevelData::LoadLevel([&](int rows, int cols) { calls.emplace_back(rows, cols); }));
    EXPECT_EQ(currentLevel, 1) << "no open level reads as level 1";
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{30, 11}}));
    EXPECT_EQ(LevelData::GetTotalTargetCount(), 1);

    LevelData::readOpenLevel = [] { return 12; };
    ASSERT_TRUE(LevelData::LoadLevel([&](int rows, int cols) { calls.emplace_back(rows, cols); }));
    EXPECT_EQ(currentLevel, 12);
    EXPECT_EQ(calls.back(), (std::pair<int, int>{40, 11}));

    // Looks up another level's goal through the same text hook. Like the light read, it leaves the
    // colour table empty, so the open level's colours are gone afterwards.
    EXPECT_EQ(LevelData::GetTargetOnLevel(1), TargetType::RescuePets);
    EXPECT_EQ(asked.back(), "Levels/1");
    EXPECT_TRUE(LevelData::colorsDict.empty());
}

// Without a replaced text hook no level text is found. The same message must reach both the
// caller's error and the log, and comparing the whole list of logged errors shows that it was
// logged just once although the failure passes through several calls.
TEST_F(LevelDataTest, MissingLevelFileIsReportedOnceAndSkipsTheCallback) {
    LevelData::readOpenLevel = [] { return 3; };
    LogCapture log;
    LevelLoadError error;
    bool called = false;
    EXPECT_FALSE(LevelData::LoadLevel([&](int, int) { called = true; }, &error));
    EXPECT_FALSE(called);
    EXPECT_EQ(error.ToString(), "Levels/3: level file not found");
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Levels/3: level file not found"});

    // The seam's own reason names the file it looked for and is kept.
    LevelData::loadText = [](const std::string&, std::string& why) -> std::optional<std::string> {
        why = "/assets/Levels/4.txt: is a directory, not a file";
        return std::nullopt;
    };
    EXPECT_FALSE(LevelData::LoadDataFromLocal(4, &error));
    // The hook's reason is taken over word for word, with no level path put in front, since it
    // already names a path.
    EXPECT_EQ(error.ToString(), "/assets/Levels/4.txt: is a directory, not a file");
    EXPECT_FALSE(LevelData::LoadLevel(4));
}

TEST_F(LevelDataTest, BadLevelThroughTheSeamIsLoggedOnceWithItsPathAndLine) {
    LevelData::loadText = [](const std::string&, std::string&) -> std::optional<std::string> {
        return "MODE 2\nSIZE 11/5\n" + Row("9 99");
    };
    LogCapture log;
    // No error pointer is passed, so the log is the one place where the reason appears.
    EXPECT_FALSE(LevelData::LoadDataFromLocal(5));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0].rfind("Levels/5:3: ", 0), 0u) << log.Errors()[0];
}

}  // namespace
}  // namespace gp
