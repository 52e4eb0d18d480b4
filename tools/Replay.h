#pragma once
// Plays a level's model from a seed through a list of steps, as `glimmerpop
// play` does, and says how it ended. The solver's answers and the win
// certificates are checked with it. It stops once the level is decided: a
// win (its bonus counted at once, as the model does) or the shots run out.
#include <cstdint>
#include <string>
#include <vector>

#include "core/LevelRecord.h"
#include "model/LevelModel.h"
#include "tools/PlaySteps.h"

namespace gp {

class ItemTable;

struct ReplayResult {
    bool opened = false;   // the level started
    bool won = false;      // the goal was reached with at least one star
    int stars = 0;         // with the win's bonus
    int64_t score = 0;     // with the win's bonus
    int64_t scoreAtWin = 0;  // when the win was decided
    int shots = 0;         // shots fired by the steps
    int stepsTaken = 0;    // steps carried out before the level was decided
    int shotsLeft = 0;     // when the level was decided (at a win: before they were fired as its bonus)
    PlayState state = PlayState::Aiming;
    std::vector<uint64_t> hashes;  // the model's Hash() after each shot
    std::string error;     // why a step could not be taken, or the level could not start
};

// The level's model made with `setup` (its seed, no purchase unless the
// setup brings one), then the steps.
ReplayResult Replay(const LevelRecord& level, const ItemTable& table, const ModelSetup& setup,
                    const std::vector<PlayStep>& steps);
// The same from a model already made (copied: `start` is left as it is).
ReplayResult Replay(const LevelModel& start, const std::vector<PlayStep>& steps);

}  // namespace gp
