/*
 * Mirrors a scene's colliders and rigidbodies into a Box2D world, simulates it, and reports
 * contacts, pointer hits and query results back to the game. Changes on the game side mostly set
 * dirty flags, and Sync pushes them to Box2D in one pass before a step or a query. Step then
 * simulates and copies poses back, while the contact callbacks only append to raw_. DispatchEvents
 * later folds those records into enter, stay and exit calls. shapesVersion_ moves when shapes may
 * have changed, and the cell grid and the remembered circle answers hold only while it stands
 * still.
 */
#include "platform/Physics.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Rigidbody2D.h"
#include "platform/Scene.h"

namespace gp {

// A query hit that sorts by squared distance, then by creation order. The second key makes ties
// come out the same way whatever order the candidates arrived in.
struct PhysicsWorld::NearHit {
    float distanceSq;
    uint64_t order;
    Collider2D* collider;
    bool operator<(const NearHit& o) const {
        return distanceSq != o.distanceSq ? distanceSq < o.distanceSq : order < o.order;
    }
};

namespace {

constexpr float kGravity = -9.81f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kFriction = 0.4f;
// Box2D asserts on polygons without area; a zero-sized box keeps a sliver.
constexpr float kMinHalfExtent = 0.001f;
// Stands in for an infinite radius or ray length, so that corners and end points worked out from
// it stay finite.
constexpr float kLongestCast = 1e6f;

b2Vec2 B2(Vector2 v) { return {v.x, v.y}; }
Vector2 V2(const b2Vec2& v) { return {v.x, v.y}; }

// Dynamic leaves the switch for the common return, so a value outside the enum also becomes a
// dynamic body.
b2BodyType B2Type(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        case RigidbodyType2D::Dynamic: break;
    }
    return b2_dynamicBody;
}

// Turns counter-clockwise for positive angles: (1, 0) by a quarter turn becomes (0, 1).
Vector2 Rotate(Vector2 v, float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Tests the bit of the object's layer: layer 3 with mask 8 gives 8 >> 3 = 1, a match. The layer
// has to lie in 0 to 31 for the shift to be defined.
bool InMask(const Collider2D* c, uint32_t mask) { return (mask >> c->gameObject()->layer()) & 1u; }

// Box2D pads polygons with a thin skin for the solver; queries measure the
// shapes as the game sized them, so the skin is left out here.
bool ShapesTouch(const b2Shape* a, const b2Transform& xa, const b2Shape* b, const b2Transform& xb) {
    // The tests below are exact and work on the shapes in place; the tolerance of 10 epsilon is
    // the same in each branch, so a pair gets the same answer whichever branch it takes.
    if (a->GetType() == b2Shape::e_circle && b->GetType() == b2Shape::e_circle) {
        // Two circles: what b2Distance works out for them, without its
        // general machinery (board queries test hundreds of bubbles).
        const auto* ca = static_cast<const b2CircleShape*>(a);
        const auto* cb = static_cast<const b2CircleShape*>(b);
        float d = b2Distance(b2Mul(xa, ca->m_p), b2Mul(xb, cb->m_p));
        if (d < b2_epsilon) return true;
        // The gap between the rims, zero when they overlap. Radii 1 and 0.5 with centres 1.4 apart
        // touch; at 1.6 the gap is 0.1 and they don't.
        return std::max(0.f, d - ca->m_radius - cb->m_radius) < 10.0f * b2_epsilon;
    }
    // Handles only the circle as the first shape, which is how OverlapCircleAll passes its probe.
    // The reverse order falls through to the general test.
    if (a->GetType() == b2Shape::e_circle && b->GetType() == b2Shape::e_polygon) {
        // A circle and a polygon without its skin: the distance from the
        // circle's centre to the polygon, as b2Distance finds it.
        const auto* c = static_cast<const b2CircleShape*>(a);
        const auto* poly = static_cast<const b2PolygonShape*>(b);
        const b2Vec2 p = b2MulT(xb, b2Mul(xa, c->m_p));  // in the polygon's frame
        bool inside = true;
        float best = b2_maxFloat;
        // One pass does two jobs: being in front of a single edge proves the centre is outside,
        // and the nearest point of each edge gives the distance. Clamping t keeps that point on
        // the edge: for an edge from (0, 0) to (2, 0) and p = (3, 1), t = 6 / 4 is cut to 1 and
        // the nearest point is the corner (2, 0).
        for (int i = 0; i < poly->m_count; ++i) {
            const b2Vec2 v1 = poly->m_vertices[i], v2 = poly->m_vertices[i + 1 < poly->m_count ? i + 1 : 0];
            if (b2Dot(poly->m_normals[i], p - v1) > 0) inside = false;
            const b2Vec2 e = v2 - v1;
            const float t = b2Clamp(b2Dot(p - v1, e) / b2Dot(e, e), 0.f, 1.f);
            best = std::min(best, b2Distance(p, v1 + t * e));
        }
        // A centre deep inside can be farther from each edge than the radius, so the distance
        // alone would miss that overlap.
        if (inside || best < b2_epsilon) return true;
        return std::max(0.f, best - c->m_radius) < 10.0f * b2_epsilon;
    }
    b2DistanceInput in;
    in.proxyA.Set(a, 0);
    in.proxyB.Set(b, 0);
    // Zeroing a polygon's radius removes its skin, while useRadii below still has to be on for the
    // radius of a circle to count.
    if (a->GetType() == b2Shape::e_polygon) in.proxyA.m_radius = 0;
    if (b->GetType() == b2Shape::e_polygon) in.proxyB.m_radius = 0;
    in.transformA = xa;
    in.transformB = xb;
    in.useRadii = true;
    b2SimplexCache cache;
    // An empty cache makes b2Distance start afresh; it would otherwise read the uninitialised
    // simplex as a starting guess.
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    return out.distance < 10.0f * b2_epsilon;
}

// World position of the shape's middle, the point that query results are ranked by. The casts rely
// on fixtures being circles or polygons, the two kinds SyncCollider makes.
Vector2 ShapeCentre(b2Fixture* f) {
    const b2Transform& xf = f->GetBody()->GetTransform();
    const b2Shape* s = f->GetShape();
    if (s->GetType() == b2Shape::e_circle) return V2(b2Mul(xf, static_cast<const b2CircleShape*>(s)->m_p));
    return V2(b2Mul(xf, static_cast<const b2PolygonShape*>(s)->m_centroid));
}

// Calls `hook` on every component of `target` that is not being destroyed.
// The list is copied first: a callback may add or remove components.
template <class F>
void ForEachComponent(GameObject* target, F&& hook) {
    // An inactive target hears nothing, just like a missing one or one being destroyed.
    if (!target || target->pendingDestroy() || !target->activeInHierarchy()) return;
    auto components = target->components();
    for (auto& c : components) {
        // Checked again in each round, because an earlier hook in this same loop may have
        // destroyed a later component or taken it off the target.
        if (c->pendingDestroy_ || c->gameObject() != target) continue;
        hook(*c);
    }
}

}  // namespace

// --- Box2D callbacks: record only, the world is locked -----------------------

class PhysicsWorld::Listener final : public b2ContactListener {
public:
    // Both callbacks hand over to Record, which touches no Box2D state, as bodies and fixtures
    // must not be created or destroyed while the world steps.
    explicit Listener(PhysicsWorld& w) : w_(w) {}
    void BeginContact(b2Contact* contact) override { w_.Record(contact, true); }
    void EndContact(b2Contact* contact) override { w_.Record(contact, false); }

private:
    PhysicsWorld& w_;
};

// Decides which fixtures may touch, from the layer matrix and the participating flags. Box2D keeps
// a contact it has already approved until asked to filter again, which is why SyncCollider calls
// Refilter when a layer or the matrix changes.
class PhysicsWorld::Filter final : public b2ContactFilter {
public:
    explicit Filter(PhysicsWorld& w) : w_(w) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        Collider2D* ca = w_.FromFixture(a);
        Collider2D* cb = w_.FromFixture(b);
        if (!ca || !cb || !ca->participating_ || !cb->participating_) return false;
        return Physics2D::GetLayerCollision(ca->gameObject()->layer(), cb->gameObject()->layer());
    }

private:
    PhysicsWorld& w_;
};

