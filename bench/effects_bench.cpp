// What a frame costs while the largest power-up effects play on a full
// board: a water wave across a full row and a fire blast of radius 2, from
// the moment a shot sets them off until the shot's pops and falls have
// been shown. Game logic
// alone, and with every frame drawn in SDL's software renderer at the
// game's window size. Reported per frame: the mean and the worst.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <cmath>

#include "platform/Context.h"
#include "content/Content.h"
#include "core/ItemTable.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "model/Geometry.h"
#include "model/LevelModel.h"
#include "play/LevelSession.h"
#include "tools/ScriptedPlayer.h"

namespace {

constexpr int kWaterRow = 39, kWaterCol = 3;
constexpr int kFireRow = 39, kFireCol = 7;

// Forty full rows of five colours, with one water bubble and one fire
// bubble in the lowest row, where a shot sets them off.
std::string FullBoard() {
    std::string text = "MODE 0\nSIZE 11/70\nLIMIT 0/40\nCOLOR LIMIT 5\nSTARS 1000/3000/6000\nPOWERUPS 1/1/1/1\n";
    for (int r = 0; r < 40; ++r)
        for (int c = 0; c < 11; ++c) {
            const bool room = c < (r % 2 ? 10 : 11);
            std::string code = room ? std::to_string(1 + (r * 7 + c * 3) % 5) : "0";
            if (r == kWaterRow && c == kWaterCol) code = "17";
            if (r == kFireRow && c == kFireCol) code = "15";
            text += code + (c < 10 ? " " : "\n");
        }
    return text;
}

using Clock = std::chrono::steady_clock;

// Runs the effect of the power-up bubble at (row, col) to its end, frame by
// frame, timing each frame; `draw` draws every frame. The level's opening
// is part of each iteration's time; the counters are the effect's frames.
void RunEffect(benchmark::State& state, int row, int col, bool draw) {
    gp::RegisterGameContent();
    std::unique_ptr<gp::Renderer> renderer;
    if (draw) {
        renderer = gp::Renderer::CreateOffscreen(540, 960);
        gp::Input::SetScreenSize({540, 960});
    }
    double totalSeconds = 0, worst = 0;
    int64_t frames = 0;
    // One effect from the moment it goes off to its end; with `timed`, its
    // frames count.
    auto play = [&](bool timed) {
        auto player = std::make_unique<gp::ScriptedPlayer>();
        player->context().SeedRandom(3);
        std::string error;
        player->Open(1, FullBoard(), error);
        player->WaitReady();
        player->Frames(120);
        gp::Scene& scene = player->scene();
        gp::LevelSession* session = gp::LevelSession::In(scene);
        // A shot straight at the power-up bubble comes to rest beside it.
        const gp::Vector2 at = session->model().CellWorld({row, col});
        const gp::Vector2 from = gp::geometry::kCatapult;
        const gp::Vector2 aim = from + (at - from).Normalized() * 5.f;
        if (!session->Release(aim)) return;
        for (int i = 0; i < 600 && session->model().InFlight(); ++i) player->Frames(1);
        for (int i = 0; i < 600 && session->ShotOnItsWay(); ++i) {
            const auto start = Clock::now();
            gp::Input::BeginFrame();
            scene.Tick(1.f / 60, [&] {
                if (renderer) renderer->Draw(scene);
            });
            const double s = std::chrono::duration<double>(Clock::now() - start).count();
            if (!timed) continue;
            if (std::getenv("EFFECT_FRAMES")) std::fprintf(stderr, "frame %d %.3f ms\n", i, s * 1e3);
            totalSeconds += s;
            worst = std::max(worst, s);
            ++frames;
        }
    };
    // The renderer's first frames make every texture; that is start-up, not
    // the effect's cost.
    if (renderer) play(false);
    for (auto _ : state) play(true);
    state.counters["frames"] = double(frames) / double(state.iterations());
    state.counters["ms_per_frame"] = frames ? totalSeconds * 1e3 / double(frames) : 0;
    state.counters["worst_frame_ms"] = worst * 1e3;
}

void BM_FrameDuringAWaterWaveAcrossAFullRow(benchmark::State& state) {
    RunEffect(state, kWaterRow, kWaterCol, state.range(0) != 0);
}
BENCHMARK(BM_FrameDuringAWaterWaveAcrossAFullRow)->Arg(0)->Arg(1)->ArgName("drawn")->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FrameDuringAFireBlastOfRadius2(benchmark::State& state) {
    RunEffect(state, kFireRow, kFireCol, state.range(0) != 0);
}
BENCHMARK(BM_FrameDuringAFireBlastOfRadius2)->Arg(0)->Arg(1)->ArgName("drawn")->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
