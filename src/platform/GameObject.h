#pragma once
// Scene objects: name, tag, layer, active flag, a place in the hierarchy,
// a 2D transform (position, rotation about the view axis in degrees, scale;
// world values derived from the parents) and components.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vec.h"

namespace gp {

class Scene;

class GameObject final : public std::enable_shared_from_this<GameObject> {
public:
    GameObject(Scene* scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";
    bool CompareTag(const std::string& t) const { return tag == t; }

    int layer() const { return layer_; }
    void SetLayer(int layer);  // 0..31

    Scene* scene() const { return scene_; }
    uint64_t id() const { return id_; }
    Ref<GameObject> ref() { return Ref<GameObject>(weak_from_this(), this); }

    // Active flags.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);
    // Destroy has been called; the object goes at the end of the frame.
    bool pendingDestroy() const { return pendingDestroy_; }

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    int childCount() const { return int(children_.size()); }
    GameObject* GetChild(int i) const { return children_.at(size_t(i)); }
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    // Child by path ("girlAnim/girlAnim"); nullptr when missing.
    GameObject* Find(const std::string& path) const;
    GameObject* root();
    bool IsChildOf(const GameObject* ancestor) const;

    // Transform. Rotation is in degrees about the axis towards the viewer
    // (positive turns counter-clockwise on screen).
    Vector3 localPosition() const { return localPosition_; }
    float localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    void SetLocalPosition(Vector3 p);
    void SetLocalRotation(float degrees);
    void SetLocalScale(Vector3 s);
    Vector3 position() const;
    float rotation() const;
    Vector3 lossyScale() const;
    void SetPosition(Vector3 p);
    void SetRotation(float degrees);
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector2 TransformDirection(Vector2 local) const;
    // Changes whenever this object's world transform may have changed.
    uint64_t transformVersion() const;
    // Process-wide counters: the first moves whenever any object's transform
    // or layer changes, the second whenever any object changes parent. They
    // let the physics world skip its walk over colliders when nothing moved.
    static uint64_t transformEpoch();
    static uint64_t hierarchyEpoch();

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        // Frame hooks a component does not override are never called: most
        // objects (cells, resting bubbles) need none, and a board holds
        // thousands of them.
        uint8_t mask = 0;
        if (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= Component::kUpdate;
        if (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) mask |= Component::kFixedUpdate;
        if (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) mask |= Component::kLateUpdate;
        raw->hookMask_ = mask;
        // Without a Start of its own a component still gets its first frame
        // hooks only after the next start pass, but never waits for one.
        raw->hasStart_ = !std::is_same_v<decltype(&T::Start), void (Component::*)()>;
        raw->hasGui_ = !std::is_same_v<decltype(&T::OnGUI), void (Component::*)()>;
        raw->typeTag_ = ComponentTypeTag<T>();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->pendingDestroy_)
                if (auto* t = c->template As<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->pendingDestroy_)
                if (auto* t = c->template As<T>()) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (auto* t = GetComponent<T>()) return t;
        for (auto* ch : children_)
            if (includeInactive || ch->activeInHierarchy())
                if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out = GetComponents<T>();
        for (auto* ch : children_)
            if (includeInactive || ch->activeInHierarchy())
                for (auto* t : ch->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    friend class Component;
    friend class PhysicsWorld;
    void Attach(std::shared_ptr<Component> c);
    void RefreshActive(bool parentActive);
    void InvalidateTransform();
    void UpdateWorld() const;

    Scene* scene_;
    uint64_t id_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool pendingDestroy_ = false;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::shared_ptr<Component>> components_;

    Vector3 localPosition_;
    float localRotation_ = 0;
    Vector3 localScale_{1, 1, 1};
    mutable bool worldDirty_ = true;
    mutable Vector3 worldPosition_;
    mutable float worldRotation_ = 0;
    mutable Vector3 worldScale_{1, 1, 1};
    mutable float cos_ = 1, sin_ = 0;
    uint64_t transformVersion_ = 1;
    // Colliders of this object in a physics world; while there are any, a
    // change of transform or layer is noted with the scene for the world.
    uint32_t colliderCount_ = 0;
    uint64_t movedNoted_ = 0;  // the scene's moved generation it was last noted in
    void NoteMoved();
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

}  // namespace gp
