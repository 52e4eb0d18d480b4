// Where the aiming line says a shot comes to rest is where it comes to
// rest: every whole degree of aim over shipped boards of every kind.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Random.h"
#include "support/ModelHarness.h"

namespace gp {
namespace {

TEST(AimSweep, TheCellTheLineNamesIsTheCellTheShotRestsIn) {
    int shots = 0, landed = 0, swallowed = 0, burst = 0;
    for (int level : {1, 7, 23, 37, 50, 90, 97, 140, 201, 262}) {
        const LevelModel start = test::MakeModel(test::ShippedLevelText(level), {}, level);
        for (int deg = 10; deg <= 170; ++deg) {
            LevelModel m = start;
            const float a = float(deg) * kDeg2Rad;
            // A point on the aim at mid-field height, where a release aims.
            const Vector2 dir{std::cos(a), std::sin(a)};
            const Vector2 aim = geometry::kCatapult + dir * ((1.f - geometry::kCatapult.y) / dir.y);
            ASSERT_TRUE(m.CanRelease(aim)) << deg;
            const AimPreview line = m.Preview(aim);
            ASSERT_TRUE(line.valid && line.exact);
            std::vector<ModelEvent> events;
            m.Step(ModelInput::Release(aim), events);
            m.Settle(&events);
            ++shots;
            bool rested = false;
            for (const ModelEvent& e : events) {
                if (e.kind == ModelEvent::Kind::ShotLanded) {
                    EXPECT_EQ(e.cell, line.rest) << "level " << level << ", " << deg << " degrees";
                    rested = true;
                    ++landed;
                }
                if (e.kind == ModelEvent::Kind::ShotSwallowed) {
                    EXPECT_TRUE(line.swallowed) << "level " << level << ", " << deg << " degrees";
                    ++swallowed;
                }
                if (e.kind == ModelEvent::Kind::ShotMissed) {
                    EXPECT_FALSE(line.rest.Valid()) << "level " << level << ", " << deg << " degrees";
                    ++burst;
                }
            }
            if (!rested) {
                EXPECT_FALSE(line.rest.Valid() && !line.swallowed) << level << " " << deg;
            }
        }
    }
    EXPECT_EQ(shots, 1610);
    EXPECT_EQ(shots, landed + swallowed + burst);
}

// Which cells hang from the top row (or, on a round field, from the wheel)
// through occupied neighbours, on `board` with `extra` cells counted as
// occupied too.
std::vector<bool> Held(const LevelModel& m, const std::vector<CellRef>& extra = {}) {
    using geometry::kCells;
    std::vector<bool> filled(kCells, false), held(kCells, false);
    for (int i = 0; i < kCells; ++i) filled[size_t(i)] = m.board().cells()[size_t(i)].kind != 0;
    for (CellRef c : extra) filled[size_t(c.Index())] = true;
    std::vector<int> stack;
    for (int i = 0; i < kCells; ++i) {
        if (!filled[size_t(i)]) continue;
        const CellRef c = CellRef::FromIndex(i);
        const int kind = m.board().At(c).kind;
        const bool anchor = m.goal() == TargetType::Round ? kind != 0 && m.Kind(kind).itemType == ItemTypes::Rotation
                                                           : c.row == 0;
        if (anchor) {
            held[size_t(i)] = true;
            stack.push_back(i);
        }
    }
    std::array<CellRef, 6> around;
    while (!stack.empty()) {
        const int n = Board::Neighbours(CellRef::FromIndex(stack.back()), around);
        stack.pop_back();
        for (int k = 0; k < n; ++k) {
            const int j = around[size_t(k)].Index();
            if (held[size_t(j)] || !filled[size_t(j)]) continue;
            held[size_t(j)] = true;
            stack.push_back(j);
        }
    }
    return held;
}

// Random aims over every shipped level, to each level's end, now and then
// with a lamp's power-up in the catapult: once a shot has settled nothing
// is left in the air, whatever kind it is or whatever set it loose, and
// nothing that fell had a hold left (put back, it would hang again).
TEST(AimSweep, AfterEveryShotNothingFloatsAndNothingHeldFalls) {
    int shots = 0, fell = 0;
    for (int level = 1; level <= 300; ++level) {
        ModelSetup setup{.seed = uint64_t(level) * 31u, .waterStock = 5, .growStock = 5, .tripleStock = 5};
        LevelModel m = test::MakeModel(test::ShippedLevelText(level), setup, level);
        Random aims{uint64_t(level)};
        for (int shot = 0; shot < 60 && m.state() == PlayState::Aiming; ++shot) {
            if (aims.Range(0, 4) == 0) {
                const ItemColor lamps[] = {ItemColor::RED, ItemColor::BLUE, ItemColor::GREEN, ItemColor::YELLOW};
                std::vector<ModelEvent> ignored;
                m.Step(ModelInput::Lamp(lamps[aims.Range(0, 4)]), ignored);
            }
            const float a = aims.Range(12.f, 168.f) * kDeg2Rad;
            const Vector2 aim = geometry::kCatapult + Vector2{std::cos(a), std::sin(a)} * 6.f;
            if (!m.CanRelease(aim)) continue;
            std::vector<ModelEvent> events;
            m.Step(ModelInput::Release(aim), events);
            m.Settle(&events);
            ++shots;
            if (m.state() == PlayState::Won) break;  // the won field is let go whole
            const std::vector<bool> held = Held(m);
            for (int i = 0; i < geometry::kCells; ++i) {
                ASSERT_TRUE(m.board().cells()[size_t(i)].kind == 0 || held[size_t(i)])
                    << "level " << level << " shot " << shot << ": (" << i / geometry::kColumns << ", "
                    << i % geometry::kColumns << ") is left in the air";
            }
            std::vector<CellRef> dropped;
            for (const ModelEvent& e : events)
                if (e.kind == ModelEvent::Kind::Fell) dropped.push_back(e.cell);
            fell += int(dropped.size());
            const std::vector<bool> back = Held(m, dropped);
            for (CellRef c : dropped)
                ASSERT_FALSE(back[size_t(c.Index())])
                    << "level " << level << " shot " << shot << ": (" << c.row << ", " << c.col << ") fell while held";
        }
    }
    EXPECT_GT(shots, 3000);
    EXPECT_GT(fell, 500);
}

}  // namespace
}  // namespace gp