// Every shape with the cells of a uniform grid its box covers, in the
// order the colliders were made; shapes too big for a few cells are kept
// aside and always tried. A query gets a superset of what Box2D's tree
// would give, and the exact tests that follow decide, so the answers are
// the same.
struct PhysicsWorld::ShapeGrid {
    static constexpr float kCell = 1.0f;     // world units
    static constexpr int kMaxCellsEach = 16;  // larger shapes go to `large`
    struct Entry {
        b2Fixture* fixture;
        // Lets Find reject a layer without going back to the collider and its object.
        uint32_t layerBit;  // of its object, as the grid was made
        b2AABB box;
    };
    std::vector<Entry> entries;
    // Indices into `entries` in rising order, which Build relies on to skip them with a single
    // cursor.
    std::vector<uint32_t> large;
    // Row by row: the cell in row r and column c sits at r * columns + c and holds indices into
    // `entries`.
    std::vector<std::vector<uint32_t>> cells;
    // Grid coordinates of the lowest column and row, which may be negative, and the size of the
    // grid in cells.
    int x0 = 0, y0 = 0, columns = 0, rows = 0;
    std::vector<uint32_t> seen;  // the query an entry was last given to
    uint32_t query = 0;
    // Reused by each query, so the result of one Find is overwritten by the next.
    std::vector<b2Fixture*> out;

    // With x0 = -3 and 8 columns, x = 2.4 lands in column 5 and x = -9 is pulled to column 0.
    // Boxes and queries are clamped the same way, so two that overlap still share a cell even past
    // the grid's edge.
    int Column(float x) const { return std::clamp(int(std::floor(x / kCell)) - x0, 0, columns - 1); }
    int Row(float y) const { return std::clamp(int(std::floor(y / kCell)) - y0, 0, rows - 1); }

    // Gathers the boxes and their common range first, since the grid can only be sized once the
    // range is known, then files each small entry under its cells. Fixture pointers are kept as
    // they are, so the grid must not be used after shapesVersion_ has moved.
    void Build(const std::vector<Collider2D*>& colliders) {
        entries.clear();
        large.clear();
        float minX = 0, minY = 0, maxX = 0, maxY = 0;
        for (Collider2D* c : colliders) {
            b2Fixture* f = c->fixture_;
            // A collider that is disabled or not yet synced has no fixture and can't be found.
            if (!f) continue;
            const b2AABB& box = f->GetAABB(0);
            // Starting from the first box rather than from zero keeps the origin out of the range
            // when the shapes lie far from it.
            if (entries.empty()) {
                minX = box.lowerBound.x, minY = box.lowerBound.y, maxX = box.upperBound.x, maxY = box.upperBound.y;
            }
            const float w = box.upperBound.x - box.lowerBound.x, h = box.upperBound.y - box.lowerBound.y;
            // Adding a cell to each side allows for a box that straddles cell borders. A 3 by 3
            // box gives 4 * 4 = 16 and still goes into cells; 3.1 by 3 gives 16.4 and goes to
            // `large`. The finite check is needed because a NaN size would pass the comparison as
            // small.
            if ((w + kCell) * (h + kCell) > kMaxCellsEach * kCell * kCell || !std::isfinite(w + h)) {
                large.push_back(uint32_t(entries.size()));
            } else {
                minX = std::min(minX, box.lowerBound.x), minY = std::min(minY, box.lowerBound.y);
                maxX = std::max(maxX, box.upperBound.x), maxY = std::max(maxY, box.upperBound.y);
            }
            entries.push_back({f, 1u << c->gameObject()->layer(), box});
        }
        x0 = int(std::floor(minX / kCell));
        y0 = int(std::floor(minY / kCell));
        // A range from -2.5 to 3.2 gives x0 = -3 and 3 + 3 + 1 = 7 columns. The cap bounds the
        // memory; shapes beyond it gather in the last column.
        columns = std::clamp(int(std::floor(maxX / kCell)) - x0 + 1, 1, 4096);
        rows = std::clamp(int(std::floor(maxY / kCell)) - y0 + 1, 1, 4096);
        cells.assign(size_t(columns) * size_t(rows), {});
        size_t next = 0;
        for (uint32_t i = 0; i < entries.size(); ++i) {
            // `large` is in rising order, so comparing with its next element is enough to
            // recognise an entry that stays out of the cells.
            if (next < large.size() && large[next] == i) {
                ++next;
                continue;
            }
            const b2AABB& box = entries[i].box;
            // An entry is listed in each cell it covers: a box from 0.5 to 1.5 across goes into
            // two columns. A query may therefore meet it more than once, which `seen` sorts out.
            for (int r = Row(box.lowerBound.y); r <= Row(box.upperBound.y); ++r)
                for (int c = Column(box.lowerBound.x); c <= Column(box.upperBound.x); ++c)
                    cells[size_t(r) * size_t(columns) + size_t(c)].push_back(i);
        }
        // No entry counts as seen at the start, because the first Find raises `query` to 1 before
        // it compares.
        seen.assign(entries.size(), 0);
        query = 0;
    }

    // Shapes on the layers of `mask` whose boxes meet [lower, upper].
    std::vector<b2Fixture*>& Find(Vector2 lower, Vector2 upper, uint32_t mask) {
        out.clear();
        // Raising the number forgets the marks of the last query without touching the array. When
        // it wraps round to 0 the old marks could match again, so they are cleared and counting
        // restarts at 1.
        if (++query == 0) {
            std::fill(seen.begin(), seen.end(), 0);
            query = 1;
        }
        auto take = [&](uint32_t i) {
            if (seen[i] == query || !(entries[i].layerBit & mask)) return;
            seen[i] = query;
            const b2AABB& box = entries[i].box;
            // Sharing a cell only means being near, so the boxes themselves are compared; boxes
            // that merely share an edge count as meeting.
            if (box.lowerBound.x <= upper.x && lower.x <= box.upperBound.x && box.lowerBound.y <= upper.y &&
                lower.y <= box.upperBound.y)
                out.push_back(entries[i].fixture);
        };
        // Results come out with large shapes first and then cell by cell, not in creation order,
        // so a caller that needs an order has to sort.
        for (uint32_t i : large) take(i);
        if (!entries.empty())
            for (int r = Row(lower.y); r <= Row(upper.y); ++r)
                for (int c = Column(lower.x); c <= Column(upper.x); ++c)
                    for (uint32_t i : cells[size_t(r) * size_t(columns) + size_t(c)]) take(i);
        return out;
    }
};

