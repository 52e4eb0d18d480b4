// The first levels can be won, with at least one star, by a player who
// reads the board: the autoplayer proves it on every build. (Every shipped
// level has a win certificate, replayed by the certify tests of ctest; the
// later levels are tuned on the solver's wins and are too tight for the
// greedy autoplayer, as they are meant to be for a player who does not plan.)
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <vector>

#include "core/GameStateStore.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/UIRect.h"
#include "support/GameHarness.h"
#include "support/ModelHarness.h"
#include "model/LevelModel.h"
#include "tools/Autoplayer.h"

namespace gp {
namespace {

// The forgiving first levels, up to the first harder one, which teach the
// board and bring in each special bubble (the level maker gives levels to
// 40 a limit the greedy autoplayer wins with).
constexpr int kAutoplayedLevels = 19;

int ShippedLevelCount() {
    int n = 0;
    while (std::filesystem::exists(Resources::AssetsDir() + "/Levels/" + std::to_string(n + 1) + ".txt")) ++n;
    return n;
}

class ShippedLevel : public ::testing::TestWithParam<int> {};

TEST_P(ShippedLevel, IsWonByTheAutoplayerWithAStar) {
    std::string error;
    AutoplayResult r = Autoplay(GetParam(), std::nullopt, test::ShippedItems(), 1, error);
    ASSERT_TRUE(error.empty()) << error;
    EXPECT_TRUE(r.won) << r.ToJson();
    EXPECT_GE(r.stars, 1) << r.ToJson();
    EXPECT_EQ(r.state, PlayState::Won);
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevel, ::testing::Range(1, kAutoplayedLevels + 1));

// The bands of 25 levels the tests below look at.
constexpr int kBand = 25, kBands = 12;

TEST(ShippedLevels, AreNumberedWithoutGaps) {
    const int n = ShippedLevelCount();
    EXPECT_GE(n, 300);
    EXPECT_LE(n, kBand * kBands) << "more levels than the bands of the tests below cover";
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(Resources::AssetsDir() + "/Levels"))
        files += e.path().extension() == ".txt";
    EXPECT_EQ(files, n) << "a level file numbered past a gap";
}

}  // namespace
}  // namespace gp

namespace gp {
namespace {

// A shipped level opened and scrolled into place, ready for play.
struct OpenedLevel {
    explicit OpenedLevel(int level) : h("", level) {
        for (int i = 0; i < 600 && GameStateStore::Of(h.game).Get() != GameState::Playing; ++i) h.Frames(1);
    }
    test::GameHarness h;
};

// What the level's goal asks for: the top row's bubbles, the pets, the
// round field's wheel.
bool IsGoal(const LevelModel& m, CellRef c) {
    const Bubble& b = m.board().At(c);
    if (b.kind == 0) return false;
    switch (m.goal()) {
        case TargetType::Top: return b.topRowGoal != 0;
        case TargetType::RescuePets: return m.Kind(b.kind).itemType == ItemTypes::Cub;
        case TargetType::Round: return m.Kind(b.kind).itemType == ItemTypes::Rotation;
    }
    return false;
}

// The shipped levels in bands of 25, a test each, so that ctest looks at
// the bands side by side.
class ShippedBand : public ::testing::TestWithParam<int> {
protected:
    std::vector<int> Levels() const {
        std::vector<int> out;
        const int last = std::min(ShippedLevelCount(), (GetParam() + 1) * kBand);
        for (int n = GetParam() * kBand + 1; n <= last; ++n) out.push_back(n);
        return out;
    }
};
INSTANTIATE_TEST_SUITE_P(Levels, ShippedBand, ::testing::Range(0, kBands));

// At the start of every shipped level what the goal asks for is in view,
// below the top bar, where a player can see and aim at it.
TEST_P(ShippedBand, TheGoalIsInViewAtTheStart) {
    for (int level : Levels()) {
        OpenedLevel l(level);
        const Vector2 screen = Input::screenSize();
        Camera* cam = Camera::MainOf(l.h.scene.get());
        GameObject* bar = l.h.scene->Find("Canvas/TopBar");
        const float barBottom =
            Canvas::ReferenceToScreen({0, bar->localPosition().y - bar->GetComponent<UIRect>()->size.y / 2}, screen).y;
        const float radius = 0.33f * cam->PixelsPerUnit(screen);
        const LevelModel& m = l.h.model();
        int goals = 0;
        for (int i = 0; i < geometry::kCells; ++i) {
            const CellRef c = CellRef::FromIndex(i);
            if (!IsGoal(m, c)) continue;
            ++goals;
            Vector2 p = cam->WorldToScreenPoint(l.h.board().CellPosition(c), screen);
            EXPECT_GE(p.y - radius, barBottom - 1) << "level " << level << ": a goal bubble under the top bar";
            EXPECT_GE(p.x - radius, -1) << "level " << level;
            EXPECT_LE(p.x + radius, screen.x + 1) << "level " << level;
        }
        EXPECT_GT(goals, 0) << "level " << level;
    }
}

// No shipped level falls to one pop: for every group a single shot could
// pop, what is left after it and after whatever it cuts off still holds
// part of the goal.
TEST_P(ShippedBand, NoSingleGroupClearsTheGoal) {
    for (int level : Levels()) {
        const LevelModel m = test::MakeModel(test::ShippedLevelText(level), {}, level);
        if (m.goal() == TargetType::Round) continue;  // won only by a shot reaching the wheel
        const Board& board = m.board();
        auto matchable = [&](CellRef c) {
            const ItemKind& k = m.Kind(board.At(c).kind);
            return board.At(c).kind != 0 && (k.itemType == ItemTypes::Simple || k.itemType == ItemTypes::Cub) &&
                   IsPlainColor(k.color);
        };
        // Adds to `into` every cell reached from `stack` through cells `pass` lets in.
        auto flood = [](std::set<int>& into, std::vector<CellRef> stack, auto pass) {
            std::array<CellRef, 6> around;
            while (!stack.empty()) {
                const CellRef c = stack.back();
                stack.pop_back();
                const int n = Board::Neighbours(c, around);
                for (int k = 0; k < n; ++k) {
                    const CellRef x = around[size_t(k)];
                    if (into.count(x.Index()) || !pass(x)) continue;
                    into.insert(x.Index());
                    stack.push_back(x);
                }
            }
        };
        for (int i = 0; i < geometry::kCells; ++i) {
            const CellRef start = CellRef::FromIndex(i);
            if (!matchable(start)) continue;
            const ItemColor colour = m.Kind(board.At(start).kind).color;
            // The bubble's one-coloured group.
            std::set<int> gone{i};
            flood(gone, {start}, [&](CellRef x) { return matchable(x) && m.Kind(board.At(x).kind).color == colour; });
            if (gone.size() < 2) continue;  // a shot beside a lone bubble pops nothing
            // Whatever still hangs from the top row after the pop.
            std::set<int> held;
            std::vector<CellRef> top;
            for (int col = 0; col < geometry::kColumns; ++col)
                if (board.Occupied({0, col}) && !gone.count(col)) {
                    held.insert(col);
                    top.push_back({0, col});
                }
            flood(held, top, [&](CellRef x) { return board.Occupied(x) && !gone.count(x.Index()); });
            int goalLeft = 0;
            for (int j : held) goalLeft += IsGoal(m, CellRef::FromIndex(j));
            EXPECT_GT(goalLeft, 0) << "level " << level << ": one pop of " << gone.size() << " around row " << start.row
                                   << " clears the goal";
        }
    }
}

}  // namespace
}  // namespace gp
