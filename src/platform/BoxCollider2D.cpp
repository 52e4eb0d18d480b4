/*
 * Supplies the box shape: half extents from the size's absolute value and the scale, so size -2 at
 * scale 3 gives 3.
 */
#include "platform/BoxCollider2D.h"

#include <cmath>

namespace gp {

void BoxCollider2D::SetSize(Vector2 size) {
    if (size_ == size) return;
    size_ = size;
    ShapeChanged();
}

void BoxCollider2D::ScaledSize(Vector2 absScale, Shape& shape) const {
    shape.circle = false;
    shape.halfExtents = {std::fabs(size_.x) * absScale.x * 0.5f, std::fabs(size_.y) * absScale.y * 0.5f};
}

}  // namespace gp