// --- world -------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(scene),
      world_(std::make_unique<b2World>(b2Vec2(0, kGravity))),
      listener_(std::make_unique<Listener>(*this)),
      filter_(std::make_unique<Filter>(*this)),
      syncedMatrixVersion_(Physics2D::layerCollisionVersion()) {
    // The world keeps plain pointers to both objects, so they have to live as long as it does.
    world_->SetContactListener(listener_.get());
    world_->SetContactFilter(filter_.get());
    world_->SetAllowSleeping(false);  // sleeping bodies stop reporting contacts
}

PhysicsWorld::~PhysicsWorld() {
    // The scene tears its objects down first; anything left just forgets us.
    for (Collider2D* c : colliders_) {
        // Only the pointers are cleared here; the bodies and fixtures themselves are freed along
        // with the world below.
        c->world_ = nullptr;
        c->fixture_ = nullptr;
        c->ownBody_ = nullptr;
        c->attached_ = nullptr;
    }
    for (Rigidbody2D* rb : bodies_) {
        rb->world_ = nullptr;
        rb->body_ = nullptr;
        rb->colliders_.clear();
    }
    // Done by hand so that the world goes while the listener and filter it points to still exist.
    world_.reset();
}

Vector2 PhysicsWorld::gravity() const { return V2(world_->GetGravity()); }
void PhysicsWorld::SetGravity(Vector2 g) { world_->SetGravity(B2(g)); }
int PhysicsWorld::bodyCount() const { return world_->GetBodyCount(); }

// Fixtures carry the slot number plus one, so 0 can mean no collider: slot 4 is stored as 5 and
// read from slots_[4]. A slot that was given up reads null.
Collider2D* PhysicsWorld::FromFixture(b2Fixture* f) const {
    uintptr_t handle = f->GetUserData().pointer;
    if (handle == 0 || handle > slots_.size()) return nullptr;
    return slots_[handle - 1];
}

// --- registration --------------------------------------------------------------

void PhysicsWorld::Register(Collider2D& c) {
    // Registering again changes nothing. No fixture is made here either; Enable queues the
    // collider and the next Sync builds it.
    if (c.world_) return;
    ++shapesVersion_;
    ++c.gameObject()->colliderCount_;
    c.world_ = this;
    c.self_ = c.ref<Collider2D>();
    // Freed slots are used again before the table grows, so slots_ is never longer than the
    // largest number of colliders held at once.
    if (!freeSlots_.empty()) {
        c.slot_ = freeSlots_.back();
        freeSlots_.pop_back();
        slots_[c.slot_] = &c;
    } else {
        c.slot_ = uint32_t(slots_.size());
        slots_.push_back(&c);
    }
    // Keeps colliders_ sorted by creation order even when an older collider registers late. The
    // binary search in Unregister depends on it.
    auto at = std::upper_bound(colliders_.begin(), colliders_.end(), &c, [](const Collider2D* a, const Collider2D* b) {
        return a->creationOrder_ < b->creationOrder_;
    });
    colliders_.insert(at, &c);
    c.attachDirty_ = true;
    c.shapeDirty_ = true;
}

// The fixture goes first, while the slot still leads to the collider: destroying it ends its
// touching contacts, and Record drops an end whose collider it can't find.
void PhysicsWorld::Unregister(Collider2D& c) {
    if (c.world_ != this) return;
    ++shapesVersion_;
    if (GameObject* o = c.gameObject(); o && o->colliderCount_ > 0) --o->colliderCount_;
    DropFixture(c);
    Detach(c);
    // dirty_ holds plain pointers, so one left behind would be followed by the next Sync after the
    // collider is gone.
    if (c.queued_) {
        std::erase(dirty_, &c);
        c.queued_ = false;
    }
    auto at = std::lower_bound(colliders_.begin(), colliders_.end(), &c, [](const Collider2D* a, const Collider2D* b) {
        return a->creationOrder_ < b->creationOrder_;
    });
    if (at != colliders_.end() && *at == &c) colliders_.erase(at);
    slots_[c.slot_] = nullptr;
    freeSlots_.push_back(c.slot_);
    c.participating_ = false;
    c.world_ = nullptr;
}

// Builds nothing yet. The body is looked up afresh at the next Sync, since the collider may have
// moved under another one while it was off.
void PhysicsWorld::Enable(Collider2D& c) {
    ++shapesVersion_;
    c.participating_ = true;
    c.attachDirty_ = true;
    Queue(c);
}

// The collider keeps its slot and its place in colliders_, so Enable can bring it back without
// registering. If it is still queued, SyncCollider stops before building a fixture.
void PhysicsWorld::Disable(Collider2D& c) {
    ++shapesVersion_;
    c.participating_ = false;
    DropFixture(c);  // its touching contacts end now
}

// The flag keeps a collider from entering dirty_ twice, however many changes it sees before the
// next Sync.
void PhysicsWorld::Queue(Collider2D& c) {
    if (c.queued_) return;
    c.queued_ = true;
    dirty_.push_back(&c);
}

// Removes the Box2D side of a collider but leaves it registered. Marking the shape dirty makes the
// next sync build it again if the collider still takes part.
void PhysicsWorld::DropFixture(Collider2D& c) {
    if (c.fixture_) {
        ++shapesVersion_;
        c.fixture_->GetBody()->DestroyFixture(c.fixture_);
        c.fixture_ = nullptr;
        // A body's mass data comes from its fixtures, so losing one means working it out again.
        if (c.attached_) c.attached_->massDirty_ = true;
    }
    if (c.ownBody_) {
        world_->DestroyBody(c.ownBody_);
        c.ownBody_ = nullptr;
    }
    c.shapeDirty_ = true;
}

// Call DropFixture before this: it needs attached_ to flag the body whose mass changes.
void PhysicsWorld::Detach(Collider2D& c) {
    if (!c.attached_) return;
    std::erase(c.attached_->colliders_, &c);
    c.attached_ = nullptr;
}

