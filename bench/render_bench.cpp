// What drawing costs: a frame of a level at rest (recorded, found unchanged,
// not drawn) and the frames while a shot flies (drawn, the still part at the
// back composed), in SDL's software renderer at Frozen Bubble's window size
// and at the game's own.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/Context.h"
#include "content/Content.h"
#include "core/ItemTable.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "tools/ScriptedPlayer.h"

namespace {

// Level 1 opened headless, then stepped with a drawing after every frame,
// ready for a shot.
class Drawn {
public:
    Drawn(int width, int height) {
        gp::RegisterGameContent();
        owner_.context().SeedRandom(5);
        renderer = gp::Renderer::CreateOffscreen(width, height);
        std::string error;
        owner_.Open(1, std::nullopt, error);
        gp::Input::SetScreenSize({float(width), float(height)});
        gp::Scene& scene = owner_.scene();
        player = std::make_unique<gp::ScriptedPlayer>(scene, [this, &scene] {
            gp::Input::BeginFrame();
            scene.Tick(1.f / 60, [&] { renderer->Draw(scene); });
            ++frames;
        });
        player->WaitReady();
        player->Frames(120);  // the goal banner and the opening scroll are over
        player->WaitReady();
    }

    std::unique_ptr<gp::Renderer> renderer;
    std::unique_ptr<gp::ScriptedPlayer> player;
    int64_t frames = 0;

private:
    gp::ScriptedPlayer owner_;  // owns the scene
};

void BM_FrameWithNothingChanged(benchmark::State& state) {
    Drawn d(int(state.range(0)), int(state.range(1)));
    const int64_t drawnBefore = d.renderer->counters().drawn;
    for (auto _ : state) d.player->Frames(1);
    state.counters["drawn"] = double(d.renderer->counters().drawn - drawnBefore);
}
BENCHMARK(BM_FrameWithNothingChanged)->Args({640, 480})->Args({540, 960})->Unit(benchmark::kMicrosecond);

void BM_FramesWhileAShotFlies(benchmark::State& state) {
    Drawn d(int(state.range(0)), int(state.range(1)));
    float x = -2.f;
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        d.player->WaitReady();
        d.player->PressAndHold({x, 3.f, 0}, 1);
        x = x > 2.f ? -2.f : x + 0.9f;
        const int64_t start = d.frames;
        state.ResumeTiming();
        d.player->ReleaseUntilClosed(false);
        frames += d.frames - start;
    }
    state.SetItemsProcessed(frames);  // frames per second, drawing included
    state.counters["frames_per_shot"] = double(frames) / double(state.iterations());
}
BENCHMARK(BM_FramesWhileAShotFlies)->Args({640, 480})->Args({540, 960})->Unit(benchmark::kMillisecond)->Iterations(8);

}  // namespace
