// The solver on the level model: it finds wins the greedy autoplayer
// misses, the win it reports is the one the model plays, its answer does
// not depend on how many threads searched, and it stops when asked.
#include "tools/Solver.h"

#include <gtest/gtest.h>

#include "support/ModelHarness.h"
#include "tools/Autoplayer.h"
#include "tools/Replay.h"

namespace gp {
namespace {

// Two rows of three colours and seven shots: the greedy player pops the
// biggest group in reach and runs out of shots; a planned order wins (the
// top row's lone greens fall only to a green shot in the gap the reds
// leave).
const char* kTight =
    "MODE 0\nSIZE 11/19\nLIMIT 0/7\nCOLOR LIMIT 3\nSTARS 20/40/60\nPOWERUPS 0/0/0/0\nGAMEMODETYPE 0\n"
    "3 3 3 1 2 2 3 3 2 3 2\n"
    "2 2 1 2 3 3 2 3 3 1 0\n";
constexpr int kLevel = 998;
constexpr uint64_t kSeed = 8;

SolveOptions TightOptions() {
    SolveOptions o;
    o.level = kLevel;
    o.levelText = kTight;
    o.seed = kSeed;
    o.beam = 4;
    o.budgetSeconds = 600;
    o.workers = 2;
    return o;
}

TEST(Solver, WinsALevelTheGreedyAutoplayerLosesAndTheWinIsTheModelsOwn) {
    std::string error;
    const AutoplayResult greedy = Autoplay(kLevel, std::string(kTight), test::ShippedItems(), kSeed, error);
    ASSERT_TRUE(error.empty()) << error;
    EXPECT_FALSE(greedy.won) << greedy.ToJson();
    const SolveResult r = Solve(TightOptions(), test::ShippedItems());
    ASSERT_TRUE(r.error.empty()) << r.error;
    ASSERT_TRUE(r.won) << r.ToJson();
    EXPECT_LE(r.shots, 7);
    EXPECT_GE(r.stars, 1);
    // Played again from the start, the reported steps win as reported.
    ModelSetup setup;
    setup.seed = kSeed;
    const ReplayResult again = Replay(test::ReadRecord(kTight, kLevel), test::ShippedItems(), setup, r.steps);
    EXPECT_TRUE(again.won);
    EXPECT_EQ(again.score, r.score);
    EXPECT_EQ(again.stars, r.stars);
    EXPECT_EQ(again.shots, r.shots);
}

TEST(Solver, TheAnswerIsTheSameOnOneThreadOrMany) {
    // A shipped level of some depth, searched wide enough that threads
    // finish their moves out of order.
    SolveOptions o;
    o.level = 37;
    o.seed = 37;
    o.beam = 6;
    o.budgetSeconds = 600;
    std::string first;
    for (int workers : {1, 3, 8}) {
        o.workers = workers;
        SolveResult r = Solve(o, test::ShippedItems());
        ASSERT_TRUE(r.error.empty()) << r.error;
        r.seconds = 0;
        const std::string answer = r.ToJson() + " " + std::to_string(r.statesTried);
        if (first.empty()) first = answer;
        EXPECT_EQ(answer, first) << workers << " workers";
    }
}

TEST(Solver, StopsWhenAskedAndSaysSo) {
    SolveOptions o = TightOptions();
    int depths = 0;
    SolveControl control;
    control.progress = [&depths](const SolveProgressReport& p) { depths = p.depth; };
    control.cancelled = [&depths] { return depths >= 1; };
    const SolveResult r = Solve(o, test::ShippedItems(), control);
    EXPECT_TRUE(r.cancelled);
    EXPECT_EQ(r.depth, 1) << "no deeper than when it was asked to stop";
}

TEST(Solver, SaysSoWhenTheLevelCannotStart) {
    SolveOptions o;
    o.level = kLevel;
    o.levelText = "MODE 0\nSIZE 11/19\nLIMIT 0/5\n1 1 x\n";
    o.workers = 1;
    const SolveResult r = Solve(o, test::ShippedItems());
    EXPECT_FALSE(r.won);
    EXPECT_NE(r.error.find("the level did not start: level 998:4: "), std::string::npos) << r.error;
}

}  // namespace
}  // namespace gp
