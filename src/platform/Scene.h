#pragma once
// The scene: every live object, the frame loop, routines, deferred
// destruction and scene changes. One Scene lives for a whole game; loading
// a scene by name destroys every object not marked to survive and runs the
// registered builder of the new scene at the end of the frame. It is made
// with the game's Context (or a default one of its own, for tests and
// tools), which its components reach through it. Nothing of one scene is
// seen by another: two games in one process are two scenes on two
// contexts, ticked in turn.
//
// Frame order (what the game's timing words mean):
//   1. input events, pointer callbacks on colliders, the focus ring's keys
//      (UIFocus);
//   2. zero or more physics steps of Time::fixedDeltaTime, each:
//      FixedUpdate of every enabled component -> physics step ->
//      trigger/collision callbacks -> routines waiting for the step;
//   3. Update of every enabled component (Start first for new ones);
//   4. routines waiting for a frame, for seconds or for a condition;
//   5. tweens, then LateUpdate;
//   6. render (and the immediate-mode pass);
//   7. routines waiting for the end of the frame; deferred destruction;
//      scene change; preference flush.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Routine.h"

namespace gp {

class Context;
class PhysicsWorld;
class TweenManager;

class Scene final {
public:
    // With a context of its own: a memory-only store, the simulated clock,
    // the recording services (tests, tools).
    Scene();
    // With the game's context, which outlives the scene.
    explicit Scene(Context& context);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Context& context() const { return *context_; }

    // Objects.
    GameObject* CreateObject(const std::string& name, GameObject* parent = nullptr, bool active = true);
    void Destroy(GameObject* obj, float delaySeconds = 0);
    void Destroy(Component* component);
    void DontDestroyOnLoad(GameObject* obj);
    bool SurvivesLoad(const GameObject* obj) const;
    // Active objects only, in scene (creation) order.
    GameObject* Find(const std::string& nameOrPath) const;
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
    template <class T>
    T* FindObjectOfType() const {
        for (auto& o : objects_)
            if (o->activeInHierarchy() && !o->pendingDestroy())
                if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (auto& o : objects_)
            if (o->activeInHierarchy() && !o->pendingDestroy())
                for (auto* t : o->GetComponents<T>()) out.push_back(t);
        return out;
    }
    const std::vector<std::shared_ptr<GameObject>>& objects() const { return objects_; }
    size_t ObjectCount() const { return objects_.size(); }

    // One frame of `dt` seconds; `render` draws it (may be empty).
    void Tick(float dt, const std::function<void()>& render = {});
    // Runs frames of exactly `dt` until `frames` have passed.
    void RunFrames(int frames, float dt = 1.f / 60.f);
    // Time on the scene clock (not reset by scene loads).
    double frameTime() const { return frameTime_; }
    // Frames and physics steps begun since the scene was made; Time reads
    // them while this scene's frame runs.
    int64_t frameCount() const { return frameCount_; }
    int64_t fixedStepCount() const { return fixedStepCount_; }
    // What Time::time reads in this scene now: the step's time inside a
    // physics step, else the frame's.
    float timeNow() const { return float(inFixedStep_ ? fixedTime_ : frameTime_); }

    // Routines (components call these through StartCoroutine).
    RoutineId StartRoutine(Component* owner, Routine routine);
    void StopRoutine(RoutineId id);
    void StopRoutinesOf(const Component* owner);
    bool RoutineRunning(RoutineId id) const;
    size_t RoutineCount() const;

    // Scenes by name.
    using Builder = std::function<void(Scene&)>;
    static void RegisterScene(const std::string& name, Builder builder);
    static bool HasScene(const std::string& name);
    void LoadScene(const std::string& name);   // at the end of this frame
    void LoadSceneNow(const std::string& name);  // outside a frame (start-up, tests)
    const std::string& activeSceneName() const { return sceneName_; }
    // Scenes loaded so far: changes with every load, so whoever keeps things
    // made for a scene (the renderer's textures) can tell when it closed.
    uint64_t loads() const { return loads_; }
    using SceneLoadedListener = std::function<void(const std::string&)>;
    int AddSceneLoadedListener(SceneLoadedListener listener);
    void RemoveSceneLoadedListener(int id);

    // True while a scene change or the scene's end tears objects down.
    bool unloading() const { return unloading_; }

    // The application goes to the background (a phone's home key, a
    // minimised window) and comes back: every enabled component of an
    // active object hears OnApplicationPause(true / false), once per change.
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return applicationPaused_; }
    // The application is about to quit: OnApplicationQuit on the same
    // components, before the scene is torn down.
    void ApplicationQuit();

