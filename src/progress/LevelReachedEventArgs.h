#pragma once
// The level chosen on the map, and the map's level-selected event: the map
// (and, until it exists, the backdrop standing in for it) raises it when an
// open level is chosen; the player profile listens and opens the level's
// pre-level screen.
#include "platform/Event.h"

namespace gp {

struct LevelReachedEventArgs {
    int Number = 0;  // the level, 1-based
    explicit LevelReachedEventArgs(int number) : Number(number) {}
};

struct LevelSelection final {
    // Raised with the sender (the map object) and the chosen level.
    static Event<const void*, LevelReachedEventArgs> LevelSelected;
};

}  // namespace gp