// An object gets one body at most. A second Rigidbody2D is refused with world_ left null, so
// unregistering it later has no effect on the first.
void PhysicsWorld::Register(Rigidbody2D& rb) {
    ++shapesVersion_;
    if (rb.world_) return;
    GameObject* o = rb.gameObject();
    if (bodyOf_.count(o)) {
        Log::Error("a second Rigidbody2D on \"" + o->name + "\" does nothing");
        return;
    }
    rb.world_ = this;
    b2BodyDef def;
    def.type = B2Type(rb.bodyType);
    Vector3 p = o->position();
    def.position = {p.x, p.y};
    def.angle = o->rotation() * kDeg2Rad;
    def.allowSleep = false;
    def.fixedRotation = rb.freezeRotation;
    def.gravityScale = rb.gravityScale;
    def.enabled = false;  // OnEnable switches it on
    rb.body_ = world_->CreateBody(&def);
    // The applied values record what Box2D was last given; SyncBody compares the public fields
    // with them to find what the game has changed.
    rb.appliedType_ = rb.bodyType;
    rb.appliedGravityScale_ = rb.gravityScale;
    rb.appliedFreeze_ = rb.freezeRotation;
    rb.appliedMass_ = rb.mass;
    rb.massDirty_ = true;
    rb.syncedVersion_ = o->transformVersion();
    bodies_.push_back(&rb);
    bodyOf_[o] = &rb;
    MarkSubtree(o);  // colliders already here move onto the new body
}

// Colliders are queued rather than moved at once. By the next Sync this body has left bodyOf_, so
// FindBodyFor gives them an ancestor's body or none.
void PhysicsWorld::Unregister(Rigidbody2D& rb) {
    ++shapesVersion_;
    if (rb.world_ != this) return;
    auto attached = rb.colliders_;
    for (Collider2D* c : attached) {
        // Has to come before DestroyBody, which frees the fixtures still on the body and would
        // leave fixture_ pointing at freed memory.
        DropFixture(*c);
        c->attached_ = nullptr;
        c->attachDirty_ = true;  // back on a static body (or an ancestor's body)
        Queue(*c);
    }
    rb.colliders_.clear();
    if (rb.body_) world_->DestroyBody(rb.body_);
    rb.body_ = nullptr;
    auto it = bodyOf_.find(rb.gameObject());
    if (it != bodyOf_.end() && it->second == &rb) bodyOf_.erase(it);
    std::erase(bodies_, &rb);
    rb.participating_ = false;
    rb.world_ = nullptr;
}

// A body that is switched off keeps its fixtures, but Box2D takes them out of collision and ends
// their contacts.
void PhysicsWorld::Enable(Rigidbody2D& rb, bool on) {
    rb.participating_ = on;
    if (rb.body_ && rb.body_->IsEnabled() != on) rb.body_->SetEnabled(on);
}

// Goes through the whole subtree, also past children that have a body of their own. Their
// colliders find the same nearest body again, so SyncCollider leaves them where they are.
void PhysicsWorld::MarkSubtree(GameObject* o) {
    for (auto& comp : o->components())
        if (auto* c = dynamic_cast<Collider2D*>(comp.get()); c && c->world_ == this) {
            c->attachDirty_ = true;
            Queue(*c);
        }
    for (GameObject* child : o->children()) MarkSubtree(child);
}

// The nearest body wins, starting with the object itself and going up through its parents. Null
// means the collider needs a static body of its own.
Rigidbody2D* PhysicsWorld::FindBodyFor(const GameObject* o) const {
    if (bodyOf_.empty()) return nullptr;
    for (const GameObject* p = o; p; p = p->parent())
        if (auto it = bodyOf_.find(p); it != bodyOf_.end()) return it->second;
    return nullptr;
}

// --- pushing the scene to Box2D ----------------------------------------------

void PhysicsWorld::SyncTransforms() { Sync(false); }

// Brings one body fully up to date before it is used directly. Sync may return early because its
// checks don't look at fields such as gravityScale or mass, so the body is synced again by itself.
void PhysicsWorld::Prepare(Rigidbody2D& rb) {
    Sync(false);
    SyncBody(rb);
    if (rb.massDirty_) ApplyMass(rb);
}

// Brings Box2D in line with the scene, doing as little as the epochs allow. The epochs are read
// first and stored last, so a change that came in during the pass still counts as new at the next
// call.
void PhysicsWorld::Sync(bool beforeStep) {
    uint64_t transformEpoch = GameObject::transformEpoch();
    uint64_t hierarchyEpoch = GameObject::hierarchyEpoch();
    uint64_t matrixVersion = Physics2D::layerCollisionVersion();
    bool moved = transformEpoch != syncedTransformEpoch_;
    bool reparented = hierarchyEpoch != syncedHierarchyEpoch_;
    bool matrixChanged = matrixVersion != syncedMatrixVersion_;
    // Before a step the pass always runs, because changed body settings are only noticed by
    // SyncBody and move none of the numbers compared here.
    if (!beforeStep && !moved && !reparented && !matrixChanged && dirty_.empty()) return;
    ++shapesVersion_;

    // Bodies go before colliders, so that a fixture made below is placed by its body's new
    // transform.
    for (Rigidbody2D* rb : bodies_) SyncBody(*rb);
    std::vector<Ref<GameObject>> movedObjects = scene_.TakeMoved();
    if (reparented || matrixChanged) {
        // Visiting each registered collider also covers the queued ones and resets their flags, so
        // dirty_ can simply be emptied afterwards.
        for (Collider2D* c : colliders_) SyncCollider(*c, reparented, matrixChanged);
        dirty_.clear();
    } else if (moved) {
        // Only the objects that moved (the scene notes those with colliders)
        // and the colliders queued for another reason: a board holds well
        // over a thousand colliders and most frames move a handful.
        for (const Ref<GameObject>& r : movedObjects) {
            GameObject* o = r.get();
            if (!o) continue;
            for (const auto& comp : o->components()) {
                auto* c = comp->As<Collider2D>();
                if (!c || c->world_ != this || !c->participating_) continue;
                // The version check skips an object whose present transform its collider already
                // has; the other three reasons need a sync even then.
                if (c->queued_ || c->attachDirty_ || !c->fixture_ || o->transformVersion() != c->syncedVersion_)
                    SyncCollider(*c, false, false);
            }
        }
        auto queued = std::move(dirty_);
        dirty_.clear();
        // A collider already handled in the loop above has had its flag cleared and is not synced
        // a second time.
        for (Collider2D* c : queued)
            if (c->queued_) SyncCollider(*c, false, false);
    } else {
        auto queued = std::move(dirty_);
        dirty_.clear();
        for (Collider2D* c : queued)
            if (c->queued_) SyncCollider(*c, false, false);
    }
    // Comes last because fixtures built or dropped above change what the mass is worked out from.
    for (Rigidbody2D* rb : bodies_)
        if (rb->massDirty_) ApplyMass(*rb);
    syncedTransformEpoch_ = transformEpoch;
    syncedHierarchyEpoch_ = hierarchyEpoch;
    syncedMatrixVersion_ = matrixVersion;
}

