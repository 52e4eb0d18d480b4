// Memory and scene start-up on the player's way into a level, drawn by
// SDL's software renderer at the default window's size (540 x 960), as a
// machine without a graphics card draws it: the splash, the menu, the map
// with level 8's pre-level screen and level 8, played by the game's own
// session script, beside level 8 opened straight.
//
// Counters: `peak_rss_mb` the process's peak resident memory over the run
// (reset as it starts), `level_rss_mb` and `level_heap_mb` (the heap in use)
// three seconds into the level, and `<scene>_start_ms` the frame that builds
// a scene and its first frame. Targets: on the path the level holds what it
// holds opened straight (`level_heap_mb` within a megabyte of the straight
// one); scripts/measure-window --path player holds the window to the bar
// against the peer (peak at most its peak, in the level at most 0.7 of it).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/Content.h"
#include "core/ItemTable.h"
#include "core/PrefKeys.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Physics.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/RecordingAudioDevice.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "tools/SessionScript.h"

namespace {

constexpr int kLevel = 8;

// "VmHWM" or "VmRSS" of this process, in megabytes.
double StatusMb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0) return std::stod(line.substr(key.size())) / 1024;
    return 0;
}

void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

double HeapInUseMb() { return double(mallinfo2().uordblks) / (1024 * 1024); }

// A returning player: the levels before kLevel won, the story told.
void ReturningPlayer() {
    gp::Time::Reset();
    gp::Input::Reset();
    gp::ItemTable::LoadCurrent(gp::Resources::AssetsDir());
    gp::RegisterGameContent();
    gp::Random::Game().Seed(5);
    gp::Prefs::Current().DeleteAll();
    for (int n = 1; n < kLevel; ++n) gp::keys::StarsCount(n).Set(1);
    gp::keys::story.Set("told");
    gp::Input::SetScreenSize({540, 960});
}

// A scene driven frame by frame and drawn offscreen; times each scene's
// start-up: the frame at whose end it is built and the frame that first draws it.
class Session {
public:
    Session() {
        gp::AudioDevice::SetCurrent(&audio_);
        renderer = gp::Renderer::CreateOffscreen(540, 960);
        scene = std::make_unique<gp::Scene>();
        gp::Scene::SetCurrent(scene.get());
        scene->physics().screenToWorld = [](gp::Vector2 p) { return gp::Camera::ScreenToWorldMain(p).xy(); };
        scene->AddSceneLoadedListener([this](const std::string& name) { loaded_ = name; });
    }
    ~Session() {
        scene.reset();
        gp::AudioDevice::SetCurrent(nullptr);
        gp::Prefs::Current().DeleteAll();
    }
    void Frame() {
        const auto start = std::chrono::steady_clock::now();
        gp::Input::BeginFrame();
        scene->Tick(1.f / 60, [this] { renderer->Draw(*scene); });
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (!starting_.empty()) {
            startMs[starting_] += ms;
            starting_.clear();
        }
        if (!loaded_.empty()) {
            startMs[loaded_] = ms;
            starting_ = loaded_;
            loaded_.clear();
        }
    }
    void Open(const std::string& name) {
        scene->LoadSceneNow(name);
        starting_ = name;
        startMs[name] = 0;
        loaded_.clear();
    }

    std::unique_ptr<gp::Renderer> renderer;
    std::unique_ptr<gp::Scene> scene;
    std::map<std::string, double> startMs;

private:
    gp::RecordingAudioDevice audio_{64};
    std::string loaded_, starting_;
};

void Report(benchmark::State& state, Session& s) {
    state.counters["peak_rss_mb"] = StatusMb("VmHWM");
    state.counters["level_rss_mb"] = StatusMb("VmRSS");
    state.counters["level_heap_mb"] = HeapInUseMb();
    state.counters["heap_returns"] = double(s.renderer->counters().heapReturns);
    for (const auto& [scene, ms] : s.startMs) state.counters[scene + "_start_ms"] = ms;
}

// The way into the level, played by the game's session script; false (with
// the script's message) when a step cannot be done.
bool PlayerPath(Session& s, std::string& error) {
    const std::string script = "until-scene menu 10\n"
                               "press PlayMain\n"
                               "until-scene mapNew 10\n"
                               "press Level" + std::to_string(kLevel) + "\n"
                               "until PlayMenu 10\n"
                               "press MenuPlay/Play\n"
                               "until-scene game 10\n"
                               "until Playing 20\n"
                               "wait 5\n";
    std::vector<gp::ScriptStep> steps;
    if (!gp::ParseSessionScript(script, "path", steps, error)) return false;
    s.Open("splash");
    gp::SessionRunner runner(*s.scene, "path", [&s] { s.Frame(); }, {}, {});
    return runner.Run(steps, error);
}

void BM_PlayerPathIntoLevel(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::string error;
        // Once before, as a player's first start: the art and sounds are made then.
        ReturningPlayer();
        if (Session first; !PlayerPath(first, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        ReturningPlayer();
        malloc_trim(0);
        ResetPeak();
        state.ResumeTiming();
        Session s;
        if (!PlayerPath(s, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        state.PauseTiming();
        Report(state, s);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlayerPathIntoLevel)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_LevelOpenedStraight(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        ReturningPlayer();
        if (Session first; true) {
            gp::keys::OpenLevel.Set(kLevel);
            first.Open("game");
            for (int i = 0; i < 60; ++i) first.Frame();
        }
        ReturningPlayer();
        gp::keys::OpenLevel.Set(kLevel);
        malloc_trim(0);
        ResetPeak();
        state.ResumeTiming();
        Session s;
        s.Open("game");
        for (int i = 0; i < 8 * 60; ++i) s.Frame();
        state.PauseTiming();
        Report(state, s);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LevelOpenedStraight)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
