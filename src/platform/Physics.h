#pragma once
// The physics world of a scene: one Box2D world, stepped at the fixed step.
//
// Before each step the transforms, layers, enabled states and shapes the
// game has changed are pushed to Box2D (objects whose transform version has
// not moved cost nothing); after it the moving bodies write their positions
// back to their objects. Gravity is (0, -9.81) units per second squared.
//
// Contacts. Box2D's callbacks only record what began and ended (the world is
// locked inside them); DispatchEvents hands the step's callbacks out
// afterwards, pair by pair in the order of the colliders' creation:
//   - OnTrigger... when either collider is a trigger, else OnCollision...;
//   - Enter in the step a pair starts touching, Stay in every later step it
//     still touches, Exit in the step it stops, or after one of the two was
//     switched off, moved to a layer it may not touch, or destroyed;
//   - to every component of both objects (switched-off components too, so
//     a contact can switch a component on) and, when a collider rides on a
//     body of another object, to that object's components as well;
//   - never to an object that is inactive or being destroyed; a partner that
//     is gone reads as nullptr.
// A fixture rebuilt while it still touches (a new size or offset, a move
// onto or off a body) gives Stay, not Exit and Enter. Only a dynamic body
// touches anything: static and kinematic colliders never touch each other.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/Physics2D.h"
#include "platform/Ref.h"
#include "platform/Vec.h"

class b2World;
class b2Body;
class b2Fixture;
class b2Contact;

namespace gp {

class Scene;
class GameObject;
class Collider2D;
class Rigidbody2D;

class PhysicsWorld final {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Scene& scene() { return scene_; }

    // Screen pixels to world units, installed by the camera. While empty,
    // pointer callbacks are off.
    std::function<Vector2(Vector2)> screenToWorld;

    // Frame hooks called by the scene.
    void Step(float dt);      // dt in seconds
    void DispatchEvents();    // after Step: OnTrigger... / OnCollision...
    // Start of the frame, after input: OnPointerDown / Up / Enter / Exit on
    // the object of the topmost collider under the mouse (smallest z, then
    // the collider made last), to its components as for contacts. Up needs
    // the press on the same object.
    void DispatchPointer();

    // Brings Box2D up to date with the scene now.
    void SyncTransforms();

    Vector2 gravity() const;
    void SetGravity(Vector2 gravity);

    // The queries behind Physics2D.
    std::vector<Collider2D*> OverlapCircleAll(Vector2 centre, float radius, uint32_t layerMask);
    Collider2D* OverlapPoint(Vector2 point, uint32_t layerMask);
    std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask);
    std::vector<RaycastHit2D> LinecastAll(Vector2 start, Vector2 end, uint32_t layerMask);

    // Box2D bodies in the world (tests and benchmarks).
    int bodyCount() const;

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    class Listener;
    class Filter;

    // Which two colliders a contact joins: lower creation order first.
    struct PairKey {
        uint64_t lo = 0, hi = 0;
        auto operator<=>(const PairKey&) const = default;
    };
    // Seen from the `lo` side: normal from lo towards hi, velocity of hi
    // relative to lo.
    struct ContactInfo {
        Vector2 point, normal, relativeVelocity;
    };
    struct RawContact {
        PairKey key;
        Ref<Collider2D> lo, hi;
        bool begin = false;
        bool sensor = false;
        ContactInfo info;
    };
    struct Pair {
        Ref<Collider2D> lo, hi;
        bool sensor = false;
        ContactInfo info;
    };
    enum class Phase { Enter, Stay, Exit };
    struct Outgoing {
        PairKey key;
        Phase phase;
        Pair pair;
    };

    // Registration, called by the components.
    void Register(Collider2D& c);
    void Unregister(Collider2D& c);
    void Enable(Collider2D& c);
    void Disable(Collider2D& c);
    void Queue(Collider2D& c);
    void Register(Rigidbody2D& rb);
    void Unregister(Rigidbody2D& rb);
    void Enable(Rigidbody2D& rb, bool on);
    // Applies this body's pending settings and mass now.
    void Prepare(Rigidbody2D& rb);

    void Sync(bool beforeStep);
    void SyncBody(Rigidbody2D& rb);
    void SyncCollider(Collider2D& c, bool reparented, bool matrixChanged);
    void ApplyMass(Rigidbody2D& rb);
    void WriteBack();
    void DropFixture(Collider2D& c);
    void Detach(Collider2D& c);
    Rigidbody2D* FindBodyFor(const GameObject* o) const;
    void MarkSubtree(GameObject* o);

    Collider2D* FromFixture(b2Fixture* f) const;
    void Record(b2Contact* contact, bool begin);
    ContactInfo InfoOf(b2Contact* contact, bool aIsLo) const;
    void RefreshManifolds();
    void Send(const Outgoing& out, bool fromLo);
    Collider2D* TopmostAt(Vector2 point);
    std::vector<RaycastHit2D> CastSegment(Vector2 p1, Vector2 p2, float length, uint32_t layerMask);
    std::vector<b2Fixture*>& Candidates(Vector2 lower, Vector2 upper);

    Scene& scene_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    std::unique_ptr<Filter> filter_;

    std::vector<Collider2D*> slots_;  // fixture user data is slot + 1
    std::vector<uint32_t> freeSlots_;
    std::vector<Collider2D*> colliders_;  // in creation order
    std::vector<Collider2D*> dirty_;
    std::vector<Rigidbody2D*> bodies_;  // in creation order
    std::unordered_map<const GameObject*, Rigidbody2D*> bodyOf_;
    uint64_t syncedTransformEpoch_ = 0;
    uint64_t syncedHierarchyEpoch_ = 0;
    uint64_t syncedMatrixVersion_ = 0;

    std::vector<RawContact> raw_;
    std::map<PairKey, Pair> pairs_;  // touching after the last dispatch

    std::vector<b2Fixture*> scratch_;
    // The shapes Box2D holds change only through the calls that bump this.
    uint64_t shapesVersion_ = 1;
    // Answers to circle queries asked again while the shapes stand (a
    // cut-off search asks about every bubble, often twice before anything
    // moves): the key's float bits, then where its answer lies in the pool.
    struct CircleQuery {
        uint32_t x, y, radius, mask;
        bool operator==(const CircleQuery&) const = default;
    };
    struct CircleQueryHash {
        size_t operator()(const CircleQuery& q) const;
    };
    uint64_t answersVersion_ = 0;
    std::unordered_map<CircleQuery, std::pair<uint32_t, uint32_t>, CircleQueryHash> answers_;
    std::vector<Collider2D*> answerPool_;
    struct NearHit;
    std::vector<NearHit> nearHits_;  // reused by every circle query: they come by the thousand
    // A grid of the shapes as they stand, made once a burst of queries
    // comes in (a search over every cell or bubble of the board) and used
    // for the rest of it instead of walking Box2D's tree each time.
    struct ShapeGrid;
    std::unique_ptr<ShapeGrid> grid_;
    uint64_t queriesVersion_ = 0;
    int queriesAtVersion_ = 0;
    std::vector<b2Fixture*>* GridCandidates(Vector2 lower, Vector2 upper, uint32_t layerMask);
    Ref<GameObject> hovered_;
    Ref<GameObject> pressed_;
};

}  // namespace gp