// Sends only the settings that differ from those last applied, then the pose if the object's
// transform version has moved.
void PhysicsWorld::SyncBody(Rigidbody2D& rb) {
    b2Body* b = rb.body_;
    if (!b) return;
    if (b->IsEnabled() != rb.participating_) b->SetEnabled(rb.participating_);
    if (rb.bodyType != rb.appliedType_) {
        b->SetType(B2Type(rb.bodyType));
        rb.appliedType_ = rb.bodyType;
        // Box2D recomputes the mass from the fixtures when the type changes, which would undo the
        // mass the game set. Fixing or freeing the rotation does the same.
        rb.massDirty_ = true;
    }
    if (rb.gravityScale != rb.appliedGravityScale_) {
        b->SetGravityScale(rb.gravityScale);
        rb.appliedGravityScale_ = rb.gravityScale;
    }
    if (rb.freezeRotation != rb.appliedFreeze_) {
        b->SetFixedRotation(rb.freezeRotation);
        rb.appliedFreeze_ = rb.freezeRotation;
        rb.massDirty_ = true;
    }
    if (rb.mass != rb.appliedMass_) rb.massDirty_ = true;

    const GameObject* o = rb.gameObject();
    uint64_t v = o->transformVersion();
    if (v == rb.syncedVersion_) return;
    Vector3 p = o->position();
    float angle = o->rotation() * kDeg2Rad;
    // Compared by value as well, because SetTransform updates the broad phase for each fixture of
    // the body, which is wasted when the pose is already right.
    if (!(b->GetPosition() == b2Vec2(p.x, p.y)) || b->GetAngle() != angle) b->SetTransform({p.x, p.y}, angle);
    rb.syncedVersion_ = v;
}

// Clears the flag even for a body that is not dynamic. Turning it dynamic later sets the flag
// again in SyncBody, so the mass is not lost.
void PhysicsWorld::ApplyMass(Rigidbody2D& rb) {
    rb.massDirty_ = false;
    rb.appliedMass_ = rb.mass;
    b2Body* b = rb.body_;
    if (!b || b->GetType() != b2_dynamicBody) return;
    // Box2D derives mass from shape areas; keep its centre and the shape of
    // its inertia but scale them to the mass the game asked for.
    b->ResetMassData();
    b2MassData md;
    b->GetMassData(&md);
    // A mass of zero or less becomes a tiny positive one, since Box2D would replace it with 1.
    float m = std::max(rb.mass, 1e-4f);
    if (md.mass > 0) {
        // Inertia grows in step with mass: shapes that give mass 4 and inertia 2 end with inertia
        // 0.5 when the game asks for mass 1.
        md.I *= m / md.mass;
    } else {
        // With no fixtures there is no shape to scale; zero inertia means that torque doesn't turn
        // the body.
        md.center.SetZero();
        md.I = 0;
    }
    md.mass = m;
    b->SetMassData(&md);
}

// Works in three stages: find the body the collider belongs to, express its shape in that body's
// frame, then build, keep or refilter the fixture.
void PhysicsWorld::SyncCollider(Collider2D& c, bool reparented, bool matrixChanged) {
    // Cleared before the early returns, so a disabled collider that was queued can be queued again
    // later.
    c.queued_ = false;
    const GameObject* o = c.gameObject();
    uint64_t v = o->transformVersion();
    bool moved = v != c.syncedVersion_;
    // The hierarchy epoch only says that something was reparented, so just the colliders whose
    // transform version has moved repeat the lookup.
    if (c.attachDirty_ || (reparented && moved)) {
        Rigidbody2D* rb = FindBodyFor(o);
        if (rb != c.attached_) {
            // Box2D can't hand a fixture from one body to another, so it is destroyed here and
            // built on the new body below.
            DropFixture(c);
            Detach(c);
            if (rb) {
                c.attached_ = rb;
                rb->colliders_.push_back(&c);
            }
        }
        c.attachDirty_ = false;
    }
    // The attachment above is kept current even for a disabled collider; only the fixture waits
    // until it takes part again.
    if (!c.participating_) return;
    if (!moved && !matrixChanged && c.fixture_ && !c.shapeDirty_) return;

    // The shape in the frame of the body it sits on.
    const GameObject* bodyObject = c.attached_ ? c.attached_->gameObject() : o;
    Vector3 scale = o->lossyScale();
    Collider2D::Shape shape;
    // Sizes take the absolute scale and the offset below the signed one. With scale -2 an offset
    // of 1 goes to -2, while the size is doubled and stays positive, as a mirrored object needs.
    c.ScaledSize({std::fabs(scale.x), std::fabs(scale.y)}, shape);
    if (bodyObject == o) {
        shape.center = {c.offset_.x * scale.x, c.offset_.y * scale.y};
    } else {
        // Box2D bodies have no scale, so the centre is taken in the world and turned back into the
        // body's frame. With the body at (5, 0) turned 90 degrees and the centre at (5, 2), the
        // difference (0, 2) becomes (2, 0).
        Vector2 world = o->TransformPoint(Vector3(c.offset_)).xy();
        float bodyAngle = bodyObject->rotation() * kDeg2Rad;
        shape.center = Rotate(world - bodyObject->position().xy(), -bodyAngle);
        // A circle looks the same at any angle, so its angle stays 0 whichever way the object
        // turns.
        shape.angle = shape.circle ? 0.f : (o->rotation() - bodyObject->rotation()) * kDeg2Rad;
    }

    b2Body* body = nullptr;
    if (c.attached_) {
        body = c.attached_->body_;
    } else {
        Vector3 p = o->position();
        float angle = o->rotation() * kDeg2Rad;
        // A collider without a Rigidbody2D sits on a static body of its own. Moving the object
        // then moves that body and the fixture can stay.
        if (!c.ownBody_) {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = {p.x, p.y};
            def.angle = angle;
            c.ownBody_ = world_->CreateBody(&def);
        } else if (moved && (!(c.ownBody_->GetPosition() == b2Vec2(p.x, p.y)) || c.ownBody_->GetAngle() != angle)) {
            c.ownBody_->SetTransform({p.x, p.y}, angle);
        }
        body = c.ownBody_;
    }

    // The shape is relative to its body, so an object that moves together with its body usually
    // keeps its fixture; a change of scale or of the offset from the body leads to a new one.
    if (!c.fixture_ || c.shapeDirty_ || !(shape == c.builtShape_)) {
        if (c.fixture_) {
            // Ends the touching contacts at once, while the new fixture begins its own in the next
            // step. DispatchEvents joins the two, provided it doesn't run in between.
            c.fixture_->GetBody()->DestroyFixture(c.fixture_);
            c.fixture_ = nullptr;
        }
        b2PolygonShape box;
        b2CircleShape circle;
        b2FixtureDef def;
        if (shape.circle) {
            circle.m_p = B2(shape.center);
            circle.m_radius = shape.radius;
            def.shape = &circle;
        } else {
            box.SetAsBox(std::max(shape.halfExtents.x, kMinHalfExtent), std::max(shape.halfExtents.y, kMinHalfExtent),
                         B2(shape.center), shape.angle);
            def.shape = &box;
        }
        def.density = 1;  // only the proportions matter: ApplyMass sets the total
        def.friction = kFriction;
        def.restitution = 0;
        def.isSensor = c.isTrigger_;
        def.userData.pointer = uintptr_t(c.slot_) + 1;
        c.fixture_ = body->CreateFixture(&def);
        c.builtShape_ = shape;
        // CreateFixture makes Box2D work out the mass from the shapes again, so the game's mass
        // has to be put back.
        if (c.attached_) c.attached_->massDirty_ = true;
    } else if (matrixChanged || o->layer() != c.syncedLayer_) {
        // Makes Box2D ask the filter again about existing contacts. A newly built fixture doesn't
        // need this, as its pairs have yet to be filtered.
        c.fixture_->Refilter();
    }
    c.syncedLayer_ = o->layer();
    c.syncedVersion_ = v;
    c.shapeDirty_ = false;
}

