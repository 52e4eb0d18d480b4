#include "tools/WorkerThreads.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace gp {

int DefaultWorkers(int most) {
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    return std::clamp(cores, 1, std::max(1, most));
}

void RunTasks(int count, int workers, const std::function<void(int)>& task) {
    if (count <= 0) return;
    std::atomic<int> next{0};
    auto work = [&] {
        for (int i = next++; i < count; i = next++) task(i);
    };
    const int extra = std::min(std::max(1, workers), count) - 1;
    std::vector<std::thread> threads;
    threads.reserve(size_t(extra));
    for (int t = 0; t < extra; ++t) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();
}

}  // namespace gp
