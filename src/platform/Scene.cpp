/*
 * Keeps the objects of one game scene and drives them frame by frame. A list in creation order
 * owns the objects; parents, children and queues only refer to them. Tick advances the clock, runs
 * the fixed steps that fit, then starts, updates, routines, tweens and drawing, and leaves queued
 * destruction and scene changes to the end of the frame. Destroy only marks and queues, and
 * ProcessDestroys later calls the hooks and lets the objects go. Routines sit in one list, resumed
 * by passes that match what they wait for; an ended one is marked dead first and taken out later.
 */
#include "platform/Scene.h"

#include <algorithm>
#include <cassert>
#include <unordered_set>

#include "platform/Context.h"
#include "platform/FrameClock.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/SpriteLibrary.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/UIFocus.h"

namespace gp {
namespace {
// Built on the first call, so scenes may be registered from static initialisers in other files
// whatever their order.
std::map<std::string, Scene::Builder>& Builders() {
    static std::map<std::string, Scene::Builder> builders;
    return builders;
}
}  // namespace

namespace detail {
int64_t FrameStamp(const Scene* scene) { return scene ? scene->frameCount() : 0; }
int64_t StepStamp(const Scene* scene) { return scene ? scene->fixedStepCount() : 0; }
int64_t PassStamp(const Scene* scene) { return scene ? scene->passTick() : 0; }
float SceneTime(const Scene* scene) { return scene ? scene->timeNow() : 0; }
// Without a scene a routine counts as finished, so waiting for it ends at once.
bool RoutineFinished(const Scene* scene, RoutineId id) { return !scene || !scene->RoutineRunning(id); }
}  // namespace detail

Scene::Scene() : ownContext_(std::make_unique<Context>()), context_(ownContext_.get()) {}

Scene::Scene(Context& context) : context_(&context) {}

Scene::~Scene() {
    // Tear down like a scene unload, so every component hears OnDisable and
    // OnDestroy, then free.
    unloading_ = true;
    survivors_.clear();
    // Only roots are asked for here, since Destroy marks and DestroyNow tears down what hangs
    // below them.
    for (auto& o : objects_)
        if (!o->parent_) Destroy(o.get());
    ProcessDestroys();
    for (auto& e : routines_)
        if (e.handle) e.handle.destroy();
    routines_.clear();
    // Objects go before the physics world their colliders live in.
    while (!objects_.empty()) {
        auto o = objects_.back();
        objects_.pop_back();
        o->children_.clear();
        o->parent_ = nullptr;
        o->components_.clear();
    }
    tweens_.reset();
    physics_.reset();
}

PhysicsWorld& Scene::physics() {
    // Made at first use. Tick and FixedStep test the pointer instead, so a scene that never asks
    // has no physics to run.
    if (!physics_) physics_ = std::make_unique<PhysicsWorld>(*this);
    return *physics_;
}

void Scene::NoteMoved(GameObject* obj) {
    // An object stamped with this generation is in the list already, so moving it ten times lists
    // it once.
    if (obj->movedNoted_ == movedGeneration_) return;
    obj->movedNoted_ = movedGeneration_;
    moved_.push_back(obj->ref());
}

std::vector<Ref<GameObject>> Scene::TakeMoved() {
    // A new generation makes the earlier stamps stale at once, so objects can be noted again with
    // no walk to clear them. Moving the list out leaves it empty.
    ++movedGeneration_;
    return std::move(moved_);
}

TweenManager& Scene::tweens() {
    if (!tweens_) tweens_ = std::make_unique<TweenManager>(*this);
    return *tweens_;
}

GameObject* Scene::CreateObject(const std::string& name, GameObject* parent, bool active) {
    auto obj = std::make_shared<GameObject>(this, name);
    GameObject* raw = obj.get();
    objects_.push_back(std::move(obj));
    raw->activeSelf_ = active;
    raw->activeInHierarchy_ = active;
    if (parent) {
        raw->activeInHierarchy_ = false;  // RefreshActive below decides
        raw->parent_ = parent;
        parent->children_.push_back(raw);
        // Under an inactive parent the new object starts inactive in the hierarchy though its own
        // switch is on.
        bool now = parent->activeInHierarchy_ && active;
        raw->activeInHierarchy_ = now;
    }
    return raw;
}

void Scene::Destroy(GameObject* obj, float delaySeconds) {
    if (!obj || obj->pendingDestroy_) return;
    // A delayed object is not marked, so it can still be found and updated meanwhile. Asked at
    // time 2 with a delay of 0.5, it is noted for 2.5 and goes at the end of the first frame that
    // reaches it.
    if (delaySeconds > 0) {
        timedDestroys_.emplace_back(frameTime_ + delaySeconds, obj->ref());
        return;
    }
    // The whole subtree is marked at once, so searches and hooks skip it for the rest of the
    // frame. Only the top is queued, as DestroyNow walks down from it.
    std::vector<GameObject*> stack{obj};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->pendingDestroy_ = true;
        for (auto* ch : o->children_) stack.push_back(ch);
    }
    pendingObjects_.push_back(obj->ref());
}

