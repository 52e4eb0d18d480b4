#pragma once
// What keeps the map light on a long valley: the scenery and the levels'
// pictures come in groups along the height of the map, and only the groups
// near the view are active, so a frame walks and draws what can be seen,
// however many levels the map holds. And Pellina's look: she steps while
// the character walks and faces the way she goes.
#include <vector>

#include "platform/Component.h"

namespace gp {
class MapLevel;
class SpriteRenderer;
class TextRenderer;
class WaypointsMover;
}  // namespace gp

namespace gp::content {

class MapCulling final : public Component {
public:
    // A group of pictures and the heights of the map it covers (world units).
    struct Group {
        Ref<GameObject> object;
        float bottom = 0, top = 0;
    };
    static constexpr float kMargin = 1.5f;  // beyond the view, world units

    std::vector<Group> groups;  // sorted by bottom
    // Activates the groups near the view of this object's camera now.
    void Refresh();
    void LateUpdate() override;
    // Groups active after the last refresh.
    int activeGroups() const { return active_; }

private:
    float lastY_ = 1e30f;
    int active_ = 0;
};

class PellinaLook final : public Component {
public:
    Ref<gp::WaypointsMover> mover;
    Ref<SpriteRenderer> body;
    void Update() override;

private:
    float stepTime_ = 0;
    float lastX_ = 0;
    int frame_ = -1;
};

// A level's button and number in grey while the level is locked, with no
// empty star slots under it.
class LockedLook final : public Component {
public:
    void Set(Ref<MapLevel> level, Ref<SpriteRenderer> badge, Ref<TextRenderer> number);
    void Update() override;

private:
    Ref<MapLevel> level_;
    Ref<SpriteRenderer> badge_;
    Ref<TextRenderer> number_;
    int shown_ = -1;  // 1 locked, 0 open, -1 not yet drawn
};

}  // namespace gp::content
