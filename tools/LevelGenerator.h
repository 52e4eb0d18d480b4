#pragma once
// The level generator: builds the board of a planned level (LevelPlan.h)
// from a seed, one family of boards at a time, and writes the level file
// once the solver has said how many shots a good player needs and what
// score they reach. The same plan and seed always give the same board.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/LevelPlan.h"

namespace gp {

// Item codes, 11 per row (odd rows use only the first 10).
using BoardRows = std::vector<std::vector<int>>;

// The board of `plan` built from `seed`. Empty for Family::Hand (the
// shipped file's board is the level's).
BoardRows GenerateBoard(const LevelPlan& plan, uint64_t seed);

// What the solver found on a level, the figures its limit and stars come from.
struct SolverFigures {
    int shots = 0;       // shots of the best win found
    int scoreAtWin = 0;  // score when that win was decided
    int finalScore = 0;  // score at the win screen, with the level's final shot limit
    // The greedy autoplayer's win with shots to spare (0 when it lost).
    int greedyShots = 0, greedyScoreAtWin = 0;
};

struct LevelNumbers {
    int limit = 0;
    int star1 = 0, star2 = 0, star3 = 0;
};

// The shot limit: the solver's shots and the plan's slack; on a forgiving
// level at least two more than the greedy autoplayer's win took.
int LimitFor(const LevelPlan& plan, const SolverFigures& solved);
// The star thresholds from the solver's scores and the plan's shares,
// rounded to 50 and kept ascending; one star is never more than the
// solver's score at the win (nor, on a forgiving level, the greedy
// autoplayer's), so that win keeps its star.
LevelNumbers NumbersFor(const LevelPlan& plan, const SolverFigures& solved);

// The text of a level file: the plan's goal, lamps and mode, the board,
// and `numbers` for its limit and stars.
std::string LevelText(const LevelPlan& plan, const BoardRows& board, const LevelNumbers& numbers);
// The board rows of a level text (every line that is not a keyword line).
BoardRows BoardOf(const std::string& levelText);
// Whether a single pop could finish the board's goal: a group of two or
// more of one colour (which one shot makes three) whose pop, with all that
// then falls, takes every top-row bubble of a Top level or every pet of a
// pet level. Such a board is no level. Round fields are never finished by
// a pop (a shot must come to rest beside the wheel).
bool OneGroupClearsGoal(TargetType goal, const BoardRows& board);
// The colours a board uses (plain, pets, coloured shells), in reading order.
std::vector<int> ColoursOf(const BoardRows& board);

}  // namespace gp
