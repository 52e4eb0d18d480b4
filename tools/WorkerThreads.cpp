/*
 * Runs numbered tasks on the calling thread and a fixed set of helpers. Run publishes a batch
 * under the mutex, then everyone claims numbers from one atomic counter until each helper has
 * checked in.
 */
#include "tools/WorkerThreads.h"

#include <algorithm>

namespace gp {

int DefaultWorkers(int most) {
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    return std::clamp(cores, 1, std::max(1, most));
}

TaskPool::TaskPool(int workers) {
    for (int t = 1; t < workers; ++t) threads_.emplace_back([this] { Work(); });
}

TaskPool::~TaskPool() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

void TaskPool::Take(const std::function<void(int)>& task, int count) {
    // Each thread overshoots once: with count 3 and two threads, next_ ends at 5, until Run resets
    // it.
    for (int i = next_++; i < count; i = next_++) task(i);
}

void TaskPool::Work() {
    unsigned seen = 0;
    for (;;) {
        const std::function<void(int)>* task = nullptr;
        int count = 0;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            // Comparing batch numbers lets a thread that missed the notify still find its batch.
            wake_.wait(lock, [&] { return stopping_ || batch_ != seen; });
            if (stopping_) return;
            seen = batch_;
            task = task_;
            count = count_;
        }
        Take(*task, count);
        std::lock_guard<std::mutex> lock(mutex_);
        if (++through_ == threads_.size()) finished_.notify_all();
    }
}

void TaskPool::Run(int count, const std::function<void(int)>& task) {
    if (count <= 0) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        task_ = &task;
        count_ = count;
        next_ = 0;
        through_ = 0;
        ++batch_;
    }
    wake_.notify_all();
    Take(task, count);
    std::unique_lock<std::mutex> lock(mutex_);
    // Waits even for threads that got no task, since a late one would use a task pointer that may
    // be gone.
    finished_.wait(lock, [&] { return through_ == threads_.size(); });
}

void RunTasks(int count, int workers, const std::function<void(int)>& task) {
    // Five workers for two tasks start one extra thread.
    TaskPool pool(std::min(std::max(1, workers), std::max(1, count)));
    pool.Run(count, task);
}

}  // namespace gp