void Scene::Destroy(Component* component) {
    if (!component || component->pendingDestroy_) return;
    component->pendingDestroy_ = true;
    pendingComponents_.push_back(component->weak_from_this());
}

void Destroy(GameObject* obj, float delaySeconds) {
    if (obj) obj->scene()->Destroy(obj, delaySeconds);
}
void Destroy(Component* component) {
    if (component && component->scene()) component->scene()->Destroy(component);
}

void Scene::DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    // The mark goes on the root, as SurvivesLoad climbs there: keeping a child keeps the whole
    // tree it is in.
    GameObject* r = obj->root();
    for (auto& o : objects_)
        if (o.get() == r) {
            survivors_.insert(r->id());
            return;
        }
}

bool Scene::SurvivesLoad(const GameObject* obj) const {
    if (!obj) return false;
    const GameObject* r = obj;
    while (r->parent()) r = r->parent();
    return survivors_.count(r->id()) > 0;
}

GameObject* Scene::Find(const std::string& nameOrPath) const {
    // For "A/B/C" this looks for an object named A, at any depth, and asks it for "B/C"; when that
    // fails, the next object named A is tried. Without a slash the first match in creation order
    // is returned.
    size_t slash = nameOrPath.find('/');
    std::string first = nameOrPath.substr(0, slash);
    for (auto& o : objects_) {
        if (o->pendingDestroy_ || !o->activeInHierarchy() || o->name != first) continue;
        if (slash == std::string::npos) return o.get();
        if (auto* f = o->Find(nameOrPath.substr(slash + 1)); f && f->activeInHierarchy()) return f;
    }
    return nullptr;
}

GameObject* Scene::FindWithTag(const std::string& tag) const {
    for (auto& o : objects_)
        if (!o->pendingDestroy_ && o->activeInHierarchy() && o->tag == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->pendingDestroy_ && o->activeInHierarchy() && o->tag == tag) out.push_back(o.get());
    return out;
}

// --- frame loop ------------------------------------------------------------

void Scene::NoteUnstarted(Component* c) { unstarted_.push_back(c->weak_from_this()); }

void Scene::NoteHooks(Component* c) {
    // The raw pointer goes beside the weak one so that CallOnAll can call without locking; it may
    // be read only once the weak one is found not expired.
    for (int i = 0; i < 3; ++i)
        if (c->hookMask_ & (1u << i)) hooked_[i].push_back({c->weak_from_this(), c});
}

void Scene::CallOnAll(void (Component::*hook)(), uint8_t bit) {
    auto& list = hooked_[bit == Component::kUpdate ? 0 : bit == Component::kFixedUpdate ? 1 : 2];
    const size_t n = list.size();  // added while walking: from the next frame
    // Entries to drop are counted on the way and swept only when they pass a quarter of the list:
    // of 100 entries, 25 gone are left in place and 26 are removed.
    size_t gone = 0;
    for (size_t i = 0; i < n; ++i) {
        // Components are freed only between frames (destruction is
        // deferred), so one not expired lives through its call; checking is
        // a load where locking is two atomic updates, for hundreds of bubbles.
        if (list[i].weak.expired()) {
            ++gone;
            continue;
        }
        // Copied out before the call, because a hook that adds components can make the list grow
        // and move its entries.
        Component* c = list[i].raw;
        if (!(c->hookMask_ & bit)) {
            ++gone;
            continue;
        }
        GameObject* o = c->gameObject_;
        // Switched-off components are passed over but not counted as gone, so they are called
        // again once back on without being noted anew.
        if (!o || !c->enabled_ || c->pendingDestroy_ || !c->started_ || !o->activeInHierarchy_ || o->pendingDestroy_)
            continue;
        (c->*hook)();
    }
    // Drop the dead and the ones that gave the hook up, keeping the order.
    if (gone * 4 > list.size())
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [bit](const Hooked& h) { return h.weak.expired() || !(h.raw->hookMask_ & bit); }),
                   list.end());
}

