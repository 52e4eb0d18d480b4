// The solver finds wins the greedy autoplayer misses, and the win it
// reports is the one the game plays.
#include "tools/Solver.h"

#include <gtest/gtest.h>

#include "core/LevelData.h"
#include "platform/Log.h"
#include "support/GameHarness.h"
#include "tools/Autoplayer.h"
#include "tools/Replay.h"

namespace gp {
namespace {

// Two rows of three colours and five shots: the greedy player pops the
// biggest group in reach and runs out a shot short; a planned order wins.
const char* kTight =
    "MODE 0\nSIZE 11/19\nLIMIT 0/5\nCOLOR LIMIT 3\nSTARS 20/40/60\nPOWERUPS 0/0/0/0\nGAMEMODETYPE 0\n"
    "3 3 3 1 2 2 3 3 2 3 2\n"
    "2 2 1 2 3 3 2 3 3 1 0\n";
constexpr int kLevel = 998;
constexpr uint64_t kSeed = 2;

class SolverTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(test::PrepareHeadless(1)); }
    void TearDown() override { LevelData::ResetHooks(); }
};

TEST_F(SolverTest, WinsALevelTheGreedyAutoplayerLoses) {
    {
        std::string error;
        AutoplayResult greedy = Autoplay(kLevel, std::string(kTight), kSeed, error);
        ASSERT_TRUE(error.empty()) << error;
        EXPECT_FALSE(greedy.won) << greedy.ToJson();
    }
    SolveOptions o;
    o.level = kLevel;
    o.levelText = kTight;
    o.seed = kSeed;
    o.beam = 4;
    o.budgetSeconds = 600;
    o.workers = 2;
    SolveResult r = Solve(o);
    ASSERT_TRUE(r.error.empty()) << r.error;
    ASSERT_TRUE(r.won) << r.ToJson();
    EXPECT_LE(r.shots, 5);
    EXPECT_GE(r.stars, 1);
    // Played again here, from the start, the reported aims win as reported.
    ReplayOptions toEnd;
    toEnd.toWinScreen = true;
    ReplayResult again = Replay(kLevel, std::string(kTight), kSeed, r.steps, toEnd);
    EXPECT_TRUE(again.won);
    EXPECT_EQ(again.state, GameState::WinMenu);
    EXPECT_EQ(again.score, r.score);
    EXPECT_EQ(again.stars, r.stars);
    EXPECT_EQ(again.shots, r.shots);
}

TEST_F(SolverTest, SaysSoWhenTheLevelCannotStart) {
    LogCapture quiet;  // the reader's complaint, in the forked game
    SolveOptions o;
    o.level = kLevel;
    o.levelText = "MODE 0\nSIZE 11/19\nLIMIT 0/5\n1 1 x\n";
    o.workers = 1;
    SolveResult r = Solve(o);
    EXPECT_FALSE(r.won);
    EXPECT_NE(r.error.find("did not start"), std::string::npos) << r.error;
}

}  // namespace
}  // namespace gp
