/*
 * Keeps the object tree, its lazily computed world transforms and the on/off life of components. A
 * setter changes local values and InvalidateTransform marks the subtree dirty; the next world read
 * runs UpdateWorld, which brings the ancestors up to date first. Attach, RefreshActive and
 * Component::SetEnabled share the awoken_ and enabledCalled_ flags, so what an inactive object
 * holds back is done when it becomes active. Hooks may call back into the object, so these flags
 * are set before the hook they stand for runs.
 */
#include "platform/GameObject.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/Log.h"
#include "platform/Scene.h"

namespace gp {
namespace {
uint64_t NextObjectId() {
    static uint64_t next = 1;
    return next++;
}
// Both count changes across all scenes, so a reader can keep the number it saw and skip work until
// it moves.
uint64_t gTransformEpoch = 1;
uint64_t gHierarchyEpoch = 1;
}  // namespace

GameObject::GameObject(Scene* scene, std::string n) : name(std::move(n)), scene_(scene), id_(NextObjectId()) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("layer " + std::to_string(layer) + " outside 0..31 on " + name);
        return;
    }
    layer_ = layer;
    ++transformVersion_;  // colliders re-read their filter when the version moves
    ++gTransformEpoch;
    NoteMoved();
}

void GameObject::NoteMoved() {
    if (colliderCount_ && scene_) scene_->NoteMoved(this);
}

// On an inactive object no hook runs here; RefreshActive calls Awake and OnEnable once the object
// becomes active.
void GameObject::Attach(std::shared_ptr<Component> c) {
    c->gameObject_ = this;
    components_.push_back(c);
    scene_->NoteUnstarted(c.get());
    scene_->NoteHooks(c.get());
    if (activeInHierarchy_ && !pendingDestroy_) {
        c->awoken_ = true;
        c->Awake();
        // Awake may have disabled the component, switched the object off or marked the component
        // for destruction, so all three are tested after it.
        if (c->enabled_ && activeInHierarchy_ && !c->pendingDestroy_) {
            c->enabledCalled_ = true;
            c->OnEnable();
        }
    }
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::RefreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // Children depend only on this combined value, so an unchanged one ends the walk: an object
    // switched on under an inactive parent stops here.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Index loops: hooks may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) {
        // The copied pointer keeps the component alive through its hooks even if the vector grows
        // or drops it meanwhile.
        auto c = components_[i];
        if (c->pendingDestroy_) continue;
        if (now) {
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            if (c->enabled_ && activeInHierarchy_ && !c->enabledCalled_) {
                c->enabledCalled_ = true;
                c->OnEnable();
            }
            if (!c->started_) scene_->NoteUnstarted(c.get());
        } else {
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
            scene_->StopRoutinesOf(c.get());
        }
    }
    // Passes the member and not `now`, since a hook above may have switched the object again.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive(activeInHierarchy_);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A loop in the tree would keep UpdateWorld, root and this very walk from ending.
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == this) {
            Log::Error("cannot parent " + name + " under its own child");
            return;
        }
    // Read before relinking: afterwards an object with a dirty transform would compute these from
    // the new parent.
    Vector3 wp = position();
    float wr = rotation();
    Vector3 ws = lossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    ++gHierarchyEpoch;
    if (worldPositionStays) {
        if (parent_) {
            Vector3 ps = parent_->lossyScale();
            localRotation_ = wr - parent_->rotation();
            // World scale 6 under a parent's 2 gives 3. A parent scale of zero cannot be divided
            // out, so the world value is kept as the local one.
            localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                           ps.z != 0 ? ws.z / ps.z : ws.z};
            localPosition_ = parent_->InverseTransformPoint(wp);
        } else {
            localPosition_ = wp;
            localRotation_ = wr;
            localScale_ = ws;
        }
    }
    InvalidateTransform();
    // Comes last, so that hooks find the new parent and the new transform in place.
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

GameObject* GameObject::Find(const std::string& path) const {
    const GameObject* cur = this;
    size_t start = 0;
    // "a/b" looks for a direct child "a", then for "b" among its children; the first match wins,
    // active or not. The `<=` lets an empty last part through, so "a/" asks for a child with an
    // empty name.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const GameObject* next = nullptr;
        for (auto* ch : cur->children_)
            if (ch->name == part && !ch->pendingDestroy_) {
                next = ch;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<GameObject*>(cur);
}

GameObject* GameObject::root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* p = this; p; p = p->parent_)
        if (p == ancestor) return true;
    return false;
}

void GameObject::InvalidateTransform() {
    worldDirty_ = true;
    ++transformVersion_;
    ++gTransformEpoch;
    NoteMoved();
    // There is no early stop at a child that is already dirty, because each descendant's version
    // must move with every change above it.
    for (auto* ch : children_) ch->InvalidateTransform();
}

