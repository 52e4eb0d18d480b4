#pragma once
// Counts the levels started in this run (adverts and rewards read it).
#include <functional>

namespace gp {

class GameObject;

struct LevelCounter final {
    static int levelsCounted;
    // Adds the player profile to the controller's object when the scene
    // has none; the profile plugs itself in here.
    static std::function<void(GameObject*)> ensureProfile;
};

}  // namespace gp
