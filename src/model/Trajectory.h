#pragma once
// The one path of a shot: from the launcher along the aim, turning at the
// side walls as a mirror does, until its circle touches a resting bubble's
// (centres kContactDistance apart), the top of a flat field, or the line
// above a round field where a shot that missed bursts. The aiming line
// draws this path and the shot flies it, so the shot goes exactly where
// the line shows. Pure geometry in world units: no scene, no physics.
#include <span>
#include <vector>

#include "platform/Vec.h"

namespace gp {

struct PathCircle final {
    Vector2 centre;
    int id = -1;  // the caller's name for it (a cell index)
};

struct PathSetup final {
    Vector2 from;
    Vector2 direction;           // need not be of unit length; must point upwards
    float leftX = 0, rightX = 0; // the shot's centre turns at these
    bool hasTop = false;         // a flat field: the centre stops at topY
    float topY = 0;
    bool hasMiss = false;        // a round field: the centre bursts at missY
    float missY = 0;
    float contact = 0;           // centre distance at which the shot touches a bubble
    float maxLength = 0;         // the path ends open after this many units
};

enum class PathEnd { Open, Bubble, Top, Miss };

struct ShotPath final {
    std::vector<Vector2> points;  // the start, every bounce, the end
    PathEnd end = PathEnd::Open;
    int touched = -1;             // the id of the circle touched (PathEnd::Bubble)
    float length = 0;

    Vector2 End() const { return points.empty() ? Vector2{} : points.back(); }
    int Bounces() const { return points.size() < 2 ? 0 : int(points.size()) - 2; }
    // The point `distance` units along the path (clamped to its ends), and
    // the direction of travel there.
    Vector2 At(float distance, Vector2* direction = nullptr) const;
};

ShotPath TracePath(const PathSetup& setup, std::span<const PathCircle> circles);

}  // namespace gp
