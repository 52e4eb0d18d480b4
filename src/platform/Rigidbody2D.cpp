#include "platform/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Scene.h"

namespace gp {

Rigidbody2D::~Rigidbody2D() {
    if (world_) world_->Unregister(*this);
}

void Rigidbody2D::Awake() { scene()->physics().Register(*this); }

void Rigidbody2D::OnEnable() {
    if (world_) world_->Enable(*this, true);
}

void Rigidbody2D::OnDisable() {
    if (world_) world_->Enable(*this, false);
}

void Rigidbody2D::OnDestroy() {
    if (world_) world_->Unregister(*this);
}

Vector2 Rigidbody2D::velocity() const {
    if (!body_) return {};
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 v) {
    if (!body_) return;
    world_->Prepare(*this);  // a type change made this frame must come first
    body_->SetLinearVelocity({v.x, v.y});
}

float Rigidbody2D::angularVelocity() const { return body_ ? body_->GetAngularVelocity() * kRad2Deg : 0.f; }

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!body_) return;
    world_->Prepare(*this);
    body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

Vector2 Rigidbody2D::position() const {
    if (!body_) return gameObject() ? gameObject()->position().xy() : Vector2{};
    world_->SyncTransforms();
    b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!body_) return;
    // Type and mass set this frame must be in place, or Box2D drops the
    // force (non-dynamic body) or divides by a stale mass (impulse).
    world_->Prepare(*this);
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulseToCenter({force.x, force.y}, true);
    else
        body_->ApplyForceToCenter({force.x, force.y}, true);
}

}  // namespace gp
