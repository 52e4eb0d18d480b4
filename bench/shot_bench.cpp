// One whole shot, from release until it has closed, on a full board: in
// the level model alone (the rules), and in the headless game scene; and
// the autoplayer's time for a whole level on the model.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/Context.h"
#include "content/Content.h"
#include "core/ItemTable.h"
#include "core/LevelData.h"
#include "core/LevelRecord.h"
#include "model/LevelModel.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "tools/Autoplayer.h"
#include "tools/ScriptedPlayer.h"

#include "BenchPlayer.h"

namespace {

std::string FullBoard() {
    std::string text = "MODE 0\nSIZE 11/70\nLIMIT 0/40\nCOLOR LIMIT 5\nSTARS 1000/3000/6000\n";
    // Every row holds 11 codes; a shifted (odd) row has room for 10 bubbles.
    for (int r = 0; r < 55; ++r)
        for (int c = 0; c < 11; ++c) {
            bool room = c < (r % 2 ? 10 : 11);
            text += (room ? std::to_string(1 + (r * 7 + c * 3) % 5) : "0") + (c < 10 ? " " : "\n");
        }
    return text;
}

void Prepare() { gp::RegisterGameContent(); }

void BM_OneShotOnAFullBoard(benchmark::State& state) {
    Prepare();
    const std::string level = FullBoard();
    for (auto _ : state) {
        state.PauseTiming();
        auto player = gp::bench::OpenReady(state, level);
        if (!player) break;
        player->PressAndHold({0.165f, 3.0f, 0});
        state.ResumeTiming();
        benchmark::DoNotOptimize(player->ReleaseUntilClosed(/*settle=*/false));
        state.PauseTiming();
        player.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OneShotOnAFullBoard)->Unit(benchmark::kMillisecond)->Iterations(20);

// One frame of the game scene at rest on a full board: the floor under
// every shot.
void BM_GameFrameFullBoard(benchmark::State& state) {
    Prepare();
    auto player = gp::bench::OpenReady(state, FullBoard());
    if (!player) return;
    for (auto _ : state) player->Frames(1);
}
BENCHMARK(BM_GameFrameFullBoard)->Unit(benchmark::kMicrosecond);

// Shot after shot on one full board, each from release until it has
// closed (the board changes as it is played, as in a level).
void BM_ShotsInARow(benchmark::State& state) {
    Prepare();
    gp::ScriptedPlayer player;
    player.context().SeedRandom(3);
    std::string error;
    if (!player.Open(1, FullBoard(), error)) return state.SkipWithError(error.c_str());
    float x = -2.5f;
    for (auto _ : state) {
        state.PauseTiming();
        player.WaitReady();
        player.PressAndHold({x, 3.0f, 0}, 1);
        x = x > 2.5f ? -2.5f : x + 0.7f;
        state.ResumeTiming();
        benchmark::DoNotOptimize(player.ReleaseUntilClosed(false));
    }
}
BENCHMARK(BM_ShotsInARow)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_AutoplayShippedLevel(benchmark::State& state) {
    Prepare();
    const int level = int(state.range(0));
    gp::ItemTable items;
    gp::ItemTableError tableError;
    if (!gp::ItemTable::LoadDir(gp::Resources::AssetsDir(), items, tableError))
        return state.SkipWithError(tableError.ToString().c_str());
    for (auto _ : state) {
        std::string error;
        benchmark::DoNotOptimize(gp::Autoplay(level, std::nullopt, items, 1, error));
        if (!error.empty()) state.SkipWithError(error.c_str());
    }
}
BENCHMARK(BM_AutoplayShippedLevel)->DenseRange(1, 12)->Unit(benchmark::kMillisecond);

// One shot resolved by the level model on a full board, from the release
// until the level waits for the next shot: the flight along its path, the
// landing, the match, the cut-off, the scroll and the reload. Each shot
// starts from a fresh copy of the same opened level (the copy untimed),
// swept across the field aim by aim.
void BM_ModelShotOnAFullBoard(benchmark::State& state) {
    gp::ItemTable table;
    gp::ItemTableError tableError;
    gp::ItemTable::LoadFile(gp::Resources::AssetsDir() + "/items.txt", table, tableError);
    gp::LevelRecord record;
    gp::LevelLoadError readError;
    gp::LevelModel start;
    std::string error;
    gp::ModelSetup setup;
    setup.seed = 3;
    if (!gp::ReadLevelRecord(FullBoard(), table, record, &readError) ||
        !gp::LevelModel::Create(record, table, setup, start, error))
        return state.SkipWithError("the full board does not open");
    float x = -2.5f;
    int64_t shots = 0;
    for (auto _ : state) {
        state.PauseTiming();
        gp::LevelModel m = start;
        const gp::Vector2 aim{x, 3.0f};
        x = x > 2.5f ? -2.5f : x + 0.35f;
        state.ResumeTiming();
        m.Step(gp::ModelInput::Release(aim));
        m.Settle();
        benchmark::DoNotOptimize(m.score());
        ++shots;
    }
    state.counters["shots"] = double(shots);
}
BENCHMARK(BM_ModelShotOnAFullBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