void Scene::RunStarts() {
    if (unstarted_.empty()) return;
    std::vector<std::weak_ptr<Component>> waiting;
    auto list = std::move(unstarted_);
    unstarted_.clear();
    for (auto& w : list) {
        auto c = w.lock();
        if (!c || c->started_ || c->pendingDestroy_ || !c->gameObject_) continue;
        GameObject* o = c->gameObject_;
        // One that cannot start yet is noted again when it is switched on
        // or its object becomes active, so none is rescanned every step.
        if (!c->enabled_ || !c->awoken_ || !o->activeInHierarchy_ || o->pendingDestroy_) continue;
        if (!c->hasStart_) {
            c->started_ = true;
            continue;
        }
        // Set before the call, so a component noted twice, or again from within its own Start,
        // starts once.
        c->started_ = true;
        c->Start();
    }
    // Added while starting: they start on the next pass, after these.
    waiting.insert(waiting.end(), unstarted_.begin(), unstarted_.end());
    unstarted_ = std::move(waiting);
}

void Scene::LoadTime() const {
    // Time is shared by the whole program, so the scene writes its own clock there before game
    // code runs. The delta is not set here; Tick and FixedStep do that.
    Time::time = float(frameTime_);
    Time::unscaledTime = Time::time;
    Time::fixedTime = float(fixedTime_);
    Time::frameCount = frameCount_;
    Time::fixedStepCount = fixedStepCount_;
    Time::inFixedStep = false;
}

void Scene::Tick(float dt, const std::function<void()>& render) {
    FrameClock::FrameBegan();
    // A long stall is cut short, so the scene falls behind real time instead of running a burst of
    // physics steps to catch up.
    if (dt > Time::maximumDeltaTime) dt = Time::maximumDeltaTime;
    if (dt < 0) dt = 0;
    ++frameCount_;
    frameTime_ += dt;
    context_->clock().Advance(dt);

    // 1. Input is gathered by the driver before Tick; pointer callbacks here.
    LoadTime();
    Time::deltaTime = dt;
    if (physics_) physics_->DispatchPointer();
    UIFocus::Step(*this);

    // 2. Physics steps.
    while (fixedTime_ + Time::fixedDeltaTime <= frameTime_ + 1e-7) {
        // With steps of 0.02 s and frames of 1/60 s, the first frame runs no step and the next
        // five run one each. The small allowance keeps a step due exactly at the frame's time, as
        // at 0.1 s, from slipping a frame through rounding.
        fixedTime_ += Time::fixedDeltaTime;
        FixedStep();
    }
    // The steps left their own fixed time and delta in Time; Update must read the frame's again.
    Time::time = float(frameTime_);
    Time::deltaTime = dt;

    // 3. Update.
    RunStarts();
    CallOnAll(&Component::Update, Component::kUpdate);

    // 4. Routines waiting for a frame, seconds or a condition.
    ResumeRoutines(WaitKind::Frame);

    // 5. Tweens, LateUpdate.
    if (tweens_) tweens_->Tick(dt);
    // Last before the picture, so LateUpdate sees what updates, routines and tweens did in this
    // frame.
    CallOnAll(&Component::LateUpdate, Component::kLateUpdate);

    // 6. Render.
    if (render) render();

    // 7. End of frame.
    ResumeRoutines(WaitKind::EndOfFrame);
    // Timed ones come first: those due are only queued here, and the next call tears them down in
    // the same frame.
    ProcessTimedDestroys();
    ProcessDestroys();
    if (!pendingScene_.empty()) {
        // The name is taken out before the load, so a LoadScene made by the new scene's builder
        // stays pending until the end of the next frame.
        std::string name = std::move(pendingScene_);
        pendingScene_.clear();
        DoSceneLoad(name);
    }
    if (onEndOfFrame) onEndOfFrame();
    CompactRoutines();
    FrameClock::FrameEnded();
}

void Scene::RunFrames(int frames, float dt) {
    for (int i = 0; i < frames && !quitRequested_; ++i) Tick(dt);
}

