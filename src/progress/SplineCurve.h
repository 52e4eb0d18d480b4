#pragma once
// One segment of the character's curved walk: a uniform Catmull-Rom curve
// through four control points, which passes through the second at t = 0
// and the third at t = 1. World units.
#include "platform/Vec.h"

namespace gp {

struct SplineCurve {
    Vector2 a, b, c, d;

    SplineCurve() = default;
    SplineCurve(Vector2 a_, Vector2 b_, Vector2 c_, Vector2 d_) : a(a_), b(b_), c(c_), d(d_) {}

    // The point at t (0..1) between b and c.
    Vector2 GetPoint(float t) const {
        const float t2 = t * t, t3 = t2 * t;
        return (b * 2 + (c - a) * t + (a * 2 - b * 5 + c * 4 - d) * t2 + (b * 3 - a - c * 3 + d) * t3) * 0.5f;
    }
};

}  // namespace gp
