#include "content/MapLayout.h"

#include <algorithm>
#include <cmath>

#include "progress/SplineCurve.h"

namespace gp::content {

namespace {

constexpr float kStartY = -4.0f;        // level 1
constexpr float kStep = 0.02f;          // sampling of the bends, world units of height
constexpr int kRoadSamplesPerSegment = 8;

}  // namespace

float MapLayout::RoadX(float y) {
    // Two slow waves: the bends are never quite the same twice.
    const float amplitude = 2.35f + 0.45f * std::sin(y * 0.061f + 0.7f);
    return amplitude * std::sin(y * 0.5f + 0.35f * std::sin(y * 0.113f)) + 0.25f * std::sin(y * 0.23f);
}

MapRegion MapLayout::RegionOf(int level) {
    return MapRegion(((std::max(level, 1) - 1) / kLevelsPerRegion) % 4);
}

MapLayout MapLayout::Make(int levelCount) {
    MapLayout m;
    m.levels = std::max(levelCount, 0);
    // Walk up the bends, dropping a waypoint every half spacing of road.
    const float half = kLevelSpacing / 2;
    const int wanted = std::max(1, 2 * m.levels - 1);
    float y = kStartY;
    Vector2 prev{RoadX(y), y};
    m.waypoints.push_back(prev);
    float along = 0;
    while (int(m.waypoints.size()) < wanted) {
        y += kStep;
        const Vector2 p{RoadX(y), y};
        const float seg = Vector2::Distance(p, prev);
        if (along + seg >= half) {
            // The point of this little step where the half spacing is reached.
            m.waypoints.push_back(Vector2::Lerp(prev, p, (half - along) / seg));
            along = along + seg - half;
        } else {
            along += seg;
        }
        prev = p;
    }
    for (int i = 0; i < m.levels; ++i) m.levelWaypoint.push_back(2 * i);

    // The road: the walker's curve, then on past the last level to the sign.
    const int n = int(m.waypoints.size());
    auto at = [&](int i) { return m.waypoints[size_t(std::clamp(i, 0, n - 1))]; };
    // The road comes in from below the lowest view a tall screen has.
    for (float yy = kStartY - 6.5f; yy < kStartY; yy += 0.25f) m.road.push_back({RoadX(yy), yy});
    for (int i = 0; i + 1 < n; ++i) {
        SplineCurve c(at(i - 1), at(i), at(i + 1), at(i + 2));
        for (int k = 0; k < kRoadSamplesPerSegment; ++k) m.road.push_back(c.GetPoint(float(k) / kRoadSamplesPerSegment));
    }
    const float lastY = m.waypoints.back().y;
    m.road.push_back(m.waypoints.back());
    m.roadTop = lastY + 3.2f;
    for (float yy = lastY + 0.25f; yy <= m.roadTop; yy += 0.25f) m.road.push_back({RoadX(yy), yy});
    m.bottom = kStartY - 3.6f;
    m.top = m.roadTop + 5.2f;
    return m;
}

int MapLayout::RegionFirstLevelAt(float y) const {
    int first = 1;
    for (int f = 1 + kLevelsPerRegion; levels > 0 && f <= levels + 4 * kLevelsPerRegion; f += kLevelsPerRegion) {
        if (RegionStart(f) > y) break;
        first = f;
    }
    return first;
}

MapRegion MapLayout::RegionAt(float y) const { return RegionOf(RegionFirstLevelAt(y)); }

const char* MapLayout::RegionName(int firstLevel) {
    static const char* const names[3][4] = {
        {"Sunny Meadows", "Sugar Hills", "Willow River", "Night Forest"},
        {"Clover Fields", "Candy Slopes", "Lily Brook", "Moonlit Woods"},
        {"Buttercup Vale", "Frosting Peaks", "Silver Stream", "Firefly Hollow"},
    };
    return names[RoundOf(firstLevel) % 3][int(RegionOf(firstLevel))];
}

float MapLayout::RegionStart(int firstLevel) const {
    if (firstLevel <= 1 || levels == 0) return bottom - 100;
    if (firstLevel > levels) {
        // Past the last level the valley goes on at the same pace.
        const float last = Level(levels).y;
        return last + (float(firstLevel - levels) - 0.5f) * kLevelSpacing * 0.8f;
    }
    return (Level(firstLevel).y + Level(firstLevel - 1).y) / 2;
}

float MapLayout::DistanceToRoad(Vector2 p) const {
    float best = 1e9f;
    // The road climbs: only samples near p's height can be close.
    auto lo = std::lower_bound(road.begin(), road.end(), p.y - 3.f, [](Vector2 a, float v) { return a.y < v; });
    for (auto it = lo; it != road.end() && it->y < p.y + 3.f; ++it) {
        if (it + 1 == road.end()) break;
        const Vector2 a = *it, b = *(it + 1), ab = b - a;
        const float len2 = ab.SqrLength();
        const float t = len2 > 0 ? std::clamp(Vector2::Dot(p - a, ab) / len2, 0.f, 1.f) : 0;
        best = std::min(best, Vector2::Distance(p, a + ab * t));
    }
    return best;
}

std::vector<Vector2> MapLayout::RiverCrossings() const {
    std::vector<Vector2> out;
    for (int first = kLevelsPerRegion * 2 + 1; first + 3 < levels; first += kLevelsPerRegion * 4) {
        // Between the two of the region's middle levels where the river,
        // running across the valley, passes farthest from every level.
        Vector2 best;
        float clearest = -1;
        for (int a = first + 2; a <= first + kLevelsPerRegion - 4 && a < levels; ++a) {
            const Vector2 c = waypoints[size_t(levelWaypoint[size_t(a - 1)] + 1)];
            float clear = 1e9f;
            for (int n = std::max(1, a - 4); n <= std::min(levels, a + 5); ++n) {
                const Vector2 l = Level(n);
                clear = std::min(clear, std::abs(l.y - RiverY(c, l.x)));
            }
            if (clear > clearest) {
                clearest = clear;
                best = c;
            }
        }
        out.push_back(best);
    }
    return out;
}

float MapLayout::RiverY(Vector2 crossing, float x) {
    auto wave = [&](float u) { return 0.22f * std::sin(u * 0.8f + crossing.y) + 0.1f * std::sin(u * 2.1f + 1.3f); };
    return crossing.y + wave(x) - wave(crossing.x);
}

}  // namespace gp::content
