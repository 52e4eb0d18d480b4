#pragma once
// The steps of a scripted play, as `glimmerpop play --shots`, the solver's
// answers and the win certificates write them: an aim at a world point
// "x,y" or at a cell "@row,col", "swap" (a tap on the next bubble),
// "lamp:COLOUR" (a tap on a lamp: RED, BLUE, GREEN, YELLOW) and
// "boost:NAME" (a booster bought on the level screen: extra, color, aim).
// One parser and one way of carrying a step out on the level model, so
// that a play written by one of them replays the same in the others; and
// the same steps carried out in the game scene through the player's input
// path (the editor's "Show me").
#include <cstdint>
#include <string>
#include <vector>

#include "core/BoostVariables.h"
#include "core/ItemEnums.h"
#include "model/Board.h"
#include "model/ModelEvent.h"
#include "platform/Vec.h"

namespace gp {

class LevelModel;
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

// --- on the level model ---

// What one shot did, as `glimmerpop play` prints it.
struct ShotReport {
    int shot = 0;             // 1-based
    CellRef rest;             // the cell it came to rest in (invalid: swallowed or burst)
    int popped = 0;           // bubbles popped by it (a win's bonus aside)
    int fallen = 0;           // bubbles it cut off
    int64_t score = 0;        // after it (at a win: with the win's bonus)
    int shotsLeft = 0;
    PlayState state = PlayState::Aiming;  // once it and all it set going have settled
    Powerups powerUp = Powerups::NONE;    // what the shot carried
    uint64_t hash = 0;        // the model's Hash() then
    // {"shot": 1, "row": 4, "col": 5, "popped": 3, "fallen": 0, "score": 120, "limit": 19,
    //  "state": "Aiming", "powerUp": "NONE"} and, `withHash`, "hash" in hex.
    std::string ToJson(bool withHash = false) const;
};

// Lets time pass until the model waits for a shot (true) or the level has
// ended (false).
bool WaitReady(LevelModel& model);
// Carries out one step on a model that waits for a shot (WaitReady), and
// lets what it sets going settle: a shot is followed until it has come to
// rest and the level waits again or has ended; a swap until the bubbles
// have changed places. A shot fills `shot`. False with `why` when the model
// refused the step (its state is then as before). `events` (may be null)
// hears everything that happened.
bool TakeStep(LevelModel& model, const PlayStep& step, ShotReport* shot, std::string& why,
              std::vector<ModelEvent>* events = nullptr);
// The world point a step aims at in this model (a cell's centre where the
// field holds it now).
Vector2 StepAim(const LevelModel& model, const PlayStep& step);

// --- in the game scene ---

// Steps the game until a shot is possible (true), or the level is decided:
// won, or ended (false). ScriptedPlayer::WaitReady, except that it stops
// as soon as a win is decided instead of playing the win sequence out.
bool WaitReadyOrWon(ScriptedPlayer& player, float maxSeconds = 30);

// Carries out one step once a shot is possible (the caller waited). A shot
// fills `shot`. False with `why` when the step could not be taken.
bool TakeStep(ScriptedPlayer& player, const PlayStep& step, ShotResult* shot, std::string& why);

}  // namespace gp
