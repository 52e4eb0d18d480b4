// The level designer's tools on the level model: one certificate replayed,
// every certificate replayed on one and on two threads (as `certify --all
// --jobs 2` runs them), and the solver's whole search on a typical level
// with the states it weighs per second.
#include <benchmark/benchmark.h>

#include <atomic>
#include <filesystem>
#include <string>

#include "core/ItemTable.h"
#include "platform/Resources.h"
#include "tools/Certificate.h"
#include "tools/Solver.h"
#include "tools/WorkerThreads.h"

namespace {

const gp::ItemTable& Table() {
    static const gp::ItemTable table = [] {
        gp::ItemTable t;
        gp::ItemTableError error;
        gp::ItemTable::LoadFile(gp::Resources::AssetsDir() + "/items.txt", t, error);
        return t;
    }();
    return table;
}

int ShippedLevels() {
    int n = 0;
    while (std::filesystem::exists(gp::Resources::AssetsDir() + "/Levels/" + std::to_string(n + 1) + ".txt")) ++n;
    return n;
}

// One certificate replayed to its win: a level of the top-row goal, a pet
// level, and a round field.
void BM_CertifyOneLevel(benchmark::State& state) {
    const int level = int(state.range(0));
    for (auto _ : state)
        if (!gp::CertifyLevel(level, Table()).ok) {
            state.SkipWithError("the certificate did not win");
            break;
        }
}
BENCHMARK(BM_CertifyOneLevel)->Arg(64)->Arg(65)->Arg(67)->Unit(benchmark::kMillisecond);

// `certify --all` in process, on `range(0)` threads.
void BM_CertifyAllLevels(benchmark::State& state) {
    const int levels = ShippedLevels();
    for (auto _ : state) {
        std::atomic<int> lost{0};
        gp::RunTasks(levels, int(state.range(0)), [&](int i) { lost += !gp::CertifyLevel(i + 1, Table()).ok; });
        if (lost) {
            state.SkipWithError("a certificate did not win");
            break;
        }
    }
    state.counters["levels"] = levels;
}
BENCHMARK(BM_CertifyAllLevels)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

// The whole search on a typical level, as `glimmerpop solve` runs it, on
// `range(1)` threads: "states_per_s" is the moves it played and weighed
// per second of the search.
void BM_SolveTypicalLevel(benchmark::State& state) {
    gp::SolveOptions o;
    o.level = int(state.range(0));
    o.seed = uint64_t(o.level);
    o.workers = int(state.range(1));
    for (auto _ : state) {
        const gp::SolveResult r = gp::Solve(o, Table());
        if (!r.error.empty()) {
            state.SkipWithError(r.error.c_str());
            break;
        }
        state.counters["won"] = r.won;
        state.counters["shots"] = r.shots;
        state.counters["states"] = double(r.statesTried);
        state.counters["states_per_s"] = double(r.statesTried) / r.seconds;
    }
}
BENCHMARK(BM_SolveTypicalLevel)
    ->Args({64, 1})
    ->Args({64, 8})
    ->Args({65, 8})
    ->Args({67, 8})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
