#pragma once
// A player that reads the board as a person would: it sweeps the aiming
// line across the field, looks at where each aim would come to rest and
// what it would join there, and shoots where the largest group of its
// colour waits (swapping when the next bubble does better, using a full
// lamp when its power-up takes more), favouring the level's goal. It does
// not plan ahead: a level it wins gives a player who does not plan a win
// too, which is what the first levels' limits are set by.
#include <cstdint>
#include <optional>
#include <string>

#include "model/ModelEvent.h"
#include "tools/PlaySteps.h"

namespace gp {

class ItemTable;
class LevelModel;
class ScriptedPlayer;

struct AutoplayResult {
    int level = 0;
    bool won = false;
    int stars = 0;
    int64_t score = 0;       // at the end (a win's bonus counted)
    int64_t scoreAtWin = 0;  // when the win was decided
    int shots = 0;
    PlayState state = PlayState::Aiming;  // where the level ended
    std::string ToJson() const;
};

// The autoplayer's next step on a model that waits for a shot: a shot, or
// the swap or lamp it takes first (asked again afterwards, it shoots).
PlayStep ChooseStep(const LevelModel& model);

// Plays a copy of `start` to its end. With `takeContinue` the player takes
// the continue offer once when the shots run out (five more shots, as for
// gems or a video), else the level ends there.
AutoplayResult Autoplay(const LevelModel& start, bool takeContinue = false);
// Plays level `level` (or `levelText` as that level) from the seed.
// False-like result with `error` when the level cannot be read.
AutoplayResult Autoplay(int level, const std::optional<std::string>& levelText, const ItemTable& table, uint64_t seed,
                        std::string& error, bool takeContinue = false);

// Plays the level of an opened player to its end in the game scene,
// through the player's input path (the game's --autoplay and the session
// scripts' autoplay step).
AutoplayResult AutoplayWith(ScriptedPlayer& player, int level);

}  // namespace gp
