#pragma once
// A rectangle centred on the collider's offset, turned with its object.
#include "platform/Collider2D.h"

namespace gp {

class BoxCollider2D final : public Collider2D {
public:
    BoxCollider2D() = default;

    // Width and height in local units (scaled by the object's scale).
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size);

protected:
    void ScaledSize(Vector2 absScale, Shape& shape) const override;

private:
    Vector2 size_{1, 1};
};

}  // namespace gp
