#pragma once
// Components give scene objects their behaviour. The scene calls the hooks
// below in a fixed frame order (see Scene.h); a component that is switched
// off (`enabled` false) or whose object is inactive gets no frame hooks.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Vec.h"

namespace gp {

class Collider2D;
class Context;
class GameObject;
class Scene;

// What a solid contact reports to both sides.
struct Collision2D {
    Collider2D* collider = nullptr;       // the other side's collider
    Collider2D* otherCollider = nullptr;  // this side's collider
    GameObject* gameObject = nullptr;     // the other side's object
    Vector2 point;                         // a contact point, world units
    Vector2 normal;                        // from this side towards the other
    Vector2 relativeVelocity;              // units per second
};

// A tag naming a concrete component type, compared by address: one per
// type in the program.
template <class T>
const void* ComponentTypeTag() {
    static const char tag = 0;
    return &tag;
}

class Component : public std::enable_shared_from_this<Component> {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    GameObject* gameObject() const { return gameObject_; }
    Scene* scene() const;
    // The game's context, through the scene.
    Context& context() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // This component as a T, or nullptr. For a final T it is one compare
    // of the type it was added as, not a walk of the class hierarchy.
    template <class T>
    T* As() {
        if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>)
            return typeTag_ == ComponentTypeTag<T>() ? static_cast<T*>(this) : nullptr;
        else
            return dynamic_cast<T*>(this);
    }
    template <class T>
    const T* As() const {
        return const_cast<Component*>(this)->As<T>();
    }

    // Starts a routine owned by this component; its first part runs now.
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

    template <class T>
    Ref<T> ref() {
        T* self = static_cast<T*>(this);
        return Ref<T>(std::weak_ptr<T>(std::shared_ptr<T>(shared_from_this(), self)), self);
    }

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The application went to the background (true) or came back (false);
    // and it is about to quit. See Scene::SetApplicationPaused.
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}
    // Drawn-on-top immediate-mode pass (message boxes); see Gui.h.
    virtual void OnGUI() {}

    // Physics callbacks, raised after each physics step.
    virtual void OnTriggerEnter2D(Collider2D*) {}
    virtual void OnTriggerStay2D(Collider2D*) {}
    virtual void OnTriggerExit2D(Collider2D*) {}
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionStay2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}

    // Pointer callbacks on objects with a collider (mouse or first touch).
    virtual void OnPointerDown() {}
    virtual void OnPointerUp() {}      // released over this object after pressing it
    virtual void OnPointerEnter() {}
    virtual void OnPointerExit() {}

    // Engine bookkeeping; game code does not touch these.
    enum HookBits : uint8_t { kUpdate = 1, kFixedUpdate = 2, kLateUpdate = 4, kAllHooks = 7 };
    uint8_t hookMask_ = kAllHooks;  // the frame hooks this component overrides
    const void* typeTag_ = nullptr;  // ComponentTypeTag of the type it was added as
    bool awoken_ = false;
    bool started_ = false;
    bool hasStart_ = true;
    bool hasGui_ = true;  // overrides OnGUI: the immediate-mode pass calls it
    bool enabledCalled_ = false;
    bool pendingDestroy_ = false;

protected:
    // Called when enabled changes on an active object (Behaviour-style).
    virtual void OnEnabledChanged() {}

private:
    friend class GameObject;
    friend class Scene;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
};

// Components with a switchable `enabled` flag; every component has one
// here, the name is kept for readability of game code.
using Behaviour = Component;

}  // namespace gp
