#pragma once
// Plays a level headless from a seed through a list of steps, the way
// `glimmerpop play` does (the same waits between shots), and says how it
// ended. The solver's answers and the win certificates are checked with it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/GameState.h"
#include "tools/PlaySteps.h"

namespace gp {

struct ReplayResult {
    bool opened = false;   // the level started
    bool won = false;      // the goal was reached with at least one star
    int stars = 0;
    int score = 0;
    int shots = 0;         // shots fired by the steps
    int stepsTaken = 0;    // steps carried out before the level was decided
    int shotsLeft = 0;
    GameState state = GameState::Loading;
    std::string error;     // why a step could not be taken, or the level could not start
};

struct ReplayOptions {
    // Stop at the moment the win is decided (the state WinProccess), as the
    // certificates do, or play the win sequence to its screen: the left-over
    // shots fired as bonus bubbles, the final stars and score.
    bool toWinScreen = false;
};

// The game's random source is seeded with `seed` right before the level
// opens. `levelText` replaces the shipped file of `level`.
ReplayResult Replay(int level, const std::optional<std::string>& levelText, uint64_t seed,
                    const std::vector<PlayStep>& steps, const ReplayOptions& options = {});

bool IsWon(GameState s);

}  // namespace gp
