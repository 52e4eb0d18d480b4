#pragma once
// The desktop's level solver: the game's own `glimmerpop solve` run as a
// program beside the game, on a copy of the level in a temporary file,
// its answer read from the one JSON line it prints. A program of its own
// because the search plays the real game, whose engine keeps process-wide
// state (the scene, the level record, the random source) and which the
// search forks to try moves: neither may happen inside a game that is
// running a window. The program inherits the calling thread's lower
// priority, so the game's own frames come first.
#include <string>

#include "editor/LevelSolver.h"

namespace gp {

class ProcessSolver final : public LevelSolver {
public:
    // `program` is the game's own binary (ChildProcess::SelfPath()).
    explicit ProcessSolver(std::string program, int jobs = DefaultJobs());

    SolveOutcome Solve(const SolveRequest& request, const std::function<bool()>& cancelled,
                       const std::function<void(const SolveProgress&)>& progress) override;

    // Games the search plays side by side: most of the machine, one core
    // left to the game, at most 4.
    static int DefaultJobs();

    // Reads the solver's answer line. False when it is not one.
    static bool ParseAnswer(const std::string& line, SolveOutcome& out);

private:
    std::string program_;
    int jobs_;
};

}  // namespace gp
