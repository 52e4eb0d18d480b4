/*
 * Changes positions, scales, angles, alphas or plain numbers over time. The Tweens functions add
 * an entry to a scene's TweenManager and return a handle, whose setters look the entry up by id
 * for as long as it is not dead. Tick passes the time to Advance, which waits out the delay, reads
 * the starting value, counts the runs and writes the eased value through Apply. Ending a tween
 * only sets a flag; Compact removes flagged entries after the outermost Tick, so callbacks may add
 * or kill tweens during a pass.
 */
#include "platform/Tween.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/Scene.h"
#include "platform/Tintable.h"

namespace gp {
namespace {
// Frame times are sums of floats: a run that is this close to its end has
// ended, so a 0.3 s tween takes 18 frames of 1/60 s, not 19.
constexpr double kEps = 1e-6;

// Handles may outlive their scene; they check the manager is still alive.
std::vector<TweenManager*>& LiveManagers() {
    static std::vector<TweenManager*> live;
    return live;
}

// One counter serves all managers, so an old handle cannot reach a newer tween, even if a new
// manager happens to sit at the address of a destroyed one.
uint64_t NextTweenId() {
    static uint64_t next = 1;
    return next++;
}
}  // namespace

struct TweenManager::Entry {
    struct FadeTarget {
        std::weak_ptr<Component> component;
        Tintable* tint = nullptr;  // valid while `component` is
        float from = 1;
    };

    uint64_t id = 0;
    TweenKind kind = TweenKind::Value;
    bool hasTarget = false;
    Ref<GameObject> target;
    // Only compared as an address, never followed; `target` tells whether the object is still
    // there.
    const GameObject* targetRaw = nullptr;
    // Kinds that change a single number keep it in x, MoveY and MoveLocalY included.
    Vector3 from, to;
    float duration = 0;
    float delay = 0;
    Ease ease = Ease::Default;
    int loops = 1;  // runs in all; negative: endless
    LoopType loopType = LoopType::Restart;
    std::function<void()> onComplete;
    std::function<void(float)> onUpdate;
    std::vector<FadeTarget> fades;

    double step = 0;    // seconds between value changes; 0: every tick
    double shownSlot = -1;  // the step of the manager's clock the value written last belongs to
    // No run has the number -1, so the first value is always written.
    int shownRun = -1;

