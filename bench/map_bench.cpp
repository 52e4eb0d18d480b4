// A frame of the level map as it will be with 300 levels (every level
// object with its stars, lock, ring and number; the valley under them) in
// the default window's size, drawn by SDL's software renderer: at rest
// (recorded, found unchanged but for the pulsing ring), and while a finger
// drags the view (everything in view moves, the culling follows).
// `game_us` is the game's own work of a frame: the scene's tick and the
// writing down of what to draw; the rest of the time is SDL's software
// rasteriser filling the pixels, which a window's graphics card does.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "content/Content.h"
#include "content/ContentParts.h"
#include "core/ItemTable.h"
#include "core/PrefKeys.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Physics.h"
#include "platform/Context.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace {

constexpr int kLevels = 300;

class MapView {
public:
    explicit MapView(int openLevels) {
        gp::Time::Reset();
        gp::Input::Reset();
        gp::RegisterGameContent();
        game.SeedRandom(5);
        for (int n = 1; n < openLevels; ++n) gp::keys::StarsCount(n).Set(game.prefs(), 1 + n % 3);
        gp::keys::dailyRewardTime.Set(game.prefs(), "20250106085000");  // no gift due: the valley itself is measured
        gp::content::OverrideShippedLevelCount(game, kLevels);
        gp::Input::SetScreenSize({540, 960});
        renderer = gp::Renderer::CreateOffscreen(540, 960);
        scene = std::make_unique<gp::Scene>(game);
        gp::Scene* s = scene.get();
        scene->physics().screenToWorld = [s](gp::Vector2 p) { return gp::Camera::ScreenToWorldMain(*s, p).xy(); };
        scene->LoadSceneNow("mapNew");
        Frames(120);
    }
    ~MapView() { scene.reset(); }
    // One frame; returns the microseconds of the game's own work in it.
    double Frame() {
        gp::Input::BeginFrame();
        const int64_t recorded = renderer->counters().recordNanos;
        auto a = std::chrono::steady_clock::now();
        scene->Tick(1.f / 60);
        auto b = std::chrono::steady_clock::now();
        renderer->Draw(*scene);
        return std::chrono::duration<double, std::micro>(b - a).count() +
               double(renderer->counters().recordNanos - recorded) / 1000;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    std::unique_ptr<gp::Renderer> renderer;
    gp::Context game;
    std::unique_ptr<gp::Scene> scene;
};

void BM_MapFrameAtRest(benchmark::State& state) {
    MapView v(int(state.range(0)));
    double tick = 0;
    const int64_t drawn = v.renderer->counters().drawn;
    for (auto _ : state) tick += v.Frame();
    state.counters["game_us"] = tick / double(state.iterations());
    state.counters["drawn"] = double(v.renderer->counters().drawn - drawn) / double(state.iterations());
    state.counters["commands"] = double(v.renderer->counters().lastCommands);
    state.counters["from_composed"] = double(v.renderer->counters().lastFromComposed);
    state.counters["composed"] = double(v.renderer->counters().composed);
}
BENCHMARK(BM_MapFrameAtRest)->Arg(1)->Arg(150)->Arg(kLevels)->Unit(benchmark::kMicrosecond);

// A finger held on the map moves 6 pixels a frame, up and down the valley.
void BM_MapFrameWhileDragging(benchmark::State& state) {
    MapView v(int(state.range(0)));
    gp::Vector2 at{270, 480};
    float dir = 6;
    gp::Input::InjectMouseMove(at);
    gp::Input::InjectMouseButton(0, true, at);
    v.Frame();
    double tick = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        at.y += dir;
        if (at.y > 900 || at.y < 60) dir = -dir;
        gp::Input::InjectMouseMove(at);
        tick += v.Frame();
        ++frames;
    }
    gp::Input::InjectMouseButton(0, false, at);
    v.Frame();
    state.counters["game_us"] = tick / double(frames);
    state.counters["commands"] = double(v.renderer->counters().lastCommands);
}
BENCHMARK(BM_MapFrameWhileDragging)->Arg(150)->Arg(kLevels)->Unit(benchmark::kMicrosecond);

// The map scene built from nothing: what a return to the map costs.
void BM_MapSceneBuild(benchmark::State& state) {
    MapView v(kLevels);
    for (auto _ : state) {
        v.scene->LoadSceneNow("mapNew");
        v.Frame();
    }
}
BENCHMARK(BM_MapSceneBuild)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
