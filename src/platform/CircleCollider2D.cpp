/*
 * Supplies a circle's size to the base collider; a negative radius counts by its magnitude, and
 * setting an equal radius triggers no rebuild.
 */
#include "platform/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace gp {

void CircleCollider2D::SetRadius(float radius) {
    if (radius_ == radius) return;
    radius_ = radius;
    ShapeChanged();
}

void CircleCollider2D::ScaledSize(Vector2 absScale, Shape& shape) const {
    shape.circle = true;
    shape.radius = std::fabs(radius_) * std::max(absScale.x, absScale.y);
}

}  // namespace gp
