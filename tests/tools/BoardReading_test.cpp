// What the tools read off a model: an aim of the sweep replays exactly as
// its play word, and a round field's goal is as far as the bubbles between
// the outside and the wheel.
#include "tools/BoardReading.h"

#include <gtest/gtest.h>

#include "support/ModelHarness.h"

namespace gp {
namespace {

TEST(BoardReading, EveryAimOfTheSweepRestsWhereItsWordReplays) {
    for (int level : {2, 17, 50}) {
        const LevelModel start = test::MakeModel(test::ShippedLevelText(level), {}, level);
        const std::vector<SweptAim> aims = SweepAims(start, 10, 170, 161);
        ASSERT_GT(aims.size(), 100u) << level;
        for (const SweptAim& a : aims) {
            std::vector<PlayStep> steps;
            std::string error;
            ASSERT_TRUE(ParsePlaySteps(StepWord(a.step), steps, error)) << error;
            LevelModel m = start;
            ShotReport shot;
            ASSERT_TRUE(TakeStep(m, steps[0], &shot, error)) << error;
            EXPECT_EQ(shot.rest, a.line.rest) << "level " << level << ", " << a.step.word;
        }
    }
}

TEST(BoardReading, ARoundFieldsGoalIsTheBubblesBetweenTheOutsideAndTheWheel) {
    const std::string k0 = "0 0 0 0 0 0 0 0 0 0 0";
    struct Case {
        std::vector<std::string> rows;
        int left;
    } cases[] = {
        // Open below the wheel: one shot beside it wins.
        {{k0, k0, k0, "0 0 0 0 8 8 0 0 0 0 0", "0 0 0 0 8 33 8 0 0 0 0"}, 1},
        // Stones all round but one cell, which a bubble fills.
        {{k0, k0, k0, "0 0 0 0 8 8 0 0 0 0 0", "0 0 0 0 8 33 8 0 0 0 0", "0 0 0 0 8 3 0 0 0 0 0"}, 2},
    };
    for (const Case& c : cases) {
        const LevelModel m = test::MakeModel(test::LevelText(c.rows, 10, 1));
        ASSERT_TRUE(FindWheel(m).Valid());
        EXPECT_EQ(GoalLeft(m), c.left) << c.rows.back();
    }
}

}  // namespace
}  // namespace gp