void GameObject::UpdateWorld() const {
    if (!worldDirty_) return;
    if (parent_) {
        parent_->UpdateWorld();
        // Angles add and scales multiply per axis, so the skew of a turned child under an unevenly
        // scaled parent is not represented.
        worldRotation_ = parent_->worldRotation_ + localRotation_;
        worldScale_ = {parent_->worldScale_.x * localScale_.x, parent_->worldScale_.y * localScale_.y,
                       parent_->worldScale_.z * localScale_.z};
        worldPosition_ = parent_->TransformPoint(localPosition_);
    } else {
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
        worldPosition_ = localPosition_;
    }
    float r = worldRotation_ * kDeg2Rad;
    cos_ = std::cos(r);
    sin_ = std::sin(r);
    worldDirty_ = false;
}

void GameObject::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    InvalidateTransform();
}
void GameObject::SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    InvalidateTransform();
}
void GameObject::SetLocalScale(Vector3 s) {
    localScale_ = s;
    InvalidateTransform();
}
Vector3 GameObject::position() const {
    UpdateWorld();
    return worldPosition_;
}
float GameObject::rotation() const {
    UpdateWorld();
    return worldRotation_;
}
Vector3 GameObject::lossyScale() const {
    UpdateWorld();
    return worldScale_;
}
void GameObject::SetPosition(Vector3 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}
void GameObject::SetRotation(float degrees) {
    SetLocalRotation(parent_ ? degrees - parent_->rotation() : degrees);
}
// Scales, turns, then moves: local (1, 0) at scale 2, 90 degrees and position (5, 5) comes out at
// (5, 7).
Vector3 GameObject::TransformPoint(Vector3 local) const {
    UpdateWorld();
    float sx = local.x * worldScale_.x, sy = local.y * worldScale_.y;
    return {worldPosition_.x + cos_ * sx - sin_ * sy, worldPosition_.y + sin_ * sx + cos_ * sy,
            worldPosition_.z + local.z * worldScale_.z};
}
// Undoes TransformPoint in reverse order, so (5, 7) in its example returns to (1, 0). An axis with
// scale zero keeps its offset undivided.
Vector3 GameObject::InverseTransformPoint(Vector3 world) const {
    UpdateWorld();
    float dx = world.x - worldPosition_.x, dy = world.y - worldPosition_.y;
    float rx = cos_ * dx + sin_ * dy, ry = -sin_ * dx + cos_ * dy;
    auto safe = [](float v, float s) { return s != 0 ? v / s : v; };
    return {safe(rx, worldScale_.x), safe(ry, worldScale_.y), safe(world.z - worldPosition_.z, worldScale_.z)};
}
Vector2 GameObject::TransformDirection(Vector2 local) const {
    UpdateWorld();
    return {cos_ * local.x - sin_ * local.y, sin_ * local.x + cos_ * local.y};
}
uint64_t GameObject::transformVersion() const { return transformVersion_; }
uint64_t GameObject::transformEpoch() { return gTransformEpoch; }
uint64_t GameObject::hierarchyEpoch() { return gHierarchyEpoch; }

// ---------------------------------------------------------------------------

Component::~Component() = default;

Scene* Component::scene() const { return gameObject_ ? gameObject_->scene() : nullptr; }
// Only for an attached component: unlike scene(), this goes through gameObject_ without testing
// it.
Context& Component::context() const { return gameObject_->scene()->context(); }

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    OnEnabledChanged();
    // On an inactive object only the flag changes; RefreshActive reads it and calls OnEnable
    // later.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || pendingDestroy_) return;
    if (on && !enabledCalled_) {
        // Still unset when, for example, a hook run by RefreshActive enables a component further
        // down the list whose turn has not come.
        if (!awoken_) {
            awoken_ = true;
            Awake();
        }
        enabledCalled_ = true;
        OnEnable();
        if (!started_ && scene()) scene()->NoteUnstarted(this);
    } else if (!on && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !pendingDestroy_;
}

RoutineId Component::StartCoroutine(Routine routine) {
    Scene* s = scene();
    // Only the object's activity is tested, not enabled_, so a disabled component can still start
    // a routine. A refusal returns 0.
    if (!s || !gameObject_->activeInHierarchy()) {
        Log::Error("routine not started: " + (gameObject_ ? gameObject_->name : std::string("?")) +
                   " is inactive");
        return 0;
    }
    return s->StartRoutine(this, std::move(routine));
}

void Component::StopCoroutine(RoutineId id) {
    if (Scene* s = scene()) s->StopRoutine(id);
}

void Component::StopAllCoroutines() {
    if (Scene* s = scene()) s->StopRoutinesOf(this);
}

}  // namespace gp
