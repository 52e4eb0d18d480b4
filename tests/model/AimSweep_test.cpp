// Where the aiming line says a shot comes to rest is where it comes to
// rest: every whole degree of aim over shipped boards of every kind.
#include <gtest/gtest.h>

#include <cmath>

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

}  // namespace
}  // namespace gp
