#pragma once
// Where everything of the level map goes, worked out from the number of
// levels alone, so that a new level needs no hand placement: the road
// winds up the valley of Sugarvale in wide bends, the levels sit on it at
// equal distances along it, and a waypoint between every two levels keeps
// the character's curved walk on the road. The road drawn is sampled from
// the same curve the character walks (Catmull-Rom through the waypoints).
//
// World units; y grows up the map, level 1 at the bottom. The valley
// changes every ten levels: meadows, sugar hills, the river, the night
// forest, and round again.
#include <vector>

#include "platform/Vec.h"

namespace gp::content {

enum class MapRegion { Meadow = 0, SugarHills = 1, River = 2, NightForest = 3 };

struct MapLayout {
    static constexpr float kLevelSpacing = 2.05f;  // along the road between two levels
    static constexpr int kLevelsPerRegion = 10;
    static constexpr float kHalfWidth = 4.05f;     // half the width of the view the map is made for

    int levels = 0;
    std::vector<Vector2> waypoints;  // the character's path, bottom to top
    std::vector<int> levelWaypoint;  // waypoint index of level i + 1
    std::vector<Vector2> road;       // the road drawn, dense, bottom to top (beyond the last level too)
    float bottom = 0, top = 0;       // the camera's bounds in y
    float roadTop = 0;               // where the drawn road ends (at the sign of levels to come)

    static MapLayout Make(int levelCount);

    Vector2 Level(int number) const { return waypoints[size_t(levelWaypoint[size_t(number - 1)])]; }
    // The region of a level, and the region a height of the map lies in.
    static MapRegion RegionOf(int level);
    MapRegion RegionAt(float y) const;
    // The first level of the region a height of the map lies in.
    int RegionFirstLevelAt(float y) const;
    // What the players call the part of the valley that starts at that
    // level ("Sunny Meadows"); each pass through the regions has names of its own.
    static const char* RegionName(int firstLevel);
    // Which pass through the four regions a level is on (0 for levels 1 to 40).
    static int RoundOf(int level) { return (level - 1) / (kLevelsPerRegion * 4); }
    // Heights where the region of level `firstLevel` starts (half-way to the level before).
    float RegionStart(int firstLevel) const;
    // The road's centre line as x at height y (the valley's bends).
    static float RoadX(float y);
    // Distance from p to the drawn road's centre line.
    float DistanceToRoad(Vector2 p) const;
    // Where the river of each river region crosses the road: on the road,
    // half-way between two of the region's middle levels, chosen so that the
    // river passes as far as it can from every level.
    std::vector<Vector2> RiverCrossings() const;
    // The height of the river's centre at x, for the river through `crossing`.
    static float RiverY(Vector2 crossing, float x);
};

}  // namespace gp::content
