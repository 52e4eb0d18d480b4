// The solver on the level model: it finds wins the greedy autoplayer
// misses, the win it reports is the one the model plays, its answer does
// not depend on how many threads searched, a budget of states ends it
// where the budget says, the clock's safety stop says so, and it stops
// when asked.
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

// What a search answered, all of it but the seconds it took: the JSON
// line (stars, score, shots, aims, states tried, what stopped it) and the
// model's hash once its steps are played from the start.
std::string Answer(const SolveOptions& o) {
    SolveResult r = Solve(o, test::ShippedItems());
    EXPECT_TRUE(r.error.empty()) << r.error;
    r.seconds = 0;
    ModelSetup setup;
    setup.seed = o.seed;
    const ReplayResult played =
        Replay(test::ReadRecord(test::ShippedLevelText(o.level), o.level), test::ShippedItems(), setup, r.steps);
    return r.ToJson() + " depth " + std::to_string(r.depth) + " hash " +
           (played.hashes.empty() ? std::string("none") : std::to_string(played.hashes.back()));
}

struct ThreadsCase {
    int level;
    uint64_t seed;
    int64_t nodes;  // the budget of states
    const char* what;
};

// Shipped levels of some depth, searched wide enough that threads finish
// their moves out of order: a level of pets on a seed no certificate uses,
// a round field, and a budget of states that ends the search part way
// through a shot's moves.
const ThreadsCase kThreadsCases[] = {
    {37, 37, 400000, "level 37"},
    {160, 1160, 400000, "pets, another seed"},
    {217, 217, 400000, "a round field"},
    {160, 160, 1000, "a budget of 1000 states"},
};

TEST(Solver, TheAnswerIsTheSameOnOneThreadOrMany) {
    for (const ThreadsCase& c : kThreadsCases) {
        SolveOptions o;
        o.level = c.level;
        o.seed = c.seed;
        o.beam = 6;
        o.nodeBudget = c.nodes;
        o.budgetSeconds = 3600;
        std::string first;
        for (int workers : {1, 2, 7}) {
            o.workers = workers;
            const std::string answer = Answer(o);
            EXPECT_EQ(answer.find("\"stopped\": \"time\""), std::string::npos) << c.what << ": " << answer;
            if (first.empty()) first = answer;
            EXPECT_EQ(answer, first) << c.what << ", " << workers << " workers";
        }
    }
}

TEST(Solver, TheBudgetOfStatesEndsTheSearchAtExactlyThatManyAndSaysSo) {
    SolveOptions o;
    o.level = 160;
    o.seed = 160;
    o.budgetSeconds = 3600;
    o.workers = 2;
    o.nodeBudget = 1000;
    const SolveResult cut = Solve(o, test::ShippedItems());
    EXPECT_EQ(cut.statesTried, 1000);
    EXPECT_TRUE(cut.outOfNodes);
    EXPECT_FALSE(cut.timedOut);
    EXPECT_NE(cut.ToJson().find("\"nodes\": 1000, "), std::string::npos) << cut.ToJson();
    EXPECT_NE(cut.ToJson().find("\"stopped\": \"nodes\""), std::string::npos) << cut.ToJson();
    EXPECT_FALSE(cut.steps.empty()) << "the best line so far is the answer";
    // With room to spare, the search ends on its own, and the budget does not say it stopped it.
    o.nodeBudget = 400000;
    const SolveResult whole = Solve(o, test::ShippedItems());
    EXPECT_FALSE(whole.outOfNodes);
    EXPECT_LT(whole.statesTried, o.nodeBudget);
    EXPECT_GT(whole.depth, cut.depth);
    EXPECT_EQ(whole.ToJson().find("\"stopped\""), std::string::npos) << whole.ToJson();
}

TEST(Solver, TheClockOnlyStopsTheSearchAsASafetyStopThatSaysSo) {
    SolveOptions o = TightOptions();
    o.budgetSeconds = 0;  // spent as soon as the first shot deep is searched
    const SolveResult r = Solve(o, test::ShippedItems());
    EXPECT_TRUE(r.timedOut);
    EXPECT_FALSE(r.outOfNodes);
    EXPECT_EQ(r.depth, 1);
    EXPECT_NE(r.ToJson().find("\"stopped\": \"time\""), std::string::npos) << r.ToJson();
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
