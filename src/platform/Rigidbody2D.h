#pragma once
// A physics body: the object moves under gravity, forces and contacts, and
// the colliders of the object and of its children move with it. After each
// physics step the body writes its world position (and, unless rotation is
// frozen, its rotation) back to the object; a transform written by the game
// moves the body before the next step. Bodies never sleep.
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Vec.h"

class b2Body;

namespace gp {

class Collider2D;
class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

enum class ForceMode2D {
    Force,    // acts over the next physics step (units: mass x units / s^2)
    Impulse,  // changes the velocity at once (mass x units / s)
};

class Rigidbody2D final : public Component {
public:
    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    // Settings, applied to the body before the next physics step.
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float gravityScale = 1;        // times the world gravity
    float mass = 1;                // whole body; the colliders' shapes spread it
    bool freezeRotation = false;   // contacts never turn the body
    bool interpolation = false;    // drawing only: smooth the sprite between steps

    Vector2 velocity() const;      // units per second
    void SetVelocity(Vector2 velocity);
    float angularVelocity() const;  // degrees per second, counter-clockwise
    void SetAngularVelocity(float degreesPerSecond);
    Vector2 position() const;      // world units
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;

    // Bookkeeping of the physics world; valid between Awake and OnDestroy.
    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    uint64_t order_ = 0;
    std::vector<Collider2D*> colliders_;  // attached, in attach order
    uint64_t syncedVersion_ = 0;
    RigidbodyType2D appliedType_ = RigidbodyType2D::Dynamic;
    float appliedGravityScale_ = 1;
    float appliedMass_ = 1;
    bool appliedFreeze_ = false;
    bool massDirty_ = true;
    bool participating_ = false;
};

}  // namespace gp
