#include "core/LevelData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "core/ItemTable.h"
#include "platform/Log.h"
#include "platform/Random.h"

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
    std::vector<ItemColor> out;
    int expectedKey = 0;
    for (auto& [key, color] : LevelData::colorsDict) {
        EXPECT_EQ(key, expectedKey++) << "keys run 0, 1, 2 ... without gaps";
        out.push_back(color);
    }
    return out;
}

class LevelDataTest : public testing::Test {
protected:
    void SetUp() override {
        ItemTableError error;
        ASSERT_TRUE(ItemTable::LoadCurrentFromString(kTable, &error)) << error.ToString();
        LevelData::Reset();
        LevelData::ResetHooks();
        Random::Game().Seed(7);
    }
    void TearDown() override {
        LevelData::Reset();
        LevelData::ResetHooks();
    }
    // Keeps the goal holder's complaints about Top and Round out of the test output.
    LogCapture quiet_;
    static bool Load(const std::string& text, LevelLoadError* error = nullptr) {
        return LevelData::ProcessGameDataFromString(text, error);
    }
};

TEST_F(LevelDataTest, StartsWithTheInitialRecord) {
    EXPECT_EQ(LevelData::LimitAmount(), 40);
    EXPECT_EQ(LevelData::targetManager, nullptr);
    EXPECT_EQ(LevelData::gameModeType, -1);
    EXPECT_EQ(LevelData::powerups, (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_TRUE(LevelData::colorsDict.empty());
    for (int code : LevelData::map) ASSERT_EQ(code, 0);
}

struct LineCase {
    const char* name;
    std::string text;
    std::function<void()> check;
};

class LevelDataLines : public LevelDataTest, public testing::WithParamInterface<LineCase> {};

TEST_P(LevelDataLines, Apply) {
    LevelLoadError error;
    ASSERT_TRUE(Load(GetParam().text, &error)) << error.ToString();
    GetParam().check();
}

INSTANTIATE_TEST_SUITE_P(
    , LevelDataLines,
    testing::Values(
        LineCase{"ModeMakesGoalHolder", "MODE 2\n",
                 [] {
                     ASSERT_NE(LevelData::targetManager, nullptr);
                     EXPECT_EQ(LevelData::GetTarget(), TargetType::RescuePets);
                     EXPECT_TRUE(LevelData::IsTargetCubs());
                 }},
        LineCase{"ModeValueTrimmed", "MODE   1  \n", [] { EXPECT_EQ(LevelData::GetTarget(), TargetType::Round); }},
        LineCase{"Size", "SIZE 11/70\n",
                 [] {
                     EXPECT_EQ(LevelData::maxCols, 11);
                     EXPECT_EQ(LevelData::maxRows, 70);
                 }},
        LineCase{"SizeWithBlanksAndEmptyPieces", "SIZE  11 // 70 \n",
                 [] {
                     EXPECT_EQ(LevelData::maxCols, 11);
                     EXPECT_EQ(LevelData::maxRows, 70);
                 }},
        LineCase{"Limit", "LIMIT 0/25\n", [] { EXPECT_EQ(LevelData::LimitAmount(), 25); }},
        LineCase{"LimitKindIsNotRead", "LIMIT moves/25\n", [] { EXPECT_EQ(LevelData::LimitAmount(), 25); }},
        LineCase{"NegativeLimitIsZero", "LIMIT 0/-3\n", [] { EXPECT_EQ(LevelData::LimitAmount(), 0); }},
        LineCase{"ColorLimitIsNotLimit", "COLOR LIMIT 4\n",
                 [] {
                     EXPECT_EQ(LevelData::colors, 4);
                     EXPECT_EQ(LevelData::LimitAmount(), 40);
                 }},
        LineCase{"Stars", "STARS 100/200/300\n",
                 [] {
                     EXPECT_EQ(LevelData::star1, 100);
                     EXPECT_EQ(LevelData::star2, 200);
                     EXPECT_EQ(LevelData::star3, 300);
                 }},
        LineCase{"Powerups", "POWERUPS 1/0/+1/0\n",
                 [] { EXPECT_EQ(LevelData::powerups, (std::array<int, 4>{1, 0, 1, 0})); }},
        LineCase{"GameModeType", "GAMEMODETYPE 1\n", [] { EXPECT_EQ(LevelData::gameModeType, 1); }},
        LineCase{"GridRowsUseTheWidthOfTheSizeLine", "SIZE 11/5\n1 2 3\n\n0 4\n",
                 [] {
                     EXPECT_EQ(LevelData::map[0], 1);
                     EXPECT_EQ(LevelData::map[2], 3);
                     EXPECT_EQ(LevelData::map[11], 0);
                     EXPECT_EQ(LevelData::map[12], 4);
                     EXPECT_EQ(LevelData::gridRowCount, 2);
                 }},
        LineCase{"KeywordsBetweenGridRows", "SIZE 11/5\n1 1\nSTARS 1/2/3\nMODE 2\n2 2\nLIMIT 0/9\n",
                 [] {
                     EXPECT_EQ(LevelData::map[11], 2);
                     EXPECT_EQ(LevelData::gridRowCount, 2);
                     EXPECT_EQ(LevelData::star3, 3);
                     EXPECT_EQ(LevelData::GetTarget(), TargetType::RescuePets);
                     EXPECT_EQ(LevelData::LimitAmount(), 9);
                 }},
        LineCase{"ColourTableInOrderOfFirstAppearance", "SIZE 11/5\n3 1 3\n0 2 7 8 11 12 13\n",
                 [] {
                     EXPECT_EQ(Colors(), (std::vector<ItemColor>{ItemColor::RED, ItemColor::BLUE, ItemColor::GREEN}));
                 }},
        LineCase{"PetsCountAsTheirColour", "SIZE 11/5\n10 3\n",
                 [] { EXPECT_EQ(Colors(), (std::vector<ItemColor>{ItemColor::BLUE, ItemColor::RED})); }},
        LineCase{"PetCountIsTheRequiredGoal", "MODE 2\nSIZE 11/5\n9 1 9\n2 10 12\n",
                 [] {
                     EXPECT_EQ(LevelData::GetTotalTargetCount(), 3);
                     EXPECT_EQ(LevelData::GetTargetCount(), 0);
                 }},
        LineCase{"EmptyFileStillHasColours", "",
                 [] { EXPECT_EQ(Colors(), (std::vector<ItemColor>{ItemColor::YELLOW, ItemColor::RED})); }}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

struct FatalCase {
    const char* name;
    std::string text;
    int line;
    std::string message;  // expected part of the message
};

class LevelDataFatal : public LevelDataTest, public testing::WithParamInterface<FatalCase> {};

TEST_P(LevelDataFatal, StopsWithLineAndValue) {
    LevelLoadError error;
    EXPECT_FALSE(Load(GetParam().text, &error));
    EXPECT_EQ(error.line, GetParam().line) << error.ToString();
    EXPECT_NE(error.message.find(GetParam().message), std::string::npos) << error.ToString();
    EXPECT_EQ(error.ToString().rfind("line " + std::to_string(GetParam().line) + ": ", 0), 0u);
}

std::string RowsOf(int count, const std::string& row) {
    std::string text;
    for (int i = 0; i < count; ++i) text += row + "\n";
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    , LevelDataFatal,
    testing::Values(
        FatalCase{"SizeNotInteger", "MODE 0\nSIZE 11/x\n", 2, "\"SIZE 11/x\": \"x\" is not an integer"},
        FatalCase{"SizeTooFewFields", "SIZE 11\n", 1, "needs 2 values"},
        FatalCase{"LimitTooFewFields", "LIMIT 0\n", 1, "needs 2 values"},
        FatalCase{"LimitNotInteger", "LIMIT 0/many\n", 1, "\"many\" is not an integer"},
        FatalCase{"ColorLimitNotInteger", "COLOR LIMIT four\n", 1, "\"four\" is not an integer"},
        FatalCase{"StarsTooFewFields", "STARS 100/200\n", 1, "needs 3 values"},
        FatalCase{"StarsNotInteger", "STARS 100/2oo/300\n", 1, "\"2oo\" is not an integer"},
        FatalCase{"PowerupsTooFewFields", "POWERUPS 1/1/1\n", 1, "needs 4 values"},
        FatalCase{"GameModeTypeNotInteger", "GAMEMODETYPE z\n", 1, "\"z\" is not an integer"},
        FatalCase{"ModeNotInteger", "MODE top\n", 1, "\"top\" is not an integer"},
        FatalCase{"ModeNotAGoal", "MODE 7\n", 1, "7 is not a goal"},
        FatalCase{"KeywordWithoutBlankIsAGridRow", "MODE2\n", 1, "\"MODE2\" is not an integer"},
        FatalCase{"GridCodeNotInteger", "SIZE 11/5\n1 2 q\n", 2, "\"q\" is not an integer"},
        FatalCase{"GridCodeOutsideTable", "SIZE 11/5\n1 18\n", 2, "item code 18 is outside the item table (0..17)"},
        FatalCase{"GridCodeNegative", "SIZE 11/5\n1 -1\n", 2, "item code -1 is outside"},
        FatalCase{"GridOverflowsMap", "SIZE 11/130\n" + RowsOf(121, "1"), 122, "outside the map"},
        FatalCase{"WideRowOverflowsMap", "SIZE 11/130\n" + RowsOf(119, "0") + RowsOf(1, "1 1 1 1 1 1 1 1 1 1 1 1"),
                  121, "outside the map"},
        FatalCase{"BlankLinesStillCount", "SIZE 11/5\n\n\n1 x\n", 4, "\"x\""},
        FatalCase{"LoneCarriageReturnsStillCount", "SIZE 11/5\r\n\r\n1 x\r\n", 3, "\"1 x\": \"x\""}),
    [](const testing::TestParamInfo<FatalCase>& info) { return std::string(info.param.name); });

TEST_F(LevelDataTest, FatalFaultStopsTheReadWhereItIs) {
    EXPECT_FALSE(Load("STARS 1/2/3\nSIZE a/b\nPOWERUPS 1/1/1/1\n"));
    EXPECT_EQ(LevelData::star1, 1);
    EXPECT_EQ(LevelData::powerups, (std::array<int, 4>{0, 0, 0, 0}));
}

TEST_F(LevelDataTest, MissingModeKeepsThePreviousGoalHolder) {
    ASSERT_TRUE(Load("MODE 2\nSIZE 11/5\n9 9\n"));
    const TargetManager* first = LevelData::targetManager.get();
    LevelData::AddTargetCount(1);
    ASSERT_TRUE(Load("SIZE 11/5\n9\n"));
    EXPECT_EQ(LevelData::targetManager.get(), first);
    EXPECT_EQ(LevelData::GetTargetCount(), 1);
    EXPECT_EQ(LevelData::GetTotalTargetCount(), 1);
    ASSERT_TRUE(Load("MODE 2\nSIZE 11/5\n9\n"));
    EXPECT_NE(LevelData::targetManager.get(), first);
    EXPECT_EQ(LevelData::GetTargetCount(), 0);
}

TEST_F(LevelDataTest, MissingGameModeTypeKeepsThePreviousValue) {
    ASSERT_TRUE(Load("MODE 0\n"));
    EXPECT_EQ(LevelData::gameModeType, -1);
    ASSERT_TRUE(Load("MODE 0\nGAMEMODETYPE 1\n"));
    ASSERT_TRUE(Load("MODE 0\n"));
    EXPECT_EQ(LevelData::gameModeType, 1);
}

TEST_F(LevelDataTest, MissingLinesKeepTheirFieldsButMapAndColoursStartEmpty) {
    ASSERT_TRUE(Load("SIZE 11/70\nLIMIT 0/22\nSTARS 1/2/3\n" + RowsOf(40, "1 1 1 1 1 1 1 1 1 1 1")));
    ASSERT_TRUE(Load(RowsOf(10, "2 2 2 2 2 2 2 2 2 2 2")));
    EXPECT_EQ(LevelData::maxRows, 70);
    EXPECT_EQ(LevelData::LimitAmount(), 22);
    EXPECT_EQ(LevelData::star2, 2);
    EXPECT_EQ(Colors(), std::vector<ItemColor>{ItemColor::GREEN});
    for (int i = 0; i < LevelData::kMapSize; ++i)
        ASSERT_EQ(LevelData::map[static_cast<size_t>(i)], i < 110 ? 2 : 0) << "entry " << i;
}

TEST_F(LevelDataTest, FallbackColoursForAGridWithoutCountableColour) {
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        Random::Game().Seed(seed);
        ASSERT_TRUE(Load("COLOR LIMIT 4\nSIZE 11/5\n8 7 11 12 13 14\n"));
        auto colors = Colors();
        ASSERT_EQ(colors.size(), 4u);
        EXPECT_EQ(colors[0], ItemColor::YELLOW);
        EXPECT_EQ(colors[1], ItemColor::RED);
        std::set<ItemColor> rest{colors[2], colors[3]};
        EXPECT_EQ(rest.size(), 2u);
        for (ItemColor c : rest)
            EXPECT_TRUE(c == ItemColor::BLUE || c == ItemColor::GREEN || c == ItemColor::VIOLET) << ToString(c);
    }
    ASSERT_TRUE(Load("COLOR LIMIT 1\n8\n"));
    EXPECT_EQ(Colors(), (std::vector<ItemColor>{ItemColor::YELLOW, ItemColor::RED}));
}

TEST_F(LevelDataTest, FallbackStopsAtFiveColoursAndSaysSo) {
    LogCapture log;
    ASSERT_TRUE(Load("COLOR LIMIT 8\n8\n"));
    auto colors = Colors();
    EXPECT_EQ(colors.size(), 5u);
    EXPECT_EQ(std::set<ItemColor>(colors.begin(), colors.end()).size(), 5u);
    EXPECT_EQ(std::count(colors.begin(), colors.end(), ItemColor::ORANGE), 0);
    EXPECT_TRUE(log.Contains("fallback colour table holds 5"));
}

TEST_F(LevelDataTest, CrLfFileReadsLikeLf) {
    const std::string lf =
        "MODE 2\nSIZE 11/20\nLIMIT 0/30\nCOLOR LIMIT 3\nSTARS 10/20/30\nPOWERUPS 1/0/1/0\nGAMEMODETYPE 1\n"
        "1 2 3 9\n\n0 0 10 5\n";
    std::string crlf;
    for (char ch : lf) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    ASSERT_TRUE(Load(lf));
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

TEST_F(LevelDataTest, RequiredCountPerGoal) {
    ASSERT_TRUE(Load("MODE 0\nSIZE 11/5\n9 9\n"));
    EXPECT_EQ(LevelData::RequiredTargetCount(TargetType::Top, 2, 7), 7);
    EXPECT_EQ(LevelData::RequiredTargetCount(TargetType::Round, 2, 7), 1);
    EXPECT_EQ(LevelData::RequiredTargetCount(TargetType::RescuePets, 2, 7), 2);
}

TEST_F(LevelDataTest, LimitAmountNeverNegative) {
    LevelData::LimitAmount(-2.5f);
    EXPECT_EQ(LevelData::LimitAmount(), 0);
    LevelData::LimitAmount(7);
    EXPECT_EQ(LevelData::limitAmount, 7);
}

TEST_F(LevelDataTest, GoalCompleteNeedsTheGoalAndAStar) {
    int stars = 0;
    LevelData::readStars = [&] { return stars; };
    ASSERT_TRUE(Load("MODE 2\nSIZE 11/5\n9 10\n"));
    LevelData::AddTargetCount(2);
    EXPECT_FALSE(LevelData::CheckTargetComplete());
    stars = 1;
    EXPECT_TRUE(LevelData::CheckTargetComplete());

    ASSERT_TRUE(Load("MODE 2\nSIZE 11/5\n1 2\n"));
    EXPECT_EQ(LevelData::GetTotalTargetCount(), 0);
    EXPECT_TRUE(LevelData::CheckTargetComplete()) << "a pet level without pets needs only the star";
    stars = 0;
    EXPECT_FALSE(LevelData::CheckTargetComplete());
}

TEST_F(LevelDataTest, TopAndRoundCountTheirGoals) {
    LevelData::readStars = [] { return 3; };
    struct Case {
        const char* text;
        int required;
    } cases[] = {
        // Top: every bubble of the top row but the unbreakable stone (8).
        {"MODE 0\nSIZE 11/5\n1 0 2 8 3 0 0 0 0 0 1\n1 1 1 1 1 1 1 1 1 1\n", 4},
        {"MODE 1\nSIZE 11/15\n0 0 0 0 1 1 0 0 0 0 0\n", 1},
    };
    for (const auto& c : cases) {
        LogCapture log;
        ASSERT_TRUE(Load(c.text));
        EXPECT_FALSE(log.Contains("Please add some cubs to the level!"));
        EXPECT_EQ(LevelData::GetTotalTargetCount(), c.required);
        LevelData::AddTargetCount(c.required - 1);
        EXPECT_FALSE(LevelData::CheckTargetComplete());
        LevelData::AddTargetCount(1);
        EXPECT_TRUE(LevelData::CheckTargetComplete());
        EXPECT_FALSE(LevelData::IsTargetCubs());
    }
}

TEST_F(LevelDataTest, NoGoalHolderReadsAsTopAndIncomplete) {
    EXPECT_EQ(LevelData::GetTarget(), TargetType::Top);
    EXPECT_FALSE(LevelData::IsTargetCubs());
    LevelData::AddTargetCount(1);
    EXPECT_EQ(LevelData::GetTargetCount(), 0);
    EXPECT_FALSE(LevelData::CheckTargetComplete());
}

TEST_F(LevelDataTest, LightReadAppliesOnlyModeAndEmptiesColours) {
    ASSERT_TRUE(Load("SIZE 11/5\n1 2\n"));
    ASSERT_TRUE(LevelData::ProcesDataFromString("MODE 1\nSIZE 11/99\nSTARS 5/6/7\n3 3\n"));
    EXPECT_EQ(LevelData::GetTarget(), TargetType::Round);
    EXPECT_TRUE(LevelData::colorsDict.empty());
    EXPECT_EQ(LevelData::maxRows, 5);
    EXPECT_EQ(LevelData::star1, 0);
    EXPECT_EQ(LevelData::map[0], 1);

    LevelLoadError error;
    EXPECT_FALSE(LevelData::ProcesDataFromString("SIZE 11/5\nMODE x\n", &error));
    EXPECT_EQ(error.line, 2);
}

TEST_F(LevelDataTest, LoadsLevelsThroughTheTextSeam) {
    std::vector<std::string> asked;
    LevelData::loadText = [&](const std::string& path) -> std::optional<std::string> {
        asked.push_back(path);
        if (path == "Levels/1") return "MODE 2\nSIZE 11/30\n9 1\n";
        if (path == "Levels/12") return "MODE 1\nSIZE 11/40\n";
        return std::nullopt;
    };
    int currentLevel = -1;
    LevelData::writeCurrentLevel = [&](int level) { currentLevel = level; };
    std::vector<std::pair<int, int>> calls;
    ASSERT_TRUE(LevelData::LoadLevel([&](int rows, int cols) { calls.emplace_back(rows, cols); }));
    EXPECT_EQ(currentLevel, 1) << "no open level reads as level 1";
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{30, 11}}));
    EXPECT_EQ(LevelData::GetTotalTargetCount(), 1);

    LevelData::readOpenLevel = [] { return 12; };
    ASSERT_TRUE(LevelData::LoadLevel([&](int rows, int cols) { calls.emplace_back(rows, cols); }));
    EXPECT_EQ(currentLevel, 12);
    EXPECT_EQ(calls.back(), (std::pair<int, int>{40, 11}));

    EXPECT_EQ(LevelData::GetTargetOnLevel(1), TargetType::RescuePets);
    EXPECT_EQ(asked.back(), "Levels/1");
    EXPECT_TRUE(LevelData::colorsDict.empty());
}

TEST_F(LevelDataTest, MissingLevelFileIsReportedAndSkipsTheCallback) {
    LevelData::readOpenLevel = [] { return 3; };
    LogCapture log;
    LevelLoadError error;
    bool called = false;
    EXPECT_FALSE(LevelData::LoadLevel([&](int, int) { called = true; }, &error));
    EXPECT_FALSE(called);
    EXPECT_EQ(error.line, 0);
    EXPECT_EQ(error.message, "level file \"Levels/3\" not found");
    EXPECT_TRUE(log.Contains("Levels/3"));
    EXPECT_FALSE(LevelData::LoadDataFromLocal(4));
    EXPECT_FALSE(LevelData::LoadLevel(4));
}

TEST_F(LevelDataTest, BadLevelThroughTheSeamIsLoggedWithItsPath) {
    LevelData::loadText = [](const std::string&) -> std::optional<std::string> { return "SIZE 11/5\n1 99\n"; };
    LogCapture log;
    EXPECT_FALSE(LevelData::LoadDataFromLocal(5));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0].rfind("Levels/5: line 2: ", 0), 0u) << log.Errors()[0];
}

}  // namespace
}  // namespace gp