    double waited = 0;  // seconds spent in the delay
    double run = 0;     // seconds into the current run
    int runsDone = 0;
    bool started = false;
    bool forward = true;
    bool dead = false;
};

namespace {
using Entry = TweenManager::Entry;

// Notes the present alpha of each tintable component, so that things of different alpha each fade
// from their own; with `tree` it goes on through all descendants.
void CollectTints(GameObject* obj, bool tree, std::vector<Entry::FadeTarget>& out) {
    for (auto& c : obj->components())
        if (auto* t = dynamic_cast<Tintable*>(c.get()); t && !c->pendingDestroy_)
            out.push_back({c, t, t->color().a});
    if (tree)
        for (auto* ch : obj->children()) CollectTints(ch, true, out);
}

// Runs once per tween, when the delay is over, so the tween starts from where the object is then
// and not from where it was when the tween was made. Value tweens already carry their start and
// may have no object.
void ReadStart(Entry& e, GameObject* obj) {
    switch (e.kind) {
        case TweenKind::Move: e.from = obj->position(); break;
        case TweenKind::MoveX: e.from.x = obj->position().x; break;
        case TweenKind::MoveY: e.from.x = obj->position().y; break;
        case TweenKind::MoveLocal: e.from = obj->localPosition(); break;
        case TweenKind::MoveLocalX: e.from.x = obj->localPosition().x; break;
        case TweenKind::MoveLocalY: e.from.x = obj->localPosition().y; break;
        case TweenKind::Scale: e.from = obj->localScale(); break;
        case TweenKind::Rotate: e.from.x = obj->localRotation(); break;
        case TweenKind::RotateBy:
            e.from.x = obj->localRotation();
            // Turns the amount into an absolute angle: an object at 30 degrees told to turn by 90
            // gets the target 120.
            e.to.x += e.from.x;
            break;
        case TweenKind::Fade:
        case TweenKind::FadeTree: CollectTints(obj, e.kind == TweenKind::FadeTree, e.fades); break;
        case TweenKind::Value: break;
    }
}

// Writes the value at share `p` of the way (already eased); `exact` names
// an end to write exactly instead (+1 the target, -1 the start).
void Apply(Entry& e, GameObject* obj, float p, int exact) {
    // The ends are copied from the stored values, so rounding in the interpolation cannot leave
    // the object slightly off.
    Vector3 v = exact > 0 ? e.to : exact < 0 ? e.from : e.from + (e.to - e.from) * p;
    switch (e.kind) {
        case TweenKind::Move: obj->SetPosition(v); break;
        case TweenKind::MoveX: {
            // The position is read afresh and only x replaced, so a MoveX and a MoveY can run on
            // one object together.
            Vector3 w = obj->position();
            w.x = v.x;
            obj->SetPosition(w);
            break;
        }
        case TweenKind::MoveY: {
            Vector3 w = obj->position();
            w.y = v.x;
            obj->SetPosition(w);
            break;
        }
        case TweenKind::MoveLocal: obj->SetLocalPosition(v); break;
        case TweenKind::MoveLocalX: {
            Vector3 l = obj->localPosition();
            l.x = v.x;
            obj->SetLocalPosition(l);
            break;
        }
        case TweenKind::MoveLocalY: {
            Vector3 l = obj->localPosition();
            l.y = v.x;
            obj->SetLocalPosition(l);
            break;
        }
        case TweenKind::Scale: obj->SetLocalScale(v); break;
        case TweenKind::Rotate:
        case TweenKind::RotateBy: obj->SetLocalRotation(v.x); break;
        case TweenKind::Fade:
        case TweenKind::FadeTree:
            for (auto& f : e.fades) {
                if (f.component.expired()) continue;
                Color c = f.tint->color();
                // Halfway from 0.8 to 0 a target gets 0.4; the clamp below holds the alpha in
                // range when an ease overshoots.
                float a = exact > 0 ? e.to.x : exact < 0 ? f.from : Lerp(f.from, e.to.x, p);
                c.a = Clamp01(a);
                f.tint->SetColor(c);
            }
            break;
        case TweenKind::Value:
            if (e.onUpdate) e.onUpdate(v.x);
            break;
    }
}

// The entry is marked dead before the callback runs, so the callback finds this tween inactive and
// may start another on the same object. Moving the callback out first keeps it from running twice.
void Finish(Entry& e) {
    e.dead = true;
    auto done = std::move(e.onComplete);
    e.onComplete = nullptr;
    if (done) done();
}

// Zero loops count as one run, and a negative count never has a last one. With three loops, the
// run that follows two finished ones is the last.
bool LastRun(const Entry& e) { return e.loops >= 0 && e.runsDone + 1 >= std::max(e.loops, 1); }

void EndRun(Entry& e, GameObject* obj) {
    Apply(e, obj, 0, e.forward ? 1 : -1);
    // Apply may have called onUpdate, and that may have killed the tween; a killed tween does not
    // complete.
    if (e.dead) return;
    if (LastRun(e)) {
        Finish(e);
        return;
    }
    ++e.runsDone;
    if (e.loopType == LoopType::Yoyo) e.forward = !e.forward;
}

void Advance(Entry& e, float dt, double clock) {
    GameObject* obj = nullptr;
    // A tween whose object is gone ends silently, without its onComplete.
    if (e.hasTarget && !(obj = e.target.get())) {
        e.dead = true;
        return;
    }
    if (!e.started) {
        e.waited += dt;
        if (e.waited + kEps < e.delay) return;
        e.started = true;
        ReadStart(e, obj);
        // Time beyond the delay counts towards the first run: a delay of 0.5 s passed at 0.51 s
        // starts the run 0.01 s in.
        e.run = std::max(0.0, e.waited - e.delay);
    } else {
        e.run += dt;
    }
    // This must be settled before the loop below, where a zero duration would never use up the
    // time of an endless tween, and before the division by the duration.
    if (e.duration <= kEps) {  // every tick ends one run
        EndRun(e, obj);
        return;
    }
    // One long tick can finish several runs: 0.75 s into runs of 0.3 s, two are counted and 0.15 s
    // is carried into the third. The ends of the runs skipped this way are not written.
    while (e.run + kEps >= e.duration) {
        if (LastRun(e)) {
            EndRun(e, obj);
            return;
        }
        ++e.runsDone;
        if (e.loopType == LoopType::Yoyo) e.forward = !e.forward;
        e.run = std::max(0.0, e.run - e.duration);
    }
    double at = e.run;
    // Steps are counted on the manager's clock, not from each tween's start, so tweens with the
    // same rate change on the same ticks. At ten steps per second and a clock of 1.23, the value
    // shown is the one from 0.03 s ago.
    if (e.step > 0) {
        // The value as it was at the last step of the shared clock.
        const double slot = std::floor(clock / e.step + kEps);
        // A tween that started after the latest step would get a negative time here, so it shows
        // its start instead.
        at = std::max(0.0, e.run - std::max(0.0, clock - slot * e.step));
        // The run is compared as well, so a new run is shown even within the same step.
        if (slot == e.shownSlot && e.runsDone == e.shownRun) return;  // the value holds until the next step
        e.shownSlot = slot;
        e.shownRun = e.runsDone;
    }
    // The way back of a yo-yo mirrors the way there in time.
    float share = float(at / e.duration);
    // On the way back a share of 0.25 is eased as 0.75, so the object retraces its path.
    Apply(e, obj, Evaluate(e.ease, e.forward ? share : 1 - share), 0);
}
}  // namespace

// --- handles ---------------------------------------------------------------

TweenManager* TweenHandle::Manager() const {
    // The pointer may refer to a destroyed manager, so it is only compared with the live ones and
    // not followed until found there.
    if (!manager_) return nullptr;
    auto& live = LiveManagers();
    return std::find(live.begin(), live.end(), manager_) != live.end() ? manager_ : nullptr;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    // The delay is read only until the tween starts; setting it later changes nothing.
    if (auto* m = Manager())
        if (auto* e = m->Find(id_)) e->delay = std::max(0.f, seconds);
    return *this;
}

TweenHandle TweenHandle::SetEase(Ease ease) const {
    if (auto* m = Manager())
        if (auto* e = m->Find(id_)) e->ease = ease;
    return *this;
}

TweenHandle TweenHandle::SetLoops(int count, LoopType type) const {
    if (auto* m = Manager())
        if (auto* e = m->Find(id_)) {
            e->loops = count;
            e->loopType = type;
        }
    return *this;
}

TweenHandle TweenHandle::SetUpdateRate(float perSecond) const {
    // Twenty changes per second become a step of 0.05 s; zero or less goes back to a change on
    // every tick.
    if (auto* m = Manager())
        if (auto* e = m->Find(id_)) e->step = perSecond > 0 ? 1.0 / perSecond : 0;
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> done) const {
    // Replaces any callback set before; a tween holds just one.
    if (auto* m = Manager())
        if (auto* e = m->Find(id_)) e->onComplete = std::move(done);
    return *this;
}

void TweenHandle::Kill() const {
    // Leaves the value where it stands and does not call onComplete; the entry itself is removed
    // by the next Compact.
    if (auto* m = Manager())
        if (auto* e = m->Find(id_)) e->dead = true;
}

bool TweenHandle::IsActive() const {
    auto* m = Manager();
    return m && m->Find(id_);
}

// --- manager ---------------------------------------------------------------

TweenManager::TweenManager(Scene& scene) : scene_(scene) { LiveManagers().push_back(this); }

TweenManager::~TweenManager() {
    auto& live = LiveManagers();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

// A dead entry may still be in the map until Compact runs, but counts as not found, so handles
// stop working at once.
TweenManager::Entry* TweenManager::Find(uint64_t id) const {
    auto it = byId_.find(id);
    return it != byId_.end() && !it->second->dead ? it->second : nullptr;
}

TweenHandle TweenManager::Add(TweenKind kind, GameObject* target, Vector3 to, float duration, Vector3 from,
                              std::function<void(float)> onUpdate) {
    auto e = std::make_unique<Entry>();
    e->id = NextTweenId();
    e->kind = kind;
    if (target) {
        e->hasTarget = true;
        e->target = target->ref();
        e->targetRaw = target;
    }
    e->to = to;
    e->from = from;
    e->duration = std::max(0.f, duration);
    e->onUpdate = std::move(onUpdate);
    // Nothing has touched the object yet, so the caller can still set delay, ease and loops
    // through the handle before the next Tick.
    TweenHandle h(this, e->id);
    byId_[e->id] = e.get();
    // Entries sit on the heap, so the raw pointers in byId_ and in a running Tick stay valid when
    // this vector grows.
    tweens_.push_back(std::move(e));
    return h;
}

void TweenManager::Tick(float dt) {
    ++ticking_;
    // Tweens made by completions during this pass land past `n`.
    clock_ += dt;
    size_t n = tweens_.size();
    // Goes by index, since a callback that adds tweens may reallocate the vector and would
    // invalidate iterators.
    for (size_t i = 0; i < n; ++i) {
        Entry* e = tweens_[i].get();
        if (!e->dead) Advance(*e, dt, clock_);
    }
    --ticking_;
    // If a callback calls Tick again, the inner pass must not compact, as that would shift entries
    // under the outer loop.
    if (ticking_ == 0) Compact();
}

void TweenManager::Compact() {
    std::vector<std::unique_ptr<Entry>> gone;
    // The order of creation is kept, so when two tweens write the same property, the one made
    // later has the last word.
    auto keep = std::stable_partition(tweens_.begin(), tweens_.end(), [](auto& e) { return !e->dead; });
    for (auto it = keep; it != tweens_.end(); ++it) {
        byId_.erase((*it)->id);
        gone.push_back(std::move(*it));
    }
    tweens_.erase(keep, tweens_.end());
    // `gone` is released here, once the list is consistent again: a
    // callback's captures may make tweens as they go.
}

void TweenManager::KillTweensOf(const GameObject* obj) {
    if (!obj) return;
    for (auto& e : tweens_)
        if (e->hasTarget && e->targetRaw == obj) e->dead = true;
}

bool TweenManager::IsTweening(const GameObject* obj) const {
    if (!obj) return false;
    // A new object can receive the address of a destroyed one; checking `target` keeps the old
    // object's tweens from being counted as its own.
    for (auto& e : tweens_)
        if (!e->dead && e->hasTarget && e->targetRaw == obj && e->target) return true;
    return false;
}

size_t TweenManager::ActiveCount() const {
    size_t n = 0;
    for (auto& e : tweens_)
        if (!e->dead) ++n;
    return n;
}

// --- facade ----------------------------------------------------------------

namespace {
TweenHandle Make(const char* what, TweenKind kind, GameObject* obj, Vector3 to, float duration) {
    if (!obj || !obj->scene()) {
        Log::Error(std::string("Tweens::") + what + " on no object");
        return {};
    }
    return obj->scene()->tweens().Add(kind, obj, to, duration);
}
}  // namespace

TweenHandle Tweens::Move(GameObject* obj, Vector3 to, float d) { return Make("Move", TweenKind::Move, obj, to, d); }
TweenHandle Tweens::MoveX(GameObject* obj, float x, float d) { return Make("MoveX", TweenKind::MoveX, obj, {x, 0}, d); }
TweenHandle Tweens::MoveY(GameObject* obj, float y, float d) { return Make("MoveY", TweenKind::MoveY, obj, {y, 0}, d); }
TweenHandle Tweens::MoveLocal(GameObject* obj, Vector3 to, float d) {
    return Make("MoveLocal", TweenKind::MoveLocal, obj, to, d);
}
TweenHandle Tweens::MoveLocalX(GameObject* obj, float x, float d) {
    return Make("MoveLocalX", TweenKind::MoveLocalX, obj, {x, 0}, d);
}
TweenHandle Tweens::MoveLocalY(GameObject* obj, float y, float d) {
    return Make("MoveLocalY", TweenKind::MoveLocalY, obj, {y, 0}, d);
}
TweenHandle Tweens::Scale(GameObject* obj, Vector3 to, float d) { return Make("Scale", TweenKind::Scale, obj, to, d); }
TweenHandle Tweens::Scale(GameObject* obj, float to, float d) {
    return Make("Scale", TweenKind::Scale, obj, {to, to, to}, d);
}
TweenHandle Tweens::Rotate(GameObject* obj, float z, float d) { return Make("Rotate", TweenKind::Rotate, obj, {z, 0}, d); }
TweenHandle Tweens::RotateBy(GameObject* obj, float z, float d) {
    return Make("RotateBy", TweenKind::RotateBy, obj, {z, 0}, d);
}
TweenHandle Tweens::Fade(GameObject* obj, float a, float d) { return Make("Fade", TweenKind::Fade, obj, {a, 0}, d); }
TweenHandle Tweens::FadeTree(GameObject* obj, float a, float d) {
    return Make("FadeTree", TweenKind::FadeTree, obj, {a, 0}, d);
}

TweenHandle Tweens::Value(GameObject* owner, float from, float to, float d, std::function<void(float)> onUpdate) {
    if (!owner) {
        Log::Error("Tweens::Value with no owner");
        return {};
    }
    // The owner bounds the tween's life: it ends when the owner is destroyed, and Cancel on the
    // owner stops it.
    return owner->scene()->tweens().Add(TweenKind::Value, owner, {to, 0}, d, {from, 0}, std::move(onUpdate));
}

// With no owner there is no object whose loss or Cancel could end this tween early; its handle can
// still kill it.
TweenHandle Tweens::Value(Scene& scene, float from, float to, float d, std::function<void(float)> onUpdate) {
    return scene.tweens().Add(TweenKind::Value, nullptr, {to, 0}, d, {from, 0}, std::move(onUpdate));
}

void Tweens::Cancel(GameObject* obj) {
    if (obj && obj->scene()) obj->scene()->tweens().KillTweensOf(obj);
}

bool Tweens::IsTweening(GameObject* obj) { return obj && obj->scene() && obj->scene()->tweens().IsTweening(obj); }

}  // namespace gp
