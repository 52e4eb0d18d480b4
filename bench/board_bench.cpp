// Building the board of a full level: 121 x 11 cells and about 600 bubbles
// with their colliders.
#include <benchmark/benchmark.h>

#include <string>

#include "content/Content.h"
#include "core/ItemTable.h"
#include "core/LevelRecord.h"
#include "platform/Context.h"
#include "platform/Prefs.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace {

std::string FullLevel() {
    std::string text = "MODE 0\nSIZE 11/70\nLIMIT 0/40\nCOLOR LIMIT 5\nSTARS 1000/3000/6000\n";
    for (int r = 0; r < 55; ++r) {
        // Codes stay within 1 to 5, and neighbours in a row differ: row 1, column 2 gives 1 + 13 %
        // 5 = 4, column 3 gives 1 + 16 % 5 = 2. Column 10 ends the line.
        for (int c = 0; c < 11; ++c) text += std::to_string(1 + (r * 7 + c * 3) % 5) + (c < 10 ? " " : "\n");
    }
    return text;
}

void BM_BuildFullBoard(benchmark::State& state) {
    gp::Context game;
    gp::RegisterGameContent();
    const std::string level = FullLevel();
    // Ignores both arguments, so whichever level is asked for gets a copy of this text.
    gp::LevelTexts::Of(game).load = [&](const std::string&, std::string&) { return std::optional<std::string>(level); };
    for (auto _ : state) {
        state.PauseTiming();
        gp::Time::Reset();
        // A new scene each time, so no iteration ticks a board that is already built.
        auto scene = std::make_unique<gp::Scene>(game);
        scene->LoadSceneNow("game");
        state.ResumeTiming();
        scene->Tick(1.f / 60);  // the builder's start: cells, bubbles, colliders
        state.PauseTiming();
        scene.reset();
        // The timer must run again here, because the next iteration begins by pausing it.
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildFullBoard)->Unit(benchmark::kMillisecond);

}  // namespace
