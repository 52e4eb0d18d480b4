#pragma once
// Runs jobs in child processes forked from this one. Every child starts as
// an exact copy of this process as it is at the fork (the game's whole
// state: the scene, the physics world, the random source), runs its job,
// hands back a text through a pipe and ends without running any exit code
// of its own. That makes two things cheap that the game itself cannot do:
// trying a move from a state and throwing the result away (the solver), and
// playing many levels side by side, each from the same fresh start
// (`certify --all`).
//
// Only for the headless tools: a process with a window or an audio thread
// must not fork.
#include <functional>
#include <string>
#include <vector>

namespace gp {

struct ForkOutcome {
    bool ok = false;    // the child ran its job to the end
    std::string text;   // what it handed back
    std::string error;  // else why not: "stopped by signal 11", "ran out of time (30 s)"
};

class ForkPool final {
public:
    // At most `workers` children at a time (at least 1); a child that runs
    // longer than `timeoutSeconds` is stopped.
    explicit ForkPool(int workers, double timeoutSeconds = 600);

    // Runs job(0) ... job(count - 1), each in its own child, and returns
    // their outcomes in job order. `done`, when given, is told of each
    // outcome as it arrives (in the order the children finish).
    std::vector<ForkOutcome> Run(int count, const std::function<std::string(int)>& job,
                                 const std::function<void(int, const ForkOutcome&)>& done = {});

    // The number of workers worth starting on this machine: the cores this
    // process may use, at most `cap`.
    static int DefaultWorkers(int cap = 8);

private:
    int workers_;
    double timeout_;
};

}  // namespace gp
