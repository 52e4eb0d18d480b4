#pragma once
// Object templates: factories that build a ready object, registered by path
// ("Prefabs/TargetStar", "Particles/BubbleExplosion", ...) where the game's
// content is set up, and instantiated by path wherever the game needs a copy.
//
// How a factory builds its object: create the root inactive
// (`scene.CreateObject(name, nullptr, false)`), add its components and
// children, and return it still inactive. Instantiate then places it and
// switches it on, so every component's Awake and OnEnable sees all its
// siblings and the object already where it was asked to be. A factory that
// returns an active object works too, but its components wake before the
// object is placed.
#include <functional>
#include <string>

#include "platform/Vec.h"

namespace gp {

class GameObject;
class Scene;

class Templates final {
public:
    using Factory = std::function<GameObject*(Scene&)>;

    // Registers (or replaces) the template at `path`.
    static void Register(const std::string& path, Factory factory);
    static bool Has(const std::string& path);
    // A new copy in `scene` (the parent's, when there is a parent), under
    // `parent` with its own local scale, at world `position` turned to world
    // `rotation` (degrees), then activated. nullptr, with an error naming
    // the path, when no such template exists or it builds nothing.
    static GameObject* Instantiate(Scene& scene, const std::string& path, Vector3 position, float rotation = 0,
                                   GameObject* parent = nullptr);
    // Forgets every template (tests).
    static void Clear();
};

}  // namespace gp
