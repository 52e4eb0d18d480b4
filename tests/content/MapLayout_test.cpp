// The map laid out from the level count alone: levels at equal steps up a
// winding road inside the view's width, a waypoint between every two, the
// regions every ten levels, rivers clear of the levels, and a scene with
// exactly one level object per level whatever their number.
#include "platform/Context.h"
#include "content/MapLayout.h"

#include <gtest/gtest.h>

#include "platform/SpriteRenderer.h"
#include "progress/Path.h"
#include "rules/GameEvent.h"
#include "support/MapHarness.h"

namespace gp {
namespace {

using content::MapLayout;
using content::MapRegion;

// The counts include a single level, where the road has one waypoint and no step to measure.
TEST(MapLayout, LevelsClimbAWindingRoadAtEqualStepsForAnyCount) {
    for (int n : {1, 2, 12, 37, 300}) {
        SCOPED_TRACE(n);
        const MapLayout m = MapLayout::Make(n);
        // Twelve levels give 23 waypoints: 12 under levels and 11 between them. The sizes are
        // asserted because the loop indexes by them.
        ASSERT_EQ(m.waypoints.size(), size_t(2 * n - 1));
        ASSERT_EQ(m.levelWaypoint.size(), size_t(n));
        // Both start at the middle of the map, so x = 0 always counts as part of the swing.
        float leftmost = 0, rightmost = 0;
        for (int i = 1; i <= n; ++i) {
            const Vector2 p = m.Level(i);
            // Levels count from 1 and waypoints from 0, so level 3 stands on waypoint 4.
            EXPECT_EQ(m.levelWaypoint[size_t(i - 1)], 2 * (i - 1));
            EXPECT_LT(std::abs(p.x), MapLayout::kHalfWidth - 0.7f) << "level " << i << " fits the view with its stars";
            EXPECT_GT(p.y, m.bottom + 2) << "the view can reach it";
            EXPECT_LT(p.y, m.top - 2);
            leftmost = std::min(leftmost, p.x);
            rightmost = std::max(rightmost, p.x);
            if (i > 1) {
                EXPECT_GT(p.y, m.Level(i - 1).y) << "the road climbs";
                // This is the straight line between two levels, which a bend makes shorter than
                // the way along the road, so a range is checked instead of one length.
                const float step = Vector2::Distance(p, m.Level(i - 1));
                EXPECT_GT(step, 1.6f) << "levels never crowd";
                EXPECT_LE(step, MapLayout::kLevelSpacing + 1e-3f);
            }
        }
        // A shorter road may end before it has swung to both sides.
        if (n >= 12) {
            EXPECT_GT(rightmost - leftmost, 3.5f) << "it winds from side to side";
        }
        EXPECT_GT(m.roadTop, m.Level(n).y) << "the road goes on to the sign of the levels to come";
    }
}

TEST(MapLayout, RegionsChangeEveryTenLevelsAndRiversStayClearOfLevels) {
    const MapLayout m = MapLayout::Make(300);
    const MapRegion order[] = {MapRegion::Meadow, MapRegion::SugarHills, MapRegion::River, MapRegion::NightForest};
    for (int level = 1; level <= 300; ++level) {
        // Level 10 gives 0 and level 11 gives 1; level 41 gives 4, which wraps round to the
        // meadow.
        EXPECT_EQ(MapLayout::RegionOf(level), order[((level - 1) / 10) % 4]) << level;
        // The region found by height must agree with the one found by number.
        EXPECT_EQ(m.RegionAt(m.Level(level).y), MapLayout::RegionOf(level)) << level;
    }
    const auto rivers = m.RiverCrossings();
    // 300 levels make 30 groups of ten, and every fourth from the third on has a river: 3, 7, 11
    // and so on to 27.
    EXPECT_EQ(rivers.size(), 7u) << "one river in each river region (21-30, 61-70, ... 261-270)";
    for (Vector2 c : rivers) {
        EXPECT_EQ(m.RegionAt(c.y), MapRegion::River);
        EXPECT_LT(m.DistanceToRoad(c), 0.01f) << "it crosses the road";
        for (int level = 1; level <= 300; ++level) {
            const Vector2 l = m.Level(level);
            // The river's height is taken at the level's own x, so the gap is right even where the
            // river is not flat.
            EXPECT_GT(std::abs(l.y - MapLayout::RiverY(c, l.x)), 0.75f) << "level " << level;
        }
    }
}

// Builds the whole scene for two counts and holds it to the numbering the layout uses.
TEST(MapLayout, TheMapGrowsWithTheLevelSet) {
    for (int n : {3, 37}) {
        test::MapHarness h(n, [](Context& game) { keys::StarsCount(1).Set(game.prefs(), 3); });
        SCOPED_TRACE(n);
        auto levels = h.map().GetMapLevels();
        ASSERT_EQ(levels.size(), size_t(n));
        EXPECT_EQ(GameEvent::In(*h.scene)->mapLevelCount(), n) << "the return to the map counts the map's levels";
        Path* path = h.scene->FindObjectOfType<Path>();
        ASSERT_NE(path, nullptr);
        EXPECT_TRUE(path->IsCurved);
        for (int i = 1; i <= n; ++i) {
            EXPECT_EQ(levels[size_t(i - 1)]->Number, i);
            // The same rule as the layout's level waypoints, here checked on the scene's own path
            // object.
            EXPECT_EQ(path->IndexOf(levels[size_t(i - 1)]->PathPivot.get()), 2 * (i - 1)) << "its pivot is on the path";
        }
        // Nothing of the scenery stands on the road.
        const MapLayout m = MapLayout::Make(n);
        // The layout is made again from the count alone, so it matches the scene's road only while
        // equal counts give equal layouts.
        for (auto& o : h.scene->objects())
            if (o->name == "Deco") {
                // Measures from the object's position, not from the edge of its picture.
                EXPECT_GT(m.DistanceToRoad(o->position().xy()), 0.5f) << o->position().y;
            }
    }
}

}  // namespace
}  // namespace gp
