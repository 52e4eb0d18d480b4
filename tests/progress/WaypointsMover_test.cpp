// The character's walk along the path: straight lines at its speed, the
// curved walk through the waypoints with the points beyond each segment
// clamped at the path's ends, one arrival, and moves asked for while one
// runs.
#include "progress/WaypointsMover.h"

#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace gp {
namespace {

// A small scene holds a six-point zigzag path and one character with a speed of 2. A test starts a
// walk with Move, steps the scene in frames of 1/60 s, and reads back the position, the next
// index, the spline or the arrival callbacks. Expected places come from the path itself through
// PositionOf, so the checks follow the waypoints set up here.
class MoverTest : public ::testing::Test {
protected:
    // Waypoints 0..5 going up the valley in a zigzag.
    void SetUp() override {
        Time::Reset();
        GameObject* p = scene.CreateObject("Path");
        path = p->AddComponent<Path>();
        const Vector2 at[] = {{0, 0}, {1, 1}, {0, 2}, {1, 3}, {0, 4}, {2, 5}};
        for (int i = 0; i < 6; ++i) {
            GameObject* w = scene.CreateObject("Waypoint" + std::to_string(i), p);
            w->SetPosition(Vector3(at[i]));
            path->Waypoints.push_back(w->ref());
        }
        mover = scene.CreateObject("Character")->AddComponent<WaypointsMover>();
        mover->Path = path->ref<Path>();
        mover->Speed = 2;
    }
    GameObject* W(int i) { return path->Waypoints[size_t(i)].get(); }
    Vector2 At() { return mover->gameObject()->position().xy(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Tick(1.f / 60);
    }

    Scene scene;
    Path* path = nullptr;
    WaypointsMover* mover = nullptr;
};

TEST_F(MoverTest, TheCurvedSegmentsControlPointsAreClampedAtThePathsEnds) {
    path->IsCurved = true;
    // No frame runs before the checks, so Move itself must have set up the first segment. The
    // segment runs from b to c, while a and d are the neighbours that shape it.
    mover->Move(W(0), W(5), nullptr);
    const SplineCurve& c = mover->Curve();
    EXPECT_EQ(mover->NextIndex(), 1);
    // Waypoints 0, 0, 1, 2: the one before the first is the first.
    EXPECT_EQ(c.a, path->PositionOf(0));
    EXPECT_EQ(c.b, path->PositionOf(0));
    EXPECT_EQ(c.c, path->PositionOf(1));
    EXPECT_EQ(c.d, path->PositionOf(2));
    EXPECT_EQ(c.GetPoint(0), path->PositionOf(0)) << "the curve passes through its second point";
    const Vector2 end = c.GetPoint(1);
    EXPECT_NEAR(end.x, 1, 1e-5f);
    EXPECT_NEAR(end.y, 1, 1e-5f);

    // Backwards from the end: 5, 5, 4, 3.
    mover = scene.CreateObject("Walker")->AddComponent<WaypointsMover>();
    mover->Path = path->ref<Path>();
    // The walk needs a mover of its own, because the first one is still under way and would ignore
    // this call.
    mover->Move(W(5), W(0), nullptr);
    EXPECT_EQ(mover->NextIndex(), 4);
    EXPECT_EQ(mover->Curve().a, path->PositionOf(5));
    EXPECT_EQ(mover->Curve().b, path->PositionOf(5));
    EXPECT_EQ(mover->Curve().c, path->PositionOf(4));
    EXPECT_EQ(mover->Curve().d, path->PositionOf(3));
}

TEST_F(MoverTest, ACurvedWalkPassesEveryWaypointAndEndsOnItsTarget) {
    path->IsCurved = true;
    int arrivals = 0;
    mover->Move(W(0), W(4), [&] { ++arrivals; });
    // 9 is more than the distance between any two waypoints (at most about 5.4), so the first
    // frame replaces it.
    float nearest[6] = {9, 9, 9, 9, 9, 9};
    // The limit of 600 frames, 10 s, turns a walk that never ends into a failed check instead of a
    // hang.
    for (int f = 0; f < 600 && mover->IsRunning(); ++f) {
        Frames(1);
        for (int i = 0; i < 6; ++i) nearest[i] = std::min(nearest[i], Vector2::Distance(At(), path->PositionOf(i)));
    }
    EXPECT_FALSE(mover->IsRunning());
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(At(), path->PositionOf(4)) << "she stands on the waypoint itself";
    // Positions are sampled once a frame, and at 2 units a second a frame covers about 0.033, so a
    // sample rarely falls exactly on a waypoint.
    for (int i = 1; i <= 3; ++i) EXPECT_LT(nearest[i], 0.06f) << "through waypoint " << i;
    EXPECT_GT(nearest[5], 0.5f) << "and not beyond the target";
}

TEST_F(MoverTest, AStraightWalkGoesAtItsSpeedAndArrivesOnce) {
    int arrivals = 0;
    mover->Move(W(1), W(3), [&] { ++arrivals; });
    // Two segments of sqrt(2) at 2 units a second.
    const float seconds = 2 * std::sqrt(2.f) / 2;
    // The walk takes about 1.41 s, or 84.85 frames. 84 - 3 = 81 frames leave it running, and 6
    // more make 87, just past the arrival.
    Frames(int(seconds * 60) - 3);
    EXPECT_TRUE(mover->IsRunning());
    EXPECT_EQ(arrivals, 0);
    Frames(6);
    EXPECT_FALSE(mover->IsRunning());
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(At(), path->PositionOf(3));
    Frames(30);
    EXPECT_EQ(arrivals, 1);
}

TEST_F(MoverTest, AMoveAskedForWhileWalkingIsIgnored) {
    std::vector<int> arrived;
    mover->Move(W(0), W(3), [&] { arrived.push_back(3); });
    Frames(10);
    const Vector2 here = At();
    mover->Move(W(5), W(1), [&] { arrived.push_back(1); });
    EXPECT_EQ(At(), here) << "no jump to the new start";
    // Five seconds are ample for the first walk, about 4.24 units or 2.1 s. A second move kept for
    // later would by then have carried her away from waypoint 3.
    Frames(300);
    EXPECT_EQ(arrived, std::vector<int>{3});
    EXPECT_EQ(At(), path->PositionOf(3));
    mover->Move(W(3), W(3), [&] { arrived.push_back(33); });
    EXPECT_EQ(arrived, (std::vector<int>{3, 33})) << "a walk to where she stands arrives at once";
}

}  // namespace
}  // namespace gp
