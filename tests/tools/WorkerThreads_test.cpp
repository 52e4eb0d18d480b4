// A pool of threads runs every task of a batch exactly once, batch after
// batch, with any number of workers, and is done when Run returns.
#include "tools/WorkerThreads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace gp {
namespace {

TEST(TaskPool, RunsEveryTaskOfEachBatchOnceBeforeItReturns) {
    for (int workers : {1, 2, 7}) {
        TaskPool pool(workers);
        for (int count : {0, 1, 5, 300}) {
            std::vector<int> runs(size_t(count), 0);
            std::atomic<int> total{0};
            pool.Run(count, [&](int i) {
                ++runs[size_t(i)];
                ++total;
            });
            EXPECT_EQ(total.load(), count) << workers << " workers";
            for (int r : runs) EXPECT_EQ(r, 1) << workers << " workers, " << count << " tasks";
        }
    }
}

}  // namespace
}  // namespace gp
