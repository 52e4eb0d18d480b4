#pragma once
// The number on a level of the map: the label reads it from the name of
// its level object, two levels up ("Level12" shows 12).
#include "platform/Component.h"

namespace gp {

class MapLevelNumber final : public Component {
public:
    // The number in a level object's name, 0 when there is none.
    static int NumberIn(const std::string& levelName);
    void Start() override;
};

}  // namespace gp
