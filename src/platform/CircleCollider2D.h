#pragma once
// A circle centred on the collider's offset.
#include "platform/Collider2D.h"

namespace gp {

class CircleCollider2D final : public Collider2D {
public:
    CircleCollider2D() = default;

    // Local units; scaled by the larger of the object's absolute x and y scale.
    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    void ScaledSize(Vector2 absScale, Shape& shape) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace gp
