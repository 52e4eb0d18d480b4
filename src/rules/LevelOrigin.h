#pragma once
// Where the level being played came from: the map (its screens' way back
// leads there and its counter shows the level's number) or the level
// editor, which sets this while a level is tried out there. One per game,
// in its context.
#include <string>

namespace gp {

class Context;

struct LevelOrigin final {
    std::string homeScene = "mapNew";  // where the screens' way back leads
    std::string levelName;             // the counter's name for the level; "" shows its number
    static LevelOrigin& Of(Context& context);
};

}  // namespace gp
