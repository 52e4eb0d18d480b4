#pragma once
// A contact shape of a scene object: the base of BoxCollider2D and
// CircleCollider2D.
//
// A collider follows its object's world transform: position, rotation about
// the view axis and scale (sizes scale by the absolute scale; the offset is
// a point in the object's own frame, so it turns and scales with it). It
// sits on the Rigidbody2D of its object, or of the nearest ancestor that has
// one, and otherwise on a static body of its own. It takes part in contacts
// and queries only while it is enabled and its object is active.
//
// Changes made by the game (transform, layer, enabled, shape) reach the
// physics world before the next step and before any query.
#include <cstdint>

#include "platform/Bounds2D.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vec.h"

class b2Body;
class b2Fixture;

namespace gp {

class PhysicsWorld;
class Rigidbody2D;

class Collider2D : public Component {
public:
    ~Collider2D() override;

    // A trigger reports overlaps (OnTrigger...) and does not push anything;
    // a solid collider reports collisions (OnCollision...).
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool on);
    // Centre of the shape in the object's own frame, local units.
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset);

    // The body this collider moves with, or nullptr when it sits on its own
    // static body.
    Rigidbody2D* attachedRigidbody() const;
    // World-space box around the shape as the transform stands now.
    Bounds2D bounds() const;
    // Rank among all colliders ever made; breaks ties in query order.
    uint64_t creationOrder() const { return creationOrder_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    Collider2D();

    // A shape in the frame of the body it sits on.
    struct Shape {
        bool circle = false;
        Vector2 center;       // body-local units
        float angle = 0;      // radians, boxes only
        Vector2 halfExtents;  // boxes
        float radius = 0;     // circles
        bool operator==(const Shape&) const = default;
    };
    // Fills the kind and size of `shape` for an object scaled by `absScale`
    // (absolute values of its lossy scale).
    virtual void ScaledSize(Vector2 absScale, Shape& shape) const = 0;
    // Size or kind changed: the fixture is rebuilt before the next use.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;

    bool isTrigger_ = false;
    Vector2 offset_;
    uint64_t creationOrder_;

    // Bookkeeping of the physics world; valid between Awake and OnDestroy.
    PhysicsWorld* world_ = nullptr;
    Ref<Collider2D> self_;
    uint32_t slot_ = 0;
    b2Body* ownBody_ = nullptr;    // the static body of a collider without a Rigidbody2D
    b2Fixture* fixture_ = nullptr;  // exists only while taking part
    Rigidbody2D* attached_ = nullptr;
    Shape builtShape_;
    uint64_t syncedVersion_ = 0;
    int syncedLayer_ = -1;
    bool participating_ = false;
    bool attachDirty_ = true;
    bool shapeDirty_ = true;
    bool queued_ = false;
};

}  // namespace gp