// --- stepping ------------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
    Sync(true);
    // Sync has raised the version already, but the step moves the bodies after that, so anything
    // cached in between must lapse too.
    ++shapesVersion_;
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    WriteBack();
    // Writing positions back moved only what Box2D already knows.
    syncedTransformEpoch_ = GameObject::transformEpoch();
    // Runs after the step so that pairs which go on touching report this step's points and
    // velocities.
    RefreshManifolds();
}

// Copies poses from Box2D to the objects. Static and disabled bodies are left out, since the step
// doesn't move them.
void PhysicsWorld::WriteBack() {
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->body_;
        if (!b || !b->IsEnabled() || b->GetType() == b2_staticBody) continue;
        GameObject* o = rb->gameObject();
        b2Vec2 p = b->GetPosition();
        Vector3 now = o->position();
        // Sets the position only when it differs, so that a body at rest doesn't count as moved; z
        // is kept because Box2D knows nothing of it.
        if (now.x != p.x || now.y != p.y) o->SetPosition({p.x, p.y, now.z});
        if (!rb->freezeRotation) {
            float degrees = b->GetAngle() * kRad2Deg;
            if (o->rotation() != degrees) o->SetRotation(degrees);
        }
        // Without this the next SyncBody would take the pose written here for a move by the game
        // and check it against the body again.
        rb->syncedVersion_ = o->transformVersion();
    }
}

// --- contacts --------------------------------------------------------------------

PhysicsWorld::ContactInfo PhysicsWorld::InfoOf(b2Contact* contact, bool aIsLo) const {
    ContactInfo info;
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    int n = contact->GetManifold()->pointCount;
    if (n > 0) {
        // The contact point is the mean of the manifold's points: (0, 0) and (2, 0) give (1, 0).
        // With no points it keeps its default.
        b2Vec2 sum(0, 0);
        for (int i = 0; i < n; ++i) sum += wm.points[i];
        info.point = V2(sum) / float(n);
    }
    info.normal = V2(wm.normal);
    // These are the velocities of the bodies' centres of mass; spin is not included.
    b2Vec2 va = contact->GetFixtureA()->GetBody()->GetLinearVelocity();
    b2Vec2 vb = contact->GetFixtureB()->GetBody()->GetLinearVelocity();
    info.relativeVelocity = V2(vb - va);
    if (!aIsLo) {
        info.normal = -info.normal;
        info.relativeVelocity = -info.relativeVelocity;
    }
    return info;
}

// Called during the step and also whenever a touching fixture is destroyed. Sorting the two by
// creation order gives a pair one key, whichever way round Box2D reports it.
void PhysicsWorld::Record(b2Contact* contact, bool begin) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* a = FromFixture(fa);
    Collider2D* b = FromFixture(fb);
    if (!a || !b) return;
    bool aIsLo = a->creationOrder_ < b->creationOrder_;
    Collider2D* lo = aIsLo ? a : b;
    Collider2D* hi = aIsLo ? b : a;
    RawContact r;
    r.key = {lo->creationOrder_, hi->creationOrder_};
    // References rather than pointers, because either collider may be destroyed before
    // DispatchEvents gets to the record.
    r.lo = lo->self_;
    r.hi = hi->self_;
    r.begin = begin;
    r.sensor = fa->IsSensor() || fb->IsSensor();
    // A sensor has no manifold to read, and DispatchEvents doesn't use the details of an end.
    if (begin && !r.sensor) r.info = InfoOf(contact, aIsLo);
    raw_.push_back(std::move(r));
}

// Updates the pairs known from earlier dispatches, so that their stay events aren't stuck with the
// values of the first touch.
void PhysicsWorld::RefreshManifolds() {
    if (pairs_.empty()) return;
    for (b2Contact* k = world_->GetContactList(); k; k = k->GetNext()) {
        if (!k->IsTouching() || k->GetFixtureA()->IsSensor() || k->GetFixtureB()->IsSensor()) continue;
        Collider2D* a = FromFixture(k->GetFixtureA());
        Collider2D* b = FromFixture(k->GetFixtureB());
        if (!a || !b) continue;
        bool aIsLo = a->creationOrder_ < b->creationOrder_;
        PairKey key{std::min(a->creationOrder_, b->creationOrder_), std::max(a->creationOrder_, b->creationOrder_)};
        // A pair not found here began since the last dispatch; its record in raw_ already carries
        // its details.
        if (auto it = pairs_.find(key); it != pairs_.end()) it->second.info = InfoOf(k, aIsLo);
    }
}

// Compares where each pair stood at the last dispatch with where the records leave it, brings
// pairs_ up to date, and only then calls the game.
void PhysicsWorld::DispatchEvents() {
    if (raw_.empty() && pairs_.empty()) return;

    // Fold the step's begins and ends into one change per pair. An end and a
    // begin in the same step (a fixture rebuilt, a body moved between
    // bodies) is no change at all; a begin and an end is a brief touch.
    struct Change {
        // `was` is the state at the last dispatch, `now` the state after the records read so far,
        // and `begun` tells a brief touch from a lone end, which sends nothing.
        bool was = false, now = false, begun = false;
        Pair before, latest;
    };
    std::map<PairKey, Change> changes;
    for (RawContact& r : raw_) {
        auto [it, fresh] = changes.try_emplace(r.key);
        Change& ch = it->second;
        if (fresh) {
            // Looked up only on the pair's first record. For a touching pair, an end followed by a
            // begin takes `now` from true to false to true, and the outcome is a stay.
            if (auto p = pairs_.find(r.key); p != pairs_.end()) {
                ch.was = ch.now = true;
                ch.before = ch.latest = p->second;
            }
        }
        if (r.begin) {
            ch.now = ch.begun = true;
            ch.latest = Pair{r.lo, r.hi, r.sensor, r.info};
        } else {
            ch.now = false;
        }
    }
    // Emptied before the callbacks run: contacts that end because a callback destroys something
    // are kept for the next dispatch.
    raw_.clear();

    std::vector<Outgoing> out;
    // Pairs without a record are still touching, as Box2D reports only beginnings and ends.
    for (auto& [key, pair] : pairs_)
        if (!changes.count(key)) out.push_back({key, Phase::Stay, pair});
    for (auto& [key, ch] : changes) {
        if (ch.was && ch.now) {
            if (ch.before.sensor != ch.latest.sensor) {  // trigger flag flipped while touching
                out.push_back({key, Phase::Exit, ch.before});
                out.push_back({key, Phase::Enter, ch.latest});
            } else {
                out.push_back({key, Phase::Stay, ch.latest});
            }
        } else if (ch.was) {
            // The exit goes out with the data from before, so it is of the same kind, trigger or
            // collision, as the enter that preceded it.
            out.push_back({key, Phase::Exit, ch.before});
        } else if (ch.now) {
            out.push_back({key, Phase::Enter, ch.latest});
        } else if (ch.begun) {
            out.push_back({key, Phase::Enter, ch.latest});
            out.push_back({key, Phase::Exit, ch.latest});
        }
        if (ch.now)
            pairs_[key] = ch.latest;
        else
            pairs_.erase(key);
    }
    // Pairs are served in creation order. The sort must be stable, because an exit and an enter of
    // one pair share a key and have to stay in the order they were added.
    std::stable_sort(out.begin(), out.end(), [](const Outgoing& a, const Outgoing& b) { return a.key < b.key; });

    for (const Outgoing& o : out) {
        // The collider made first hears of the contact before the other one does.
        Send(o, true);
        Send(o, false);
    }
}

