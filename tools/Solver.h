#pragma once
// The solver behind `glimmerpop solve`: a beam search for a win of a level
// with as many stars as it can find, played by the real game.
//
// Every state the search stands on is the real game, headless, held in a
// forked process (StateTree.h); every move it weighs is played there, the
// way `glimmerpop play` plays it. From each state it sweeps the aiming line
// across the field and keeps one aim for each different thing the line ends
// on (a bubble, a bubble after a bounce, a cell under the top border), with
// the bubble in the catapult or, swapped, the next one. It tries the most
// promising of these moves from each of the `beam` best states, keeps the
// best `beam` outcomes, and goes on one shot deeper, until the shots run
// out, the budget of time is spent, or a win was found and two more shots
// found nothing better. The best wins are then replayed from the start
// through the win screen, and the best of those is the answer: the win it
// reports is the one the game plays.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/PlaySteps.h"

namespace gp {

struct SolveOptions {
    int level = 1;
    std::optional<std::string> levelText;  // replaces the shipped file of `level`
    uint64_t seed = 1;
    int beam = 6;                 // states kept at each depth
    int movesPerState = 18;       // moves tried from each state
    double budgetSeconds = 30;    // the search stops going deeper after this
    int workers = 0;              // processes side by side; 0: one per core, at most 8
};

struct SolveResult {
    int level = 0;
    bool won = false;
    int stars = 0;
    int score = 0;         // at the win screen: with the left-over shots' bonus
    int scoreAtWin = 0;    // when the win was decided
    int shots = 0;
    std::vector<PlayStep> steps;
    double seconds = 0;
    int statesTried = 0;
    std::string error;     // the level could not be searched
    std::string ToJson() const;
};

// Runs in a process prepared for the game (PrepareGame) that has opened no
// scene: the search forks from it.
SolveResult Solve(const SolveOptions& options);

}  // namespace gp
