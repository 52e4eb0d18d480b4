// The grid follows its lowest bubble: down while rows are still above the
// screen, only up once the top border has come into view.
#include <gtest/gtest.h>

#include <vector>

#include "platform/GameObject.h"
#include "support/GameHarness.h"

namespace gp {
namespace {

// One bubble at column 5 of the given row, the lowest of the level, and
// one at the top left for the goal; the level is tall enough for both.
std::string OneBubble(int row) {
    std::string t = "MODE 0\nSIZE 11/40\nLIMIT 0/20\nCOLOR LIMIT 2\nSTARS 10/20/30\n2 0 0 0 0 0 0 0 0 0 0\n";
    for (int r = 1; r <= row; ++r) t += r == row ? "0 0 0 0 0 1 0 0 0 0 0\n" : "0 0 0 0 0 0 0 0 0 0 0\n";
    return t;
}

class ScrollTest : public ::testing::Test {
protected:
    // Puts the grid so that the top border sits at `top`, with the lowest
    // bubble at `lowest`, then runs one move to its end.
    struct Outcome {
        float moved;
        size_t rowsAdded;
    };
    Outcome Move(test::GameHarness& h, float top, float lowest, Ball* low) {
        GameObject* grid = h.scene->Find("-Meshes");
        GameObject* border = h.scene->Find("TopBorder");
        // Place the grid for the top border, then the bubble within it.
        grid->SetPosition(grid->position() + Vector3{0, top - border->position().y, 0});
        Vector3 lp = low->gameObject()->position();
        low->gameObject()->SetPosition({lp.x, lowest, lp.z});
        const float before = grid->position().y;
        const size_t cells = h.builder().squares.size();
        h.builder().MoveLevelDown();
        h.Frames(90);
        return {grid->position().y - before, (h.builder().squares.size() - cells) / 11};
    }
};

TEST_F(ScrollTest, CasesOfTheWorkingHeight) {
    struct Case {
        float top, lowest;
        float expectMoved;  // NAN: only the sign is checked
        size_t rows;
        const char* what;
    } cases[] = {
        {9.0f, 3.0f, -1.5f, 0, "rows above the screen: down to 1.5"},
        {4.0f, 0.4f, 1.1f, 1, "top border in view, a low bubble: up to 1.5 with one more row"},
        {4.0f, 1.2f, 0.0f, 0, "between 1 and 1.5 with the top border in view: nothing moves"},
    };
    for (const auto& c : cases) {
        test::GameHarness h(OneBubble(12));
        h.Frames(60);
        Ball* low = h.BallAt(12, 5);
        ASSERT_NE(low, nullptr);
        Outcome o = Move(h, c.top, c.lowest, low);
        EXPECT_NEAR(o.moved, c.expectMoved, 0.02f) << c.what;
        EXPECT_EQ(o.rowsAdded, c.rows) << c.what;
    }
}

TEST_F(ScrollTest, AMoveDownStopsOnceTheTopBorderIsAtSix) {
    test::GameHarness h(OneBubble(12));
    h.Frames(60);
    Outcome o = Move(h, 7.0f, 3.0f, h.BallAt(12, 5));
    EXPECT_LT(o.moved, -0.9f);
    EXPECT_GT(o.moved, -1.5f) << "cut short of the full 1.5";
    EXPECT_LE(h.scene->Find("TopBorder")->position().y, 6.0f);
    EXPECT_GT(h.scene->Find("TopBorder")->position().y, 5.6f);
}

TEST_F(ScrollTest, AnEmptiedBoardDoesNotMove) {
    test::GameHarness h(OneBubble(1));
    h.Frames(120);
    for (GameObject* ball : h.scene->FindGameObjectsWithTag("Ball")) h.scene->Destroy(ball);
    h.Frames(1);
    ASSERT_TRUE(h.scene->FindGameObjectsWithTag("Ball").empty());
    GameObject* grid = h.scene->Find("-Meshes");
    float y = grid->position().y;
    h.builder().MoveLevelDown();
    h.Frames(60);
    EXPECT_EQ(grid->position().y, y);
}

}  // namespace
}  // namespace gp