// Tells one side of a pair about the contact. The locked pointers keep both colliders alive until
// the callbacks are done, even if one of them destroys an object.
void PhysicsWorld::Send(const Outgoing& out, bool fromLo) {
    std::shared_ptr<Collider2D> self = (fromLo ? out.pair.lo : out.pair.hi).weak().lock();
    if (!self || !self->gameObject()) return;
    // The other side may be gone (destroyed with its object): it reads null.
    std::shared_ptr<Collider2D> other = (fromLo ? out.pair.hi : out.pair.lo).weak().lock();
    Collider2D* otherRaw = other && other->gameObject() ? other.get() : nullptr;

    Collision2D col;
    col.collider = otherRaw;
    col.otherCollider = self.get();
    col.gameObject = otherRaw ? otherRaw->gameObject() : nullptr;
    col.point = out.pair.info.point;
    // The stored values run from the first collider to the second, so the second gets them
    // reversed. Either side sees a normal pointing towards the other and the other's velocity
    // relative to its own.
    col.normal = fromLo ? out.pair.info.normal : -out.pair.info.normal;
    col.relativeVelocity = fromLo ? out.pair.info.relativeVelocity : -out.pair.info.relativeVelocity;

    auto deliver = [&](GameObject* target) {
        ForEachComponent(target, [&](Component& c) {
            if (out.pair.sensor) {
                switch (out.phase) {
                    case Phase::Enter: c.OnTriggerEnter2D(otherRaw); break;
                    case Phase::Stay: c.OnTriggerStay2D(otherRaw); break;
                    case Phase::Exit: c.OnTriggerExit2D(otherRaw); break;
                }
            } else {
                switch (out.phase) {
                    case Phase::Enter: c.OnCollisionEnter2D(col); break;
                    case Phase::Stay: c.OnCollisionStay2D(col); break;
                    case Phase::Exit: c.OnCollisionExit2D(col); break;
                }
            }
        });
    };
    GameObject* own = self->gameObject();
    deliver(own);
    // The object holding the body hears about contacts of colliders on its children too, but not
    // twice when it holds the collider itself. attached_ is read after the first delivery, which
    // may have changed it.
    if (Rigidbody2D* rb = self->attached_; rb && rb->gameObject() != own) deliver(rb->gameObject());
}

// --- pointer ---------------------------------------------------------------------

void PhysicsWorld::DispatchPointer() {
    // Without a mapping from screen to world there is no point to test, so hover and press stay as
    // they were.
    if (!screenToWorld) return;
    // The keys' aim points into the field and presses nothing there; the
    // mouse still hovers meanwhile.
    const Pointer& p = Input::pointer();
    const bool aim = p.source == PointerSource::Aim;
    Collider2D* top = TopmostAt(screenToWorld(aim ? Input::mousePosition() : p.position));
    GameObject* over = top ? top->gameObject() : nullptr;

    auto send = [](GameObject* target, void (Component::*hook)()) {
        ForEachComponent(target, [&](Component& c) { (c.*hook)(); });
    };
    GameObject* was = hovered_.get();
    if (over != was) {
        // Stored before the hooks run, and as a reference, so that an object destroyed in the
        // meantime reads null in the next frame.
        hovered_ = over ? over->ref() : Ref<GameObject>();
        send(was, &Component::OnPointerExit);
        send(over, &Component::OnPointerEnter);
    }
    if (aim) return;
    if (p.down) {
        // Remembers where the press began. A press on empty ground stores null, so letting go over
        // an object afterwards does nothing.
        pressed_ = over ? over->ref() : Ref<GameObject>();
        send(over, &Component::OnPointerDown);
    }
    if (p.up) {
        GameObject* pressed = pressed_.get();
        pressed_.reset();
        // Only a release over the object that was pressed counts; the press is forgotten in either
        // case.
        if (pressed && pressed == over && !p.canceled) send(over, &Component::OnPointerUp);
    }
}

// --- queries ---------------------------------------------------------------------

std::vector<b2Fixture*>& PhysicsWorld::Candidates(Vector2 lower, Vector2 upper) {
    // Collects fixtures whose boxes in Box2D's tree meet the given one. Those boxes are somewhat
    // larger than the shapes, so callers must test further. The result lives in scratch_ and lasts
    // until the next call.
    struct Gather final : b2QueryCallback {
        std::vector<b2Fixture*>* out = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            out->push_back(f);
            return true;
        }
    };
    Sync(false);
    scratch_.clear();
    Gather gather;
    gather.out = &scratch_;
    b2AABB box;
    box.lowerBound = B2(lower);
    box.upperBound = B2(upper);
    world_->QueryAABB(&gather, box);
    return scratch_;
}

// The smallest z is on top, and the newer collider wins at equal z: at z = -1 a collider covers
// one at 0.
Collider2D* PhysicsWorld::TopmostAt(Vector2 point) {
    Collider2D* best = nullptr;
    if (!Finite(point)) return best;
    float bestZ = 0;
    for (b2Fixture* f : Candidates(point, point)) {
        Collider2D* c = FromFixture(f);
        if (!c || !f->TestPoint(B2(point))) continue;
        float z = c->gameObject()->position().z;
        if (!best || z < bestZ || (z == bestZ && c->creationOrder_ > best->creationOrder_)) {
            best = c;
            bestZ = z;
        }
    }
    return best;
}

// Packs the four 32-bit fields into two words and mixes them. Two questions with the same hash
// cost only time, since the map compares the questions themselves.
size_t PhysicsWorld::CircleQueryHash::operator()(const CircleQuery& q) const {
    uint64_t h = (uint64_t(q.x) << 32 | q.y) * 0x9E3779B97F4A7C15ull;
    h ^= (uint64_t(q.radius) << 32 | q.mask) + 0x632BE59BD9B4E019ull + (h << 6) + (h >> 2);
    return size_t(h);
}

