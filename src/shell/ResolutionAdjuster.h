#pragma once
// Moves an object to where it belongs for the camera's size (which
// CameraSize picks by the screen's shape): the first entry of `ratioList`
// whose camera size is the main camera's gives the object's local
// position when it first runs; with none, it stays where the scene put it.
// The records come with the scenes, kept in a RatioPosScriptable; an
// adjuster without a list of its own takes its object's record there.
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Vec.h"

namespace gp {

struct RatioPosElement {
    float cameraSize = 0;  // world units, the camera's half height
    Vector3 pos;           // the object's local position for it
};

// The records of one object of a scene.
struct RatioPos {
    Ref<GameObject> gameObject;
    std::string name;
    std::vector<RatioPosElement> ratioList;
};

// The records of the objects of a scene, as the scenes are prepared.
class RatioPosScriptable final {
public:
    std::vector<RatioPos> list;
    // Keeps `record`, in place of an earlier one of the same object.
    void Save(const RatioPos& record);
    // The record of `object`, or nullptr.
    const RatioPos* Load(const GameObject* object) const;
};

class ResolutionAdjuster final : public Component {
public:
    std::vector<RatioPosElement> ratioList;
    std::shared_ptr<RatioPosScriptable> storage;

    void Start() override;
};

}  // namespace gp
