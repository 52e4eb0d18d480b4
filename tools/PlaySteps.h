#pragma once
// The steps of a scripted play, as `glimmerpop play --shots`, the solver's
// answers and the win certificates write them: an aim at a world point
// "x,y" or at a cell "@row,col", "swap" (a tap on the next bubble),
// "lamp:COLOUR" (a tap on a lamp: RED, BLUE, GREEN, YELLOW) and
// "boost:NAME" (a booster bought on the level screen: extra, color, aim).
// One parser and one way of carrying a step out, so that a play written by
// one of them replays the same in the others.
#include <string>
#include <vector>

#include "core/ItemEnums.h"
#include "platform/Vec.h"
#include "core/BoostVariables.h"

namespace gp {

class ScriptedPlayer;
struct ShotResult;

struct PlayStep {
    enum class Kind { Shot, Swap, Lamp, Boost } kind = Kind::Shot;
    bool cell = false;  // a shot at the centre of cell (a, b) = (row, column); else at the world point (a, b)
    float a = 0, b = 0;
    ItemColor lamp{};
    BoostType boost = BoostType::ExtraSwitchBallsBoost;
    std::string word;   // as written, for messages

    bool IsShot() const { return kind == Kind::Shot; }
};

// Splits `text` at blanks into steps. False with `error` naming the first
// word that is no step ("\"1,x\" is neither a point x,y, a cell @row,col,
// swap, lamp:COLOUR nor boost:NAME").
bool ParsePlaySteps(const std::string& text, std::vector<PlayStep>& steps, std::string& error);
// The word of one step; world points with two decimals, which replay the
// same: the aim is read back from the word, not from the float it came from.
std::string StepWord(const PlayStep& step);
std::string StepsText(const std::vector<PlayStep>& steps);
PlayStep AimAt(Vector2 world);
PlayStep SwapStep();
int CountShots(const std::vector<PlayStep>& steps);

// Steps the game until a shot is possible (true), or the level is decided:
// won, or ended (false). ScriptedPlayer::WaitReady, except that it stops
// as soon as a win is decided instead of playing the win sequence out.
bool WaitReadyOrWon(ScriptedPlayer& player, float maxSeconds = 30);

// Carries out one step once a shot is possible (the caller waited). A shot
// fills `shot`. False with `why` when the step could not be taken.
bool TakeStep(ScriptedPlayer& player, const PlayStep& step, ShotResult* shot, std::string& why);

}  // namespace gp