std::vector<b2Fixture*>* PhysicsWorld::GridCandidates(Vector2 lower, Vector2 upper, uint32_t layerMask) {
    Sync(false);
    // Counts the queries since the shapes last changed. The first 15 return null and go through
    // Box2D's tree, the 16th builds the grid, and later ones use it until the version moves and
    // the count starts again.
    if (queriesVersion_ != shapesVersion_) {
        queriesVersion_ = shapesVersion_;
        queriesAtVersion_ = 0;
    }
    // A few queries are cheaper through Box2D's tree; a burst pays for the grid.
    if (++queriesAtVersion_ < 16) return nullptr;
    if (!grid_) grid_ = std::make_unique<ShapeGrid>();
    if (queriesAtVersion_ == 16) grid_->Build(colliders_);
    // Shapes count as touching within 10 epsilon (ShapesTouch): the box is
    // widened so that none of those is left out.
    const Vector2 margin(0.001f, 0.001f);
    return &grid_->Find(lower - margin, upper + margin, layerMask);
}

// Finds the colliders a circle touches, nearest shape centre first. Answers are remembered by
// question, so asking the same again while the shapes stand still costs one lookup.
std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vector2 centre, float radius, uint32_t layerMask) {
    if (!Finite(centre)) return {};
    // A negative or NaN radius becomes 0 and positive infinity becomes the longest cast, so the
    // box around the circle is always finite.
    radius = std::isfinite(radius) ? std::max(radius, 0.f) : (radius > 0 ? kLongestCast : 0.f);
    // Must come before the version check, as it may raise shapesVersion_ itself.
    Sync(false);
    if (answersVersion_ != shapesVersion_) {
        answers_.clear();
        answerPool_.clear();
        answersVersion_ = shapesVersion_;
    }
    // The key holds the exact bits of the floats. 0 and -0 thus count as two questions, which
    // costs a second search but gives the same answer.
    auto bits = [](float f) {
        uint32_t u;
        std::memcpy(&u, &f, sizeof u);
        return u;
    };
    const CircleQuery question{bits(centre.x), bits(centre.y), bits(radius), layerMask};
    // An answer is kept as a start and a count in the shared pool: (12, 3) stands for elements 12,
    // 13 and 14.
    if (auto it = answers_.find(question); it != answers_.end())
        return {answerPool_.begin() + it->second.first, answerPool_.begin() + it->second.first + it->second.second};
    b2CircleShape probe;
    probe.m_p = B2(centre);
    probe.m_radius = radius;
    b2Transform identity;
    identity.SetIdentity();
    std::vector<NearHit>& hits = nearHits_;
    hits.clear();
    const Vector2 lower = centre - Vector2(radius, radius), upper = centre + Vector2(radius, radius);
    std::vector<b2Fixture*>* fromGrid = GridCandidates(lower, upper, layerMask);
    for (b2Fixture* f : fromGrid ? *fromGrid : Candidates(lower, upper)) {
        Collider2D* c = FromFixture(f);
        // Candidates from Box2D's tree come from any layer, unlike those from the grid.
        if (!c || !InMask(c, layerMask)) continue;
        if (!ShapesTouch(&probe, identity, f->GetShape(), f->GetBody()->GetTransform())) continue;
        hits.push_back({(ShapeCentre(f) - centre).SqrLength(), c->creationOrder_, c});
    }
    // Makes the answer independent of whether the grid or the tree supplied the candidates, as the
    // two list them in different orders.
    std::sort(hits.begin(), hits.end());
    std::vector<Collider2D*> result;
    result.reserve(hits.size());
    for (const NearHit& h : hits) result.push_back(h.collider);
    // Has to come before the insert below, because the size of the pool at this moment is where
    // the answer starts.
    answers_.emplace(question, std::make_pair(uint32_t(answerPool_.size()), uint32_t(result.size())));
    answerPool_.insert(answerPool_.end(), result.begin(), result.end());
    return result;
}

// Picks the collider whose shape centre is nearest to the point, the older one on a tie. Unlike
// TopmostAt it pays no heed to z.
Collider2D* PhysicsWorld::OverlapPoint(Vector2 point, uint32_t layerMask) {
    const NearHit* best = nullptr;
    NearHit found{};
    if (!Finite(point)) return nullptr;
    for (b2Fixture* f : Candidates(point, point)) {
        Collider2D* c = FromFixture(f);
        if (!c || !InMask(c, layerMask) || !f->TestPoint(B2(point))) continue;
        NearHit h{(ShapeCentre(f) - point).SqrLength(), c->creationOrder_, c};
        if (!best || h < found) {
            found = h;
            best = &found;
        }
    }
    return best ? best->collider : nullptr;
}

// `length` serves only to turn fractions into distances; the caller passes it because it knows it
// already. Box2D reports no hit for a shape that contains the start of the ray.
std::vector<RaycastHit2D> PhysicsWorld::CastSegment(Vector2 p1, Vector2 p2, float length, uint32_t layerMask) {
    struct Hit {
        RaycastHit2D hit;
        uint64_t order;
    };
    struct Cast final : b2RayCastCallback {
        const PhysicsWorld* world = nullptr;
        uint32_t mask = 0;
        std::vector<Hit> hits;
        float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
            Collider2D* c = world->FromFixture(f);
            if (!c || !InMask(c, mask)) return -1;  // skip it, keep the full ray
            RaycastHit2D h;
            h.collider = c;
            h.point = V2(point);
            h.normal = V2(normal);
            h.fraction = fraction;
            hits.push_back({h, c->creationOrder_});
            return 1;  // keep going: every hit is wanted
        }
    };
    b2Vec2 a = B2(p1), b = B2(p2);
    // Box2D asserts on a ray of zero length.
    if (!Finite(p1) || !Finite(p2) || !((b - a).LengthSquared() > 0)) return {};
    Sync(false);
    Cast cast;
    cast.world = this;
    cast.mask = layerMask;
    world_->RayCast(&cast, a, b);
    // Box2D reports hits in the order of its tree, not along the ray.
    std::sort(cast.hits.begin(), cast.hits.end(), [](const Hit& x, const Hit& y) {
        return x.hit.fraction != y.hit.fraction ? x.hit.fraction < y.hit.fraction : x.order < y.order;
    });
    std::vector<RaycastHit2D> result;
    result.reserve(cast.hits.size());
    for (Hit& h : cast.hits) {
        // A hit at fraction 0.25 of a ray of length 8 lies at distance 2.
        h.hit.distance = h.hit.fraction * length;
        result.push_back(h.hit);
    }
    return result;
}

std::vector<RaycastHit2D> PhysicsWorld::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                   uint32_t layerMask) {
    // The direction may have any length above zero: (3, 4) with distance 10 is divided by 5 and
    // reaches (6, 8) from the origin. Written as !(x > 0), the checks turn away NaN as well.
    float len = direction.Length();
    if (!(distance > 0) || !(len > 0) || !std::isfinite(len)) return {};
    distance = std::min(distance, kLongestCast);
    return CastSegment(origin, origin + direction / len * distance, distance, layerMask);
}

// A segment whose ends coincide comes back empty from CastSegment.
std::vector<RaycastHit2D> PhysicsWorld::LinecastAll(Vector2 start, Vector2 end, uint32_t layerMask) {
    return CastSegment(start, end, (end - start).Length(), layerMask);
}

}  // namespace gp
