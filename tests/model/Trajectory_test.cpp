// The one path of a shot: walls mirror it exactly, it ends where its circle
// first touches a bubble's, and it slips through the gap a missing bubble
// leaves.
#include "model/Trajectory.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/Geometry.h"

namespace gp {
namespace {

using namespace geometry;

PathSetup Field(Vector2 direction) {
    PathSetup s;
    s.from = kCatapult;
    s.direction = direction;
    s.leftX = kWallLeftX;
    s.rightX = kWallRightX;
    s.hasTop = true;
    s.topY = 5.5f;
    s.contact = kContactDistance;
    s.maxLength = 400;
    return s;
}

Vector2 AtDegrees(float deg) { return {std::cos(deg * kDeg2Rad), std::sin(deg * kDeg2Rad)}; }

TEST(Trajectory, MirroredAimsGiveMirroredPathsOnBothWalls) {
    const float middle = (kWallLeftX + kWallRightX) / 2;
    ASSERT_NEAR(middle, kCatapult.x, 1e-6f);
    for (float deg : {20.f, 31.f, 40.f, 52.5f, 67.f, 84.f}) {
        const ShotPath right = TracePath(Field(AtDegrees(deg)), {});
        const ShotPath left = TracePath(Field(AtDegrees(180 - deg)), {});
        ASSERT_EQ(right.points.size(), left.points.size()) << deg;
        ASSERT_GE(right.Bounces(), deg < 60 ? 1 : 0);
        for (size_t i = 0; i < right.points.size(); ++i) {
            EXPECT_NEAR(right.points[i].x - middle, middle - left.points[i].x, 1e-4f) << deg << " point " << i;
            EXPECT_NEAR(right.points[i].y, left.points[i].y, 1e-4f) << deg << " point " << i;
        }
        // Each leg leaves a wall at the angle it came in: the mirror.
        for (size_t i = 1; i + 1 < right.points.size(); ++i) {
            const Vector2 in = right.points[i] - right.points[i - 1], out = right.points[i + 1] - right.points[i];
            EXPECT_NEAR(std::atan2(in.y, std::fabs(in.x)), std::atan2(out.y, std::fabs(out.x)), 1e-5f) << deg;
        }
        EXPECT_EQ(right.end, PathEnd::Top);
    }
}

TEST(Trajectory, TheShotTurnsWhereItsBubbleTouchesTheWallAndNeverSinksIn) {
    for (float deg = 15; deg < 165; deg += 7.5f) {
        const ShotPath p = TracePath(Field(AtDegrees(deg)), {});
        for (const Vector2& q : p.points) {
            EXPECT_GE(q.x, kWallInnerLeft + kBubbleRadius - 1e-5f) << deg;
            EXPECT_LE(q.x, kWallInnerRight - kBubbleRadius + 1e-5f) << deg;
        }
    }
}

TEST(Trajectory, ItEndsWhereItFirstTouchesABubble) {
    // Two bubbles on the way: the nearer one is touched, at exactly the
    // contact distance from its centre.
    const PathCircle near{{kCatapult.x + 0.2f, 0.f}, 1}, far{{kCatapult.x, 2.f}, 2};
    const PathCircle circles[] = {far, near};
    const ShotPath p = TracePath(Field({0, 1}), circles);
    ASSERT_EQ(p.end, PathEnd::Bubble);
    EXPECT_EQ(p.touched, 1);
    EXPECT_NEAR(Vector2::Distance(p.End(), near.centre), kContactDistance, 1e-4f);
    EXPECT_NEAR(p.length, p.End().y - kCatapult.y, 1e-4f);
}

TEST(Trajectory, AShotSlipsThroughTheGapOfAMissingBubbleButNotBetweenNeighbours) {
    // Straight up between two bubbles: a cell apart they let it through,
    // side by side they stop it.
    for (float gap : {2 * kColumnSpacing, kColumnSpacing}) {
        const PathCircle circles[] = {{{kCatapult.x - gap / 2, 1.f}, 1}, {{kCatapult.x + gap / 2, 1.f}, 2}};
        const ShotPath p = TracePath(Field({0, 1}), circles);
        EXPECT_EQ(p.end, gap > kColumnSpacing ? PathEnd::Top : PathEnd::Bubble) << gap;
    }
}

TEST(Trajectory, APointAlongThePathFollowsItsLegs) {
    const ShotPath p = TracePath(Field(AtDegrees(35)), {});
    ASSERT_GE(p.Bounces(), 1);
    Vector2 dir;
    EXPECT_EQ(p.At(0), p.points[0]);
    const float first = Vector2::Distance(p.points[0], p.points[1]);
    const Vector2 mid = p.At(first + 0.5f, &dir);
    EXPECT_LT(dir.x, 0);  // back from the right wall
    EXPECT_NEAR(Vector2::Distance(mid, p.points[1]), 0.5f, 1e-4f);
    EXPECT_EQ(p.At(p.length + 5), p.End());
}

}  // namespace
}  // namespace gp
