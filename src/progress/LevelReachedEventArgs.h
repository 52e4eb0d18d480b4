#pragma once
// The level chosen on the map, and the map's level-selected event: the map
// (and, until it exists, the backdrop standing in for it) raises it when an
// open level is chosen; the player profile listens and opens the level's
// pre-level screen. One event per game, in its context.
#include "platform/Context.h"
#include "platform/Event.h"

namespace gp {

struct LevelReachedEventArgs {
    int Number = 0;  // the level, 1-based
    explicit LevelReachedEventArgs(int number) : Number(number) {}
};

struct LevelSelection final {
    using Selected = Event<const void*, LevelReachedEventArgs>;
    // Raised with the sender (the map object) and the chosen level.
    Selected LevelSelected;
    // The game's event.
    static Selected& Of(Context& context) { return context.Get<LevelSelection>().LevelSelected; }
};

}  // namespace gp