void Scene::FixedStep() {
    Time::inFixedStep = inFixedStep_ = true;
    Time::fixedStepCount = ++fixedStepCount_;
    Time::fixedTime = float(fixedTime_);
    Time::time = Time::fixedTime;
    Time::deltaTime = Time::fixedDeltaTime;
    RunStarts();
    CallOnAll(&Component::FixedUpdate, Component::kFixedUpdate);
    if (physics_) {
        physics_->Step(Time::fixedDeltaTime);
        physics_->DispatchEvents();
    }
    ResumeRoutines(WaitKind::FixedStep);
    Time::inFixedStep = inFixedStep_ = false;
}

// --- routines --------------------------------------------------------------

RoutineId Scene::StartRoutine(Component* owner, Routine routine) {
    if (!routine.Valid()) return 0;
    RoutineEntry e;
    e.id = nextRoutineId_++;
    e.handle = routine.Release();
    e.owner = owner ? owner->weak_from_this() : std::weak_ptr<Component>();
    e.ownerRaw = owner;
    // Must be set before the first resume: the awaiters read the scene from the promise to take
    // their stamps.
    e.handle.promise().scene = this;
    routines_.push_back(e);
    ResumeEntry(routines_.size() - 1);
    return e.id;
}

void Scene::ResumeEntry(size_t index) {
    // A routine may start another, which runs its first part inside this call, so the outer one's
    // state is kept and put back.
    RoutineId outer = running_;
    bool outerKill = killRunning_;
    running_ = routines_[index].id;
    killRunning_ = false;
    // The handle is copied because the running routine may start others and so move the entries of
    // the list.
    Routine::Handle h = routines_[index].handle;
    h.promise().wait = WaitKind::None;
    h.promise().predicate = nullptr;
    h.resume();
    // `routines_` may have grown: find the entry again by id.
    RoutineId id = running_;
    bool kill = killRunning_;
    // Put back before KillEntry below, which would otherwise take this routine for one still
    // running and only flag it again. A finished routine stays suspended at its end, so its frame
    // has to be destroyed by hand.
    running_ = outer;
    killRunning_ = outerKill;
    for (auto& e : routines_)
        if (e.id == id) {
            if (kill || e.handle.promise().done) KillEntry(e);
            break;
        }
}

void Scene::KillEntry(RoutineEntry& e) {
    if (e.dead) return;
    if (e.id == running_) {
        killRunning_ = true;  // destroyed once it has suspended
        return;
    }
    // Marked dead before the frame is destroyed, since that runs the destructors of the routine's
    // locals, and these may ask to stop it again. The entry itself stays, so indexes held by a
    // pass keep their meaning.
    e.dead = true;
    if (e.handle) e.handle.destroy();
    e.handle = {};
}

void Scene::ResumeRoutines(WaitKind kind) {
    // Waits for seconds, conditions and the end of a frame are compared by pass. One begun in
    // Update with stamp 7 meets the frame pass numbered 8 and may resume in the same frame, while
    // one begun during pass 8 waits for a later pass.
    int64_t pass = ++passTick_;
    // Routines started during the pass lie beyond this count; they have run their first part
    // already.
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        if (routines_[i].dead) continue;
        auto& e = routines_[i];
        // A null raw owner means the routine was started without one, which an expired weak
        // pointer alone could not tell from an owner that has gone.
        if (e.ownerRaw && e.owner.expired()) {
            KillEntry(e);
            continue;
        }
        auto& p = e.handle.promise();
        bool go = false;
        switch (p.wait) {
            case WaitKind::FixedStep:
                // The count has gone up before this pass, so a wait begun in FixedUpdate of step 5
                // holds stamp 5 and resumes after step 6.
                go = kind == WaitKind::FixedStep && fixedStepCount_ > p.stamp;
                break;
            case WaitKind::Frame:
                // A wait begun in frame 10 holds stamp 10, so that frame's pass leaves it alone
                // and frame 11 resumes it.
                go = kind == WaitKind::Frame && frameCount_ > p.stamp;
                break;
            case WaitKind::Seconds:
                go = kind == WaitKind::Frame && p.stamp < pass && float(frameTime_) >= p.resumeAt;
                break;
            case WaitKind::Until:
                // The stamp is tested first, so the predicate is not called for a wait that is too
                // new. An empty predicate resumes, here and for While.
                go = kind == WaitKind::Frame && p.stamp < pass && (!p.predicate || p.predicate());
                break;
            case WaitKind::While:
                go = kind == WaitKind::Frame && p.stamp < pass && !(p.predicate && p.predicate());
                break;
            case WaitKind::EndOfFrame:
                go = kind == WaitKind::EndOfFrame && p.stamp < pass;
                break;
            // ResumeEntry sets this on a routine it is about to run, so a pass begun from inside
            // the routine does not resume it a second time.
            case WaitKind::None:
                break;
        }
        if (go) ResumeEntry(i);
    }
}

