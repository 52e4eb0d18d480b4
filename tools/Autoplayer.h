#pragma once
// A player that reads the board as a person would: it sweeps the aiming
// line across the field, looks at the bubble each aim would hit, and
// shoots where the largest group of its colour waits (swapping when the
// next bubble does better), favouring the level's goal.
#include <cstdint>
#include <optional>
#include <string>

#include "core/GameState.h"
#include "tools/ScriptedPlayer.h"

namespace gp {

struct AutoplayResult {
    int level = 0;
    bool won = false;
    int stars = 0;
    int64_t score = 0;
    int shots = 0;
    GameState state = GameState::Loading;
    std::string ToJson() const;
};

class ScriptedPlayer;

// Plays one level to its end, the game's random source seeded with `seed`
// first. `levelText` replaces the shipped file.
// `offer` says what the player does when the shots run out.
AutoplayResult Autoplay(int level, const std::optional<std::string>& levelText, uint64_t seed, std::string& error,
                        ContinuePolicy offer = ContinuePolicy::Stop);
// Plays the level of an opened player to its end.
AutoplayResult AutoplayWith(ScriptedPlayer& player, int level);

}  // namespace gp
