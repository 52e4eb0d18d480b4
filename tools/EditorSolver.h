#pragma once
// The level editor's solver: the model solver (Solver.h) run on the
// editor's verdict thread, in the game's own process. It keeps a copy of
// the item table it was made with, so a search never reads the game's
// current table, and it lowers its threads' priority so that the game's
// own frames come first.
#include "core/ItemTable.h"
#include "editor/LevelSolver.h"

namespace gp {

class EditorSolver final : public LevelSolver {
public:
    explicit EditorSolver(ItemTable table, int workers = DefaultWorkers());

    SolveOutcome Solve(const SolveRequest& request, const std::function<bool()>& cancelled,
                       const std::function<void(const SolveProgress&)>& progress) override;

    // Threads the search uses: most of the machine, one core left to the
    // game, at most 4.
    static int DefaultWorkers();

private:
    ItemTable table_;
    int workers_;
};

}  // namespace gp
