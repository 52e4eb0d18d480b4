// The win sequence on the fullest board a level can hold (120 rows of 11
// bubbles): the whole field falls away and the shots left fly off. The
// counter "worstFrameMs" is the slowest single frame of the sequence; the
// sequence must never hand the physics more than one frame can step.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "core/GameStateStore.h"
#include "platform/Context.h"
#include "content/Content.h"
#include "core/ItemTable.h"
#include "platform/Resources.h"
#include "rules/GameEvent.h"
#include "tools/ScriptedPlayer.h"

#include "BenchPlayer.h"

namespace {

std::string FullestBoard() {
    std::string text = "MODE 0\nSIZE 11/120\nLIMIT 0/10\nCOLOR LIMIT 5\nSTARS 10/20/30\n";
    for (int r = 0; r < 120; ++r)
        for (int c = 0; c < 11; ++c) text += std::to_string(1 + (r * 7 + c * 3) % 5) + (c < 10 ? " " : "\n");
    return text;
}

void BM_WinSequenceOfTheFullestBoard(benchmark::State& state) {
    gp::RegisterGameContent();
    const std::string level = FullestBoard();
    double worst = 0;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto player = gp::bench::OpenReady(state, level);
        if (!player) break;
        state.ResumeTiming();
        gp::GameStateStore& store = gp::GameStateStore::Of(player->context());
        store.Set(gp::GameState::WinProcess);
        for (frames = 0; frames < 60 * 60 && store.Get() != gp::GameState::WinMenu; ++frames) {
            auto start = std::chrono::steady_clock::now();
            player->Frames(1);
            worst = std::max(worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        state.PauseTiming();
        player.reset();
        state.ResumeTiming();
    }
    state.counters["worstFrameMs"] = worst;
    state.counters["frames"] = frames;
}
BENCHMARK(BM_WinSequenceOfTheFullestBoard)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
