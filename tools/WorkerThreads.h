#pragma once
// Work spread over threads of this process: `count` tasks, numbered, taken
// in turn by the workers (the calling thread among them), each task
// writing its result to its own slot. Whatever order the threads finish
// in, the results stand in the order of the tasks, so a caller that reads
// them in that order gets the same answer with one worker or many.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace gp {

// One per core, at most `most`.
int DefaultWorkers(int most);

// Threads kept for batch after batch of tasks (the solver runs two batches
// a shot deep): starting threads for each would cost more than the tasks.
class TaskPool final {
public:
    explicit TaskPool(int workers);  // the calling thread and workers - 1 more
    ~TaskPool();
    TaskPool(const TaskPool&) = delete;
    TaskPool& operator=(const TaskPool&) = delete;

    // Runs task(0) .. task(count - 1) and returns once all have run. Not
    // to be called from inside a task.
    void Run(int count, const std::function<void(int)>& task);

private:
    void Work();
    void Take(const std::function<void(int)>& task, int count);
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    // The batch under way; each thread takes part in every batch and says
    // when it has run out of tasks.
    const std::function<void(int)>* task_ = nullptr;
    int count_ = 0;
    std::atomic<int> next_{0};
    unsigned batch_ = 0;
    size_t through_ = 0;  // threads done with the batch
    bool stopping_ = false;
};

// One batch on a pool of its own.
void RunTasks(int count, int workers, const std::function<void(int)>& task);

}  // namespace gp
