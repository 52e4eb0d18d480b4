/*
 * Places an object by the main camera's size, once, in Start. The size must be set by then, which
 * CameraSize does in its Awake.
 */
#include "shell/ResolutionAdjuster.h"

#include <cmath>

#include "platform/Camera.h"
#include "platform/GameObject.h"

namespace gp {

void RatioPosScriptable::Save(const RatioPos& record) {
    // A record without an object is matched by name instead.
    for (RatioPos& r : list)
        if (record.gameObject ? r.gameObject == record.gameObject.get() : r.name == record.name) {
            r = record;
            return;
        }
    list.push_back(record);
}

const RatioPos* RatioPosScriptable::Load(const GameObject* object) const {
    for (const RatioPos& r : list)
        if (object && r.gameObject == object) return &r;
    return nullptr;
}

void ResolutionAdjuster::Start() {
    const Camera* camera = Camera::MainOf(scene());
    if (!camera) return;
    if (ratioList.empty() && storage)
        if (const RatioPos* record = storage->Load(gameObject())) ratioList = record->ratioList;
    // Sizes are floats, so they match within 0.0001: 7.48 finds 7.48 but not 7.5.
    for (const RatioPosElement& e : ratioList)
        if (std::abs(e.cameraSize - camera->orthographicSize) < 1e-4f) {
            gameObject()->SetLocalPosition(e.pos);
            return;
        }
}

}  // namespace gp
