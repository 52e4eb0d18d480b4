#pragma once
// Small components of overlay and effect objects.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace gp {

class GameObject;

// Releases objects when its own object goes (switched off or removed);
// nothing while a scene is being torn down (the game's end included).
class OnDestroyEvent final : public Component {
public:
    std::vector<std::string> instantiatePrefabs;  // template paths
    void OnDisable() override;
};

// On a resting bubble, removes parts of an overlay that only a bubble in
// the launcher shows.
class DisableOnField final : public Component {
public:
    std::vector<Ref<GameObject>> objects;
    void Start() override;
};

// Removes its object `sec` seconds after each activation.
class AutoDestroy final : public Component {
public:
    float sec = 1.0f;
    void OnEnable() override;
    void Hide();
};

// The freed pet's hand-over: it puts the rescued-pet figure into the scene
// (which stays) and removes itself.
class CubRelease final : public Component {
public:
    void Start() override;
};

}  // namespace gp