void Scene::StopRoutine(RoutineId id) {
    for (auto& e : routines_)
        if (e.id == id) {
            KillEntry(e);
            return;
        }
}

// Matches the raw pointer, so it also works while the owner is being torn down. A null owner stops
// the routines that were started without one.
void Scene::StopRoutinesOf(const Component* owner) {
    for (auto& e : routines_)
        if (e.ownerRaw == owner && !e.dead) KillEntry(e);
}

bool Scene::RoutineRunning(RoutineId id) const {
    for (auto& e : routines_)
        if (e.id == id) return !e.dead && !(e.handle && e.handle.promise().done);
    return false;
}

size_t Scene::RoutineCount() const {
    size_t n = 0;
    for (auto& e : routines_)
        if (!e.dead) ++n;
    return n;
}

void Scene::CompactRoutines() {
    // While a routine runs, a pass further up the call may be walking the list by index, so
    // nothing is taken out.
    if (running_) return;
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const RoutineEntry& e) { return e.dead; }),
                    routines_.end());
}

// --- destruction -----------------------------------------------------------

void Scene::ProcessTimedDestroys() {
    if (timedDestroys_.empty()) return;
    // Entries whose object is already gone drop out with the due ones; the rest stay in the list
    // for a later frame.
    std::vector<Ref<GameObject>> due;
    auto it = std::remove_if(timedDestroys_.begin(), timedDestroys_.end(), [&](auto& p) {
        if (!p.second) return true;
        if (p.first <= frameTime_ + 1e-9) {
            due.push_back(p.second);
            return true;
        }
        return false;
    });
    timedDestroys_.erase(it, timedDestroys_.end());
    for (auto& r : due)
        if (auto* o = r.get()) Destroy(o);
}

void Scene::ProcessDestroys() {
    // OnDestroy hooks may destroy more; loop until nothing is pending.
    for (int guard = 0; guard < 64 && (!pendingObjects_.empty() || !pendingComponents_.empty()); ++guard) {
        // Each round takes the queue as it stands, and what the hooks destroy goes to a later
        // round. After 64 rounds the remainder stays queued for the next call, so hooks that keep
        // destroying cannot hang the frame.
        auto comps = std::move(pendingComponents_);
        pendingComponents_.clear();
        for (auto& w : comps) {
            auto c = w.lock();
            if (!c || !c->gameObject_) continue;
            GameObject* o = c->gameObject_;
            // OnDisable answers an OnEnable that was made, and the flag is cleared first so that
            // it is not called twice. In the same way a component that never woke hears no
            // OnDestroy.
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
            if (c->awoken_) c->OnDestroy();
            StopRoutinesOf(c.get());
            auto& list = o->components_;
            list.erase(std::remove(list.begin(), list.end(), c), list.end());
        }
        auto objs = std::move(pendingObjects_);
        pendingObjects_.clear();
        for (auto& r : objs)
            if (auto* o = r.get()) DestroyNow(o);
    }
}

