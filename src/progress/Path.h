#pragma once
// The path of the map: the ordered points the character walks through.
// Every level's PathPivot is one of them; points between levels shape the
// road. With IsCurved the character follows a smooth curve through them
// instead of straight lines.
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace gp {

class Path final : public Component {
public:
    std::vector<Ref<GameObject>> Waypoints;
    bool IsCurved = false;

    // Index of `point` in Waypoints, -1 when it is not one of them.
    int IndexOf(const GameObject* point) const {
        for (size_t i = 0; i < Waypoints.size(); ++i)
            if (Waypoints[i].get() == point) return int(i);
        return -1;
    }
    // World position of waypoint i (2D).
    Vector2 PositionOf(int i) const {
        GameObject* o = i >= 0 && size_t(i) < Waypoints.size() ? Waypoints[size_t(i)].get() : nullptr;
        return o ? o->position().xy() : Vector2{};
    }
    int count() const { return int(Waypoints.size()); }
};

}  // namespace gp
