// The level designer's tools against their targets on this machine:
// `certify --all` under 60 s (so a level's replay well under 0.2 s, a round
// field's included, with one level per core) and a typical level solved in
// under 10 s.
#include <benchmark/benchmark.h>

#include <string>

#include "content/Content.h"
#include "core/ItemTable.h"
#include "platform/Resources.h"
#include "tools/Certificate.h"
#include "tools/ForkPool.h"
#include "tools/Solver.h"

namespace {

void Prepare() {
    gp::ItemTable::LoadCurrent(gp::Resources::AssetsDir());
    gp::RegisterGameContent();
}

// One certificate replayed to its win, in a child forked as certify does.
void BM_CertifyOneLevel(benchmark::State& state) {
    Prepare();
    const int level = int(state.range(0));
    gp::ForkPool pool(1);
    for (auto _ : state) {
        auto out = pool.Run(1, [level](int) { return gp::CertifyLevel(level).ok ? "ok" : "lost"; });
        if (out.empty() || out[0].text != "ok") {
            state.SkipWithError("the certificate did not win");
            break;
        }
    }
}
// A level of the top-row goal, a pet level, and a round field (the slowest
// to play: the whole field turns every frame).
BENCHMARK(BM_CertifyOneLevel)->Arg(64)->Arg(65)->Arg(67)->Unit(benchmark::kMillisecond)->Iterations(3);

// The whole search on a typical level, as `glimmerpop solve` runs it.
void BM_SolveTypicalLevel(benchmark::State& state) {
    Prepare();
    gp::SolveOptions o;
    o.level = int(state.range(0));
    o.seed = uint64_t(o.level);
    for (auto _ : state) {
        gp::SolveResult r = gp::Solve(o);
        if (!r.won) {
            state.SkipWithError("no win found");
            break;
        }
        state.counters["shots"] = r.shots;
    }
}
BENCHMARK(BM_SolveTypicalLevel)->Arg(64)->Arg(65)->Arg(67)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
