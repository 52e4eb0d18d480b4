#pragma once
// Work spread over threads of this process: `count` tasks, numbered, taken
// in turn by `workers` threads (the calling thread among them), each task
// writing its result to its own slot. Whatever order the threads finish
// in, the results stand in the order of the tasks, so a caller that reads
// them in that order gets the same answer with one worker or many.
#include <functional>

namespace gp {

// One per core, at most `most`.
int DefaultWorkers(int most);

// Runs task(0) .. task(count - 1) and returns once all have run.
void RunTasks(int count, int workers, const std::function<void(int)>& task);

}  // namespace gp
