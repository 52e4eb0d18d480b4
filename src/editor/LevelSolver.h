#pragma once
// Judging a level: a search for a win with the game's own rules. The editor
// asks through this small interface and does not care how the search is
// made; the game's is its solver on copies of the level's model
// (tools/EditorSolver.h), which the program hands in through `factory`. A
// search runs on the editor's worker thread (VerdictWorker.h) and is
// cancelled as soon as the level changes again.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gp {

class Context;

struct SolveRequest {
    std::string levelText;      // in the game's level format
    uint64_t seed = 1;          // of the game's random source, as the level is opened
    double budgetSeconds = 20;  // the search goes no deeper after this
};

// What has come in so far, while the search runs.
struct SolveProgress {
    double seconds = 0;         // since the search started
    int shotsDeep = 0;          // how many shots deep it has searched (0: not known)
    bool winFound = false;      // a win has been found (and it looks for a better one)
    int bestStars = 0;
};

struct SolveOutcome {
    enum class Kind { Won, NoWin, Failed };
    Kind kind = Kind::Failed;
    int shots = 0;              // Won: the shots of the win
    int stars = 0;              // Won: the stars it earns
    int score = 0;              // Won: at the win screen
    double seconds = 0;         // the search's own time
    std::vector<std::string> aims;  // Won: the play, as `glimmerpop play` steps ("@3,4", "1.20,2.50", "swap")
    std::string error;          // Failed: why
};

class LevelSolver {
public:
    virtual ~LevelSolver() = default;
    // Runs one search to its end on the calling thread. `cancelled` is asked
    // often; once it answers true the search stops soon and what it
    // returns is not used. `progress` (may be empty) hears how it goes.
    virtual SolveOutcome Solve(const SolveRequest& request, const std::function<bool()>& cancelled,
                               const std::function<void(const SolveProgress&)>& progress) = 0;

    // How the game makes its solver, one per context; a game given none
    // has none (Make is null). Set by whoever builds the program with its
    // solver (the command line).
    using Factory = std::function<std::unique_ptr<LevelSolver>()>;
    static void SetFactory(Context& context, Factory factory);
    static std::unique_ptr<LevelSolver> Make(Context& context);
};

}  // namespace gp
