/*
 * Judges levels on one background thread, keeping only the newest request. Judge fills a single
 * slot and wakes Run, which takes the request out, searches without the lock and stores the
 * outcome for Poll to copy. The ticket given to Judge tells a current search from an outdated one.
 */
#include "editor/VerdictWorker.h"

#include "platform/Context.h"

#include <chrono>

namespace gp {

namespace {
struct SolverFactory final {
    LevelSolver::Factory make;
};
}  // namespace

void LevelSolver::SetFactory(Context& context, Factory factory) { context.Get<SolverFactory>().make = std::move(factory); }

std::unique_ptr<LevelSolver> LevelSolver::Make(Context& context) {
    const Factory& make = context.Get<SolverFactory>().make;
    return make ? make() : nullptr;
}

VerdictWorker::VerdictWorker(std::unique_ptr<LevelSolver> solver) : solver_(std::move(solver)) {
    // Without a solver no thread starts, and Judge then ignores requests.
    if (solver_) thread_ = std::thread([this] { Run(); });
}

VerdictWorker::~VerdictWorker() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        next_.reset();
    }
    wake_.notify_all();
    // Waits for a search still under way, which ends once the solver asks `cancelled`.
    if (thread_.joinable()) thread_.join();
}

void VerdictWorker::Judge(const SolveRequest& request, uint64_t ticket) {
    if (!solver_) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Replaces a request still waiting, so that one is never searched.
        next_ = request;
        wanted_ = ticket;
        state_.ticket = ticket;
        state_.running = true;
        state_.progress = {};
        state_.outcome.reset();
    }
    wake_.notify_all();
}

void VerdictWorker::Cancel() {
    std::lock_guard<std::mutex> lock(mutex_);
    next_.reset();
    // Differs from a running search's ticket as long as callers use nonzero tickets.
    wanted_ = 0;
    state_.running = false;
}

VerdictWorker::Snapshot VerdictWorker::Poll() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return state_;
}

void VerdictWorker::Run() {
    using Clock = std::chrono::steady_clock;
    for (;;) {
        SolveRequest request;
        uint64_t ticket = 0;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || next_.has_value(); });
            if (stopping_) return;
            request = std::move(*next_);
            next_.reset();
            ticket = wanted_;
        }
        const auto began = Clock::now();
        auto cancelled = [this, ticket] { return stopping_ || wanted_ != ticket; };
        auto progress = [this, ticket](const SolveProgress& p) {
            std::lock_guard<std::mutex> lock(mutex_);
            if (state_.ticket == ticket) state_.progress = p;
        };
        // Called with the mutex free, because `progress` locks it.
        SolveOutcome outcome = solver_->Solve(request, cancelled, progress);
        if (outcome.seconds <= 0) outcome.seconds = std::chrono::duration<double>(Clock::now() - began).count();
        std::lock_guard<std::mutex> lock(mutex_);
        // Checked again under the lock: if ticket 7 ends after Judge asked for 8, its outcome is
        // dropped and 8 stays marked as running.
        if (state_.ticket != ticket || wanted_ != ticket) {
            ++state_.cancelled;  // a newer level is waiting
            continue;
        }
        state_.running = false;
        state_.outcome = std::move(outcome);
    }
}

}  // namespace gp
