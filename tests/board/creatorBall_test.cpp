// The grid of a level: geometry, neighbourhoods, rectangles, placing the
// level's bubbles and the landing colliders.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "platform/BoxCollider2D.h"
#include "platform/GameObject.h"
#include "support/GameHarness.h"

namespace gp {
namespace {

using Cells = std::vector<std::pair<int, int>>;

// Keeps the order of the input, so a comparison with a literal list checks the walking order of
// the cells as well as which cells came back.
Cells RowCol(const std::vector<Square*>& v) {
    Cells out;
    for (auto* s : v) out.emplace_back(s->row, s->col);
    return out;
}

// The one gap in row 0, at column 5, is there on purpose: the first test needs an empty top-row
// cell to see the target star appear.
const char* kSmallTop =
    "MODE 0\nSIZE 11/20\nLIMIT 0/20\nCOLOR LIMIT 3\nSTARS 100/200/300\n"
    "1 1 2 2 3 0 3 1 1 2 2\n"
    "1 2 2 3 3 1 1 2 2 3 0\n";

TEST(creatorBall, BuildsTheGridAndPlacesTheLevel) {
    test::GameHarness h(kSmallTop);
    auto& b = h.builder();
    // SIZE asks for 20 rows, yet the grid is built with 121 rows of 11 cells, 1331 in all, so the
    // last row index is 120.
    EXPECT_EQ(b.squares.size(), size_t(121 * 11));
    EXPECT_EQ(b.lastRow, 120);
    // Even rows unshifted, odd rows half a column to the right, rows 0.58 apart.
    Vector3 c00 = h.Cell(0, 0)->gameObject()->position(), c01 = h.Cell(0, 1)->gameObject()->position();
    Vector3 c10 = h.Cell(1, 0)->gameObject()->position();
    EXPECT_NEAR(c01.x - c00.x, 0.67f, 1e-4);
    // The shift is 0.33, not the exact half 0.335; the tolerance of 1e-4 is tight enough to tell
    // the two apart.
    EXPECT_NEAR(c10.x - c00.x, 0.33f, 1e-4);
    EXPECT_NEAR(c00.y - c10.y, 0.58f, 1e-4);
    EXPECT_EQ(h.CodeAt(0, 0), 1);
    EXPECT_EQ(h.CodeAt(0, 2), 2);
    EXPECT_EQ(h.CodeAt(0, 5), 0);
    EXPECT_EQ(h.CodeAt(1, 3), 3);
    // Top goal: every top-row bubble is a goal bubble, the second row's are not,
    // and the empty top-row cell got its target star.
    EXPECT_TRUE(h.BallAt(0, 0)->isTarget);
    EXPECT_FALSE(h.BallAt(1, 0)->isTarget);
    EXPECT_NE(h.scene->Find("-Meshes/TargetStar"), nullptr);
    // Landing colliders: row 0 keeps them, the rest are off.
    EXPECT_TRUE(h.Cell(0, 4)->boxCollider()->enabled());
    EXPECT_FALSE(h.Cell(1, 4)->boxCollider()->enabled());
}

TEST(creatorBall, GetSquareClampsToTheEdge) {
    test::GameHarness h(kSmallTop);
    Square* s = h.builder().GetSquare(-3, 20);
    EXPECT_EQ(s->row, 0);
    EXPECT_EQ(s->col, 10);
    // The row is clamped to the level's own size, not to the grid's: 500 gives 19, the last of the
    // 20 rows in SIZE, although squares run on to row 120.
    s = h.builder().GetSquare(500, -1);
    EXPECT_EQ(s->row, 19);
    EXPECT_EQ(s->col, 0);
}

// The result includes the cell itself. In the rows above and below, an even row touches columns
// col-1 and col, an odd row col and col+1. At the corner (0, 0) outside cells are dropped rather
// than clamped, which leaves three.
TEST(creatorBall, NeighbourhoodsOfTheStaggeredGrid) {
    test::GameHarness h(kSmallTop);
    auto& b = h.builder();
    struct Case {
        int row, col;
        Cells expected;
    } cases[] = {
        {4, 5, {{3, 4}, {3, 5}, {4, 4}, {4, 5}, {4, 6}, {5, 4}, {5, 5}}},
        {5, 5, {{4, 5}, {4, 6}, {5, 4}, {5, 5}, {5, 6}, {6, 5}, {6, 6}}},
        {0, 0, {{0, 0}, {0, 1}, {1, 0}}},
    };
    for (auto& c : cases) EXPECT_EQ(RowCol(b.GetSquaresAround(b.GetSquare(c.row, c.col), 1)), c.expected) << c.row;
    // Radius 2 must give 1 + 6 + 12 = 19 cells. The set catches a cell reached by two routes and
    // listed twice, which the size alone would not show.
    auto two = b.GetSquaresAround(b.GetSquare(8, 5), 2);
    std::set<std::pair<int, int>> distinct;
    for (auto& rc : RowCol(two)) distinct.insert(rc);
    EXPECT_EQ(two.size(), 19u);
    EXPECT_EQ(distinct.size(), 19u);
}

TEST(creatorBall, RectanglesWalkWithRepeatedEdgeCells) {
    test::GameHarness h(kSmallTop);
    auto& b = h.builder();
    const int row = 3, col = 5;
    // Corners are given as x = column, y = row, the reverse of GetSquare. The walk starts at the
    // second corner, here column 15, and ends at the first, column -5.
    auto cells = b.GetSquares({float(col - 10), float(row)}, {float(col + 10), float(row)});
    ASSERT_FALSE(cells.empty());
    // Walking left from column 15: columns 15..10 all give cell (3, 10).
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(cells[size_t(i)]->row, row);
        EXPECT_EQ(cells[size_t(i)]->col, 10) << i;
    }
    // Index 6 is column 15 - 6 = 9, the first step that lies inside the grid without being clamped
    // to 10.
    EXPECT_EQ(cells[6]->col, 9);
    EXPECT_EQ(cells.back()->col, 0) << "the far corner is clamped to column 0";
    // Starting at the second corner, (1, 1), the column changes fastest and the row slowest.
    auto block = RowCol(b.GetSquares({2, 2}, {1, 1}));
    EXPECT_EQ(block, (Cells{{1, 1}, {1, 2}, {2, 1}, {2, 2}}));
}

TEST(creatorBall, RoundLevelsSitSixRowsLowerAroundThePivot) {
    const char* round =
        "MODE 1\nSIZE 11/20\nLIMIT 0/20\nCOLOR LIMIT 2\nSTARS 100/200/300\n"
        "0 0 0 0 1 1 0 0 0 0 0\n"
        "0 0 0 0 2 2 2 0 0 0 0\n"
        "0 0 0 1 1 1 1 0 0 0 0\n"
        "0 0 0 2 2 2 2 0 0 0 0\n"
        "0 0 0 1 1 33 1 1 0 0 0\n";
    test::GameHarness h(round);
    EXPECT_EQ(h.CodeAt(0, 4), 0);
    // File row 0 lands in grid row 6, and file row 4, which holds the 33, in grid row 10.
    EXPECT_EQ(h.CodeAt(6, 4), 1);
    EXPECT_EQ(h.CodeAt(10, 5), 33);
    Ball* centre = h.BallAt(10, 5);
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(centre->gameObject()->tag, "centerball");
    GameObject* grid = h.scene->Find("-Meshes");
    Vector3 pivot = grid->position();
    Vector3 p = centre->gameObject()->position();
    EXPECT_NEAR(p.x, pivot.x, 1e-4);
    EXPECT_NEAR(p.y, pivot.y, 1e-4) << "the field turns about its centre bubble";
    EXPECT_NEAR(pivot.y, board::GridRootY + 3, 1e-4) << "a round field is raised by 3";
    EXPECT_EQ(GameEvent::GameStatus(), GameState::PrePlayBanner);
    EXPECT_TRUE(h.Cell(7, 4)->boxCollider()->enabled()) << "round levels keep every landing collider";
}

TEST(creatorBall, PetLevelsMarkEveryPet) {
    const char* pets =
        "MODE 2\nSIZE 11/20\nLIMIT 0/20\nCOLOR LIMIT 3\nSTARS 100/200/300\n"
        "1 9 1 2 2 3 3 11 1 2 2\n"
        "1 2 2 3 10 1 1 2 2 3 0\n";
    test::GameHarness h(pets);
    // The codes 9, 11 and 10 stand once each in the rows, which makes three targets. The first-row
    // bubbles that would count in MODE 0 add nothing here.
    EXPECT_EQ(LevelData::GetTotalTargetCount(), 3);
    EXPECT_TRUE(h.BallAt(0, 1)->isTarget);
    EXPECT_TRUE(h.BallAt(1, 4)->isTarget);
    EXPECT_FALSE(h.BallAt(0, 0)->isTarget) << "on a pet level only pets count";
    EXPECT_EQ(h.BallAt(0, 1)->prefabList.size(), 1u) << "the pet sits inside its bubble";
}

}  // namespace
}  // namespace gp
