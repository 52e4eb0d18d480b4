/*
 * Ties a collider to its scene's physics world, joining in Awake and leaving in OnDestroy or,
 * failing that, in the destructor. Setters ignore equal values; a real change marks the shape
 * dirty and queues the collider, leaving the rebuild to the world.
 */
#include "platform/Collider2D.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Scene.h"

namespace gp {
namespace {
uint64_t gNextCollider = 1;
}  // namespace

Collider2D::Collider2D() : creationOrder_(gNextCollider++) {}

Collider2D::~Collider2D() {
    if (world_) world_->Unregister(*this);
}

void Collider2D::SetIsTrigger(bool on) {
    if (isTrigger_ == on) return;
    isTrigger_ = on;
    ShapeChanged();
}

void Collider2D::SetOffset(Vector2 offset) {
    if (offset_ == offset) return;
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::ShapeChanged() {
    shapeDirty_ = true;
    if (world_) world_->Queue(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    if (!world_) return nullptr;
    // The attached body is a cached pointer, so pending transform changes are synced before it is
    // read.
    world_->SyncTransforms();
    return attached_;
}

Bounds2D Collider2D::bounds() const {
    const GameObject* o = gameObject();
    if (!o) return {};
    Vector3 s = o->lossyScale();
    Shape shape;
    ScaledSize({std::fabs(s.x), std::fabs(s.y)}, shape);
    Vector2 centre = o->TransformPoint(Vector3(offset_)).xy();
    if (shape.circle) return {centre, {shape.radius, shape.radius}};
    float a = o->rotation() * kDeg2Rad;
    float c = std::fabs(std::cos(a)), sn = std::fabs(std::sin(a));
    Vector2 h = shape.halfExtents;
    // The upright box around a turned one: half extents 2 by 1 at 90 degrees give 1 by 2.
    return {centre, {c * h.x + sn * h.y, sn * h.x + c * h.y}};
}

void Collider2D::Awake() { scene()->physics().Register(*this); }

void Collider2D::OnEnable() {
    if (world_) world_->Enable(*this);
}

void Collider2D::OnDisable() {
    if (world_) world_->Disable(*this);
}

void Collider2D::OnDestroy() {
    if (world_) world_->Unregister(*this);
}

}  // namespace gp
