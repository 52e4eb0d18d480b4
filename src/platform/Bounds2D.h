#pragma once
// An axis-aligned box in world units, as colliders report their extent.
#include "platform/Vec.h"

namespace gp {

struct Bounds2D {
    Vector2 center;
    Vector2 extents;  // half the size

    Vector2 size() const { return extents * 2; }
    Vector2 min() const { return center - extents; }
    Vector2 max() const { return center + extents; }
    bool Contains(Vector2 p) const {
        return p.x >= center.x - extents.x && p.x <= center.x + extents.x && p.y >= center.y - extents.y &&
               p.y <= center.y + extents.y;
    }
};

}  // namespace gp
