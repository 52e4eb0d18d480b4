// One whole shot, from release until it has closed, headless on a full
// board; and the autoplayer's time for a whole level.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "content/Content.h"
#include "core/ItemTable.h"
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

void Prepare() {
    gp::ItemTable::LoadCurrent(gp::Resources::AssetsDir());
    gp::RegisterGameContent();
}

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
    gp::Random::Game().Seed(3);
    gp::ScriptedPlayer player;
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
    for (auto _ : state) {
        std::string error;
        benchmark::DoNotOptimize(gp::Autoplay(level, std::nullopt, 1, error));
        if (!error.empty()) state.SkipWithError(error.c_str());
    }
}
BENCHMARK(BM_AutoplayShippedLevel)->DenseRange(1, 12)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
