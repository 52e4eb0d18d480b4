/*
 * Translates an editor request into options for the model solver, runs the search and maps its
 * result back to the editor's outcome, with progress and cancellation passed through callbacks.
 */
#include "tools/EditorSolver.h"

#include <algorithm>
#include <cerrno>
#include <sys/resource.h>
#include <thread>

#include "content/EditorTrial.h"
#include "tools/Solver.h"

namespace gp {

EditorSolver::EditorSolver(ItemTable table, int workers) : table_(std::move(table)), workers_(std::max(1, workers)) {}

int EditorSolver::DefaultWorkers() {
    // hardware_concurrency may return 0 when the count is unknown, and 0 - 1 would wrap around in
    // unsigned arithmetic. One core gives 1 worker, 4 cores give 3, 8 give 4.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    return int(std::clamp(cores - 1, 1u, 4u));
}

SolveOutcome EditorSolver::Solve(const SolveRequest& request, const std::function<bool()>& cancelled,
                                 const std::function<void(const SolveProgress&)>& progress) {
    // The search runs beneath the game: Linux keeps a nice value per
    // thread, and the search's own threads inherit this one's.
    static thread_local bool lowered = false;
    // Done once per thread, or each solve would add another 10: nice 0 would become 10, then 19.
    if (!lowered) {
        // -1 is also a valid nice value, so only errno tells a failure.
        errno = 0;
        const int nice = getpriority(PRIO_PROCESS, 0);
        if (errno == 0) setpriority(PRIO_PROCESS, 0, std::min(19, nice + 10));
        lowered = true;
    }
    SolveOptions o;
    // The number "Show me" plays the win as in the game scene.
    o.level = content::EditorTrial::kShowLevel;
    o.levelText = request.levelText;
    o.seed = request.seed;
    o.budgetSeconds = std::max(0.1, request.budgetSeconds);
    o.workers = workers_;
    SolveControl control;
    control.cancelled = cancelled;
    if (progress)
        control.progress = [&progress](const SolveProgressReport& r) {
            SolveProgress p;
            p.seconds = r.seconds;
            p.shotsDeep = r.depth;
            p.winFound = r.winFound;
            p.bestStars = r.bestStars;
            progress(p);
        };
    // Unqualified, Solve would name this method and not the model solver.
    const SolveResult r = gp::Solve(o, table_, control);
    SolveOutcome out;
    out.seconds = r.seconds;
    // A cancelled search is reported as Failed, whatever it had found by then.
    if (!r.error.empty() || r.cancelled) {
        out.kind = SolveOutcome::Kind::Failed;
        out.error = r.cancelled ? "cancelled" : r.error;
        return out;
    }
    out.kind = r.won ? SolveOutcome::Kind::Won : SolveOutcome::Kind::NoWin;
    out.shots = r.shots;
    out.stars = r.stars;
    out.score = int(r.score);
    for (const PlayStep& s : r.steps) out.aims.push_back(StepWord(s));
    return out;
}

}  // namespace gp