void Scene::DestroyNow(GameObject* root) {
    // Children first: a child is torn down before the parent it hangs from,
    // so its OnDestroy still finds the parent whole.
    std::vector<GameObject*> order;
    // Parents enter the order before their children, and the hooks run through it backwards. For A
    // with childless children B and C the order is A, C, B, so B is torn down first and A last.
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        order.push_back(o);
        for (auto* ch : o->children_) stack.push_back(ch);
    }
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        GameObject* o = *it;
        // Walked by index with the size read anew, and each component held by a shared pointer,
        // because its hooks may change the list.
        for (size_t j = 0; j < o->components_.size(); ++j) {
            auto c = o->components_[j];
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
            if (c->awoken_) c->OnDestroy();
            StopRoutinesOf(c.get());
        }
        if (tweens_) tweens_->KillTweensOf(o);
    }
    // Only the top has a parent outside the tree being destroyed, so this is the one link to cut
    // among objects that stay.
    if (root->parent_) {
        auto& sib = root->parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), root), sib.end());
        root->parent_ = nullptr;
    }
    std::vector<std::shared_ptr<GameObject>> keep;  // released after the list is consistent
    // The marks go with the objects, so the set keeps no ids of destroyed ones.
    for (GameObject* o : order) survivors_.erase(o->id());
    std::unordered_set<const GameObject*> gone(order.begin(), order.end());
    for (auto& o : objects_)
        if (gone.count(o.get())) keep.push_back(o);
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [&](const std::shared_ptr<GameObject>& o) { return gone.count(o.get()) > 0; }),
                   objects_.end());
    // The links are plain pointers, so they are cleared throughout the tree before the first
    // object is freed.
    for (auto& o : keep) {
        o->children_.clear();
        o->parent_ = nullptr;
        o->components_.clear();
    }
}

// --- scenes ----------------------------------------------------------------

void Scene::RegisterScene(const std::string& name, Builder builder) { Builders()[name] = std::move(builder); }
bool Scene::HasScene(const std::string& name) { return Builders().count(name) > 0; }

void Scene::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("no scene named \"" + name + "\"");
        return;
    }
    // Only noted here and carried out at the end of Tick, so the calling code runs on in the old
    // scene. A second call in the same frame replaces the first.
    pendingScene_ = name;
}

void Scene::LoadSceneNow(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("no scene named \"" + name + "\"");
        return;
    }
    // The old objects are torn down before this returns, so the caller must not use pointers to
    // them afterwards.
    DoSceneLoad(name);
}

void Scene::DoSceneLoad(const std::string& name) {
    unloading_ = true;
    // Destroy marks and queues without changing the list, so it can be called while walking it.
    // Survivors are kept with everything below them.
    for (auto& o : objects_)
        if (!o->parent_ && !SurvivesLoad(o.get())) Destroy(o.get());
    ProcessDestroys();
    unloading_ = false;
    // Delays set on surviving objects go on counting in the new scene; only entries whose object
    // is gone are dropped.
    timedDestroys_.erase(std::remove_if(timedDestroys_.begin(), timedDestroys_.end(),
                                        [](auto& p) { return !p.second; }),
                         timedDestroys_.end());
    if (onEndOfFrame) onEndOfFrame();
    sceneName_ = name;
    // The renderer remembers this count from its last frame.
    ++loads_;
    // The load may come from outside a Tick, so the builder gets this scene's times before it
    // runs.
    LoadTime();
    Builders()[name](*this);
    // The old scene's own pictures go with it; those the new scene shows
    // too are taken back as it draws them.
    SpriteLibrary::ReleaseAfterSceneChange();
    // A copy, as a listener may add or remove others. One removed by an earlier listener is
    // skipped by the check below, and one added now first hears the next load.
    auto listeners = sceneLoaded_;
    for (auto& [id, fn] : listeners)
        if (sceneLoaded_.count(id)) fn(name);
}

void Scene::SendToActive(const std::function<void(Component&)>& call) {
    // A snapshot: a reaction may create or destroy objects.
    std::vector<std::weak_ptr<Component>> targets;
    for (auto& o : objects_)
        if (o->activeInHierarchy() && !o->pendingDestroy())
            for (auto& c : o->components_)
                if (c->enabled_ && c->awoken_) targets.push_back(c);
    // These calls can arrive between ticks, when Time may not hold this scene's values.
    LoadTime();
    for (auto& w : targets)
        if (auto c = w.lock(); c && !c->pendingDestroy_) call(*c);
}

void Scene::SetApplicationPaused(bool paused) {
    // A repeated state is ignored, so components hear each change once.
    if (paused == applicationPaused_) return;
    applicationPaused_ = paused;
    SendToActive([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Scene::ApplicationQuit() {
    SendToActive([](Component& c) { c.OnApplicationQuit(); });
}

int Scene::AddSceneLoadedListener(SceneLoadedListener listener) {
    int id = nextListener_++;
    sceneLoaded_[id] = std::move(listener);
    return id;
}

void Scene::RemoveSceneLoadedListener(int id) { sceneLoaded_.erase(id); }

}  // namespace gp
