// The grid follows its lowest bubble: down while rows are still above the
// screen, only up once the top border has come into view.
#include <gtest/gtest.h>

#include <vector>

#include "platform/GameObject.h"
#include "support/GameHarness.h"

namespace gp {
namespace {

// One bubble at column 5 of the given row; the level is tall enough for it.
std::string OneBubble(int row) {
    std::string t = "MODE 0\nSIZE 11/40\nLIMIT 0/20\nCOLOR LIMIT 2\nSTARS 10/20/30\n";
    for (int r = 0; r <= row; ++r) t += r == row ? "0 0 0 0 0 1 0 0 0 0 0\n" : "0 0 0 0 0 0 0 0 0 0 0\n";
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

TEST_F(ScrollTest, AnEmptyBoardDoesNotMoveAndTheOpeningEndsInTheBanner) {
    test::GameHarness h("MODE 0\nSIZE 11/20\nLIMIT 0/20\nCOLOR LIMIT 2\nSTARS 10/20/30\n0 0 0 0 0 0 0 0 0 0 0\n");
    GameObject* grid = h.scene->Find("-Meshes");
    float y = grid->position().y;
    std::vector<GameState> seen;
    int id = GameEvent::OnStatus.Add([&](GameState st) { seen.push_back(st); });
    h.Frames(10);
    GameEvent::OnStatus.Remove(id);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), GameState::PrePlayBanner) << "the opening move ended at once, into the banner";
    h.builder().MoveLevelDown();
    h.Frames(60);
    EXPECT_EQ(grid->position().y, y);
}

}  // namespace
}  // namespace gp
