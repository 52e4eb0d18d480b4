#pragma once
// Runs the level solver off the game's thread. The game hands it a level
// to judge and reads back, each frame, what is known: neither ever waits
// on the other longer than it takes to copy a few numbers under a lock
// (the search itself never holds that lock). A new level cancels the
// search still running for the old one; its outcome is thrown away.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "editor/LevelSolver.h"

namespace gp {

class VerdictWorker final {
public:
    // `solver` may be null: nothing is ever judged then.
    explicit VerdictWorker(std::unique_ptr<LevelSolver> solver);
    ~VerdictWorker();  // cancels the search and waits for the thread
    VerdictWorker(const VerdictWorker&) = delete;
    VerdictWorker& operator=(const VerdictWorker&) = delete;

    bool hasSolver() const { return solver_ != nullptr; }

    // Judges this level, tagged `ticket` (the editor's revision); a search
    // still running is cancelled.
    void Judge(const SolveRequest& request, uint64_t ticket);
    // Cancels the search; nothing is judged until the next Judge.
    void Cancel();

    struct Snapshot {
        uint64_t ticket = 0;  // of the last Judge (0: none yet)
        bool running = false;
        SolveProgress progress;
        std::optional<SolveOutcome> outcome;  // once the search for `ticket` has ended
        uint64_t cancelled = 0;  // searches stopped before their end because the level changed
    };
    Snapshot Poll() const;

private:
    void Run();
    std::unique_ptr<LevelSolver> solver_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<SolveRequest> next_;
    // Read by the search as it runs, without the lock.
    std::atomic<uint64_t> wanted_{0};  // the ticket asked for last (0: none)
    std::atomic<bool> stopping_{false};
    Snapshot state_;
    std::thread thread_;
};

}  // namespace gp