    // Asks the driver to stop after this frame.
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    PhysicsWorld& physics();
    TweenManager& tweens();

    // Objects with colliders whose transform or layer changed since the
    // physics world last took them: it brings only those up to date.
    void NoteMoved(GameObject* obj);
    std::vector<Ref<GameObject>> TakeMoved();

    // The components the scene keeps one of (its sound table, its screen
    // switcher, ...), by their type: the first to claim the place holds
    // it while it lives; a later one is told no (see SoleInstance.h).
    template <class T>
    T* Sole() const {
        auto it = soles_.find(SoleTag<T>());
        return it == soles_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <class T>
    bool ClaimSole(T* self) {
        Ref<Component>& held = soles_[SoleTag<T>()];
        if (held && held.get() != self) return false;
        held = self->template ref<Component>();
        return true;
    }
    // Takes the place whoever held it (the latest made holds it).
    template <class T>
    void TakeSole(T* self) {
        soles_[SoleTag<T>()] = self->template ref<Component>();
    }
    template <class T>
    void ReleaseSole(const T* self) {
        auto it = soles_.find(SoleTag<T>());
        if (it != soles_.end() && it->second.raw() == self) soles_.erase(it);
    }

    // Called by the end-of-frame step; the app installs the preference flush.
    std::function<void()> onEndOfFrame;

    // The routine pass now under way (routines remember it when they wait).
    int64_t passTick() const { return passTick_; }

private:
    friend class GameObject;
    friend class Component;
    struct RoutineEntry {
        RoutineId id = 0;
        Routine::Handle handle;
        std::weak_ptr<Component> owner;
        const Component* ownerRaw = nullptr;
        bool dead = false;
    };
    void FixedStep();
    void RunStarts();
    void ResumeRoutines(WaitKind kind);
    void ResumeEntry(size_t index);
    void KillEntry(RoutineEntry& e);
    void CompactRoutines();
    void ProcessDestroys();
    void ProcessTimedDestroys();
    void DestroyNow(GameObject* obj);
    void DoSceneLoad(const std::string& name);
    void CallOnAll(void (Component::*hook)(), uint8_t bit);
    void SendToActive(const std::function<void(Component&)>& call);
    void NoteUnstarted(Component* c);
    void NoteHooks(Component* c);
    void LoadTime() const;
    template <class T>
    static const void* SoleTag() {
        static const char tag = 0;
        return &tag;
    }

    std::unique_ptr<Context> ownContext_;
    Context* context_;
    std::map<const void*, Ref<Component>> soles_;
    std::vector<std::shared_ptr<GameObject>> objects_;
    std::vector<Ref<GameObject>> pendingObjects_;
    std::vector<std::weak_ptr<Component>> pendingComponents_;
    std::vector<std::pair<double, Ref<GameObject>>> timedDestroys_;
    std::vector<RoutineEntry> routines_;
    std::vector<std::weak_ptr<Component>> unstarted_;  // awaiting their Start, in order of adding
    // Components with each frame hook (Update, FixedUpdate, LateUpdate), in
    // order of adding: a frame walks these instead of every object.
    struct Hooked {
        std::weak_ptr<Component> weak;
        Component* raw;  // used only while `weak` has not expired
    };
    std::vector<Hooked> hooked_[3];
    RoutineId nextRoutineId_ = 1;
    RoutineId running_ = 0;
    bool killRunning_ = false;
    double frameTime_ = 0;
    double fixedTime_ = 0;
    int64_t frameCount_ = 0;
    int64_t fixedStepCount_ = 0;
    int64_t passTick_ = 0;
    bool inFixedStep_ = false;
    std::string sceneName_;
    std::string pendingScene_;
    uint64_t loads_ = 0;
    std::map<int, SceneLoadedListener> sceneLoaded_;
    int nextListener_ = 1;
    bool quitRequested_ = false;
    bool applicationPaused_ = false;
    bool destroying_ = false;
    bool unloading_ = false;
    std::set<uint64_t> survivors_;
    std::vector<Ref<GameObject>> moved_;
    uint64_t movedGeneration_ = 1;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<TweenManager> tweens_;
};

// Shorthands for game code, acting on the object's own scene.
void Destroy(GameObject* obj, float delaySeconds = 0);
void Destroy(Component* component);

}  // namespace gp
