#pragma once
// The solver behind `glimmerpop solve` and the editor's verdict: a beam
// search for a win of a level with as many stars as it can find, on copies
// of the level's model.
//
// Every state the search stands on is a LevelModel; every move it weighs
// is played on a copy of its state, exactly as `glimmerpop play` and the
// certificates play it (a shot is followed until it and all it set going
// have settled). From each state it sweeps the aiming line across the
// field and keeps one aim for each different thing the line ends on (a
// bubble, a bubble after a bounce, a cell under the top border), with the
// bubble in the catapult, the next one swapped in, or a usable lamp's
// power-up. It tries the most promising of these moves from each of the
// `beam` best states, keeps the best `beam` different outcomes, and goes
// one shot deeper, until the shots run out, a win was found and two more
// shots found nothing better, or the budget of states is spent. The win
// with the highest final score (then the fewest shots) is the answer,
// played once more from the start to be sure it is the game's.
//
// The answer depends only on the level, the seed, the beam and the budget
// of states. Moves are tried on worker threads, but their outcomes are
// gathered in the order the moves were listed and ranked by their worth,
// then the rank of their state in the beam, then the rank of the move, so
// the answer is the same with one worker or many. The budget of time is
// only a safety stop: a search it cuts short says so (`timedOut`), as its
// answer would then depend on the machine's speed. Nothing process-wide is
// touched: the item table comes with the model, and the search may run on
// any thread, several at once.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/LevelModel.h"
#include "tools/PlaySteps.h"

namespace gp {

class ItemTable;

struct SolveOptions {
    int level = 1;                // the level's number (the lamps' tutorial levels go by it)
    std::optional<std::string> levelText;  // replaces the shipped file of `level`
    uint64_t seed = 1;            // of the level's bubble stream
    int beam = 6;                 // states kept at each depth
    int movesPerState = 18;       // moves tried from each state
    int64_t nodeBudget = 400000;  // states tried (moves played from a state), at most
    double budgetSeconds = 300;   // a safety stop: the search goes no deeper after this, and says so
    int workers = 0;              // threads side by side; 0: one per core, at most 8
};

// How a search is going, told after each depth.
struct SolveProgressReport {
    int depth = 0;        // shots deep searched so far
    bool winFound = false;
    int bestStars = 0;    // of the best win so far
    int64_t statesTried = 0;
    double seconds = 0;
};

// What the caller may ask of a search under way: whether to stop (asked
// often; a stopped search returns what it has, marked `cancelled`), and
// to hear how it goes. Either may be empty.
struct SolveControl {
    std::function<bool()> cancelled;
    std::function<void(const SolveProgressReport&)> progress;
};

struct SolveResult {
    int level = 0;
    bool won = false;
    int stars = 0;
    int64_t score = 0;       // at the end: with the bonus of the win
    int64_t scoreAtWin = 0;  // when the win was decided
    int shots = 0;
    std::vector<PlayStep> steps;
    double seconds = 0;
    int64_t statesTried = 0;
    int depth = 0;           // shots deep it searched
    bool outOfNodes = false; // the budget of states ended the search
    bool timedOut = false;   // the budget of time ended it: the answer depends on the machine's speed
    bool cancelled = false;
    std::string error;       // the level could not be searched
    // {"level": 12, "won": true, "stars": 3, "score": 14040, "shots": 12,
    //  "aims": ["@3,4", ...], "nodes": 2140, "seconds": 1.25}, with
    //  "stopped": "nodes" or "time" when a budget ended the search and
    //  "error" when there is one.
    std::string ToJson() const;
};

// Searches the model from where it stands (a copy: `start` is left as it is).
SolveResult Solve(const LevelModel& start, const SolveOptions& options, const SolveControl& control = {});
// Reads the level of `options` against `table` and searches it from its start.
SolveResult Solve(const SolveOptions& options, const ItemTable& table, const SolveControl& control = {});

}  // namespace gp
