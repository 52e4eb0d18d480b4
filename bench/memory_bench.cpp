// Memory and scene start-up on the player's way into a level, drawn by
// SDL's software renderer at the default window's size (540 x 960), as a
// machine without a graphics card draws it: the splash, the menu, the map
// with level 8's pre-level screen and level 8, played by the game's own
// session script, beside level 8 opened straight.
//
// Counters: `peak_rss_mb` the process's peak resident memory over the run
// (reset as it starts); five seconds after the level takes input,
// `level_rss_mb`, `level_heap_mb` (the heap in use) and `textures` (held by
// the renderer); `heap_returns`, the times the renderer gave the free heap
// back; `<scene>_start_ms`, the frame that builds a scene and its first
// frame, and `<scene>_settle_ms` the half second from there. Targets: on the path the level holds what it holds opened straight
// (`level_heap_mb` within a megabyte of the straight one, `level_rss_mb`
// within two); scripts/measure-window --path player holds the window to the
// bar against the peer (peak at most its peak, in the level at most 0.7 of it).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Context.h"
#include "content/Content.h"
#include "content/ContentCache.h"
#include "core/GameIdentity.h"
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

// A returning player: the levels before kLevel won, the story told, kLevel
// the one chosen.
void ReturningPlayer(gp::Context& game) {
    // The art and sounds come from the cache of earlier runs, as in the game.
    gp::content::UseContentCache(gp::game::CacheDir());
    gp::Time::Reset();
    gp::Input::Reset();
    gp::RegisterGameContent();
    game.SeedRandom(5);
    for (int n = 1; n < kLevel; ++n) gp::keys::StarsCount(n).Set(game.prefs(), 1);
    gp::keys::story.Set(game.prefs(), "told");
    gp::keys::OpenLevel.Set(game.prefs(), kLevel);
    gp::Input::SetScreenSize({540, 960});
}

// A scene driven frame by frame and drawn offscreen. Times each scene's
// start-up (the frame at whose end it is built and the first frame that
// draws it) and its first half second (those and the frames after them:
// the textures a screen makes as its pictures settle at their sizes).
class Session {
public:
    Session() {
        ReturningPlayer(game);
        game.SetAudio(&audio_);
        renderer = gp::Renderer::CreateOffscreen(540, 960);
        scene = std::make_unique<gp::Scene>(game);
        gp::Scene* s = scene.get();
        scene->physics().screenToWorld = [s](gp::Vector2 p) { return gp::Camera::ScreenToWorldMain(*s, p).xy(); };
        scene->AddSceneLoadedListener([this](const std::string& name) { loaded_ = name; });
    }
    ~Session() {
        scene.reset();
        game.SetAudio(nullptr);
    }
    void Frame() {
        const auto start = std::chrono::steady_clock::now();
        gp::Input::BeginFrame();
        scene->Tick(1.f / 60, [this] { renderer->Draw(*scene); });
        Timed(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    void Open(const std::string& name) {
        const auto start = std::chrono::steady_clock::now();
        scene->LoadSceneNow(name);
        Timed(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }

    gp::Context game;  // a returning player's
    std::unique_ptr<gp::Renderer> renderer;
    std::unique_ptr<gp::Scene> scene;
    std::map<std::string, double> startMs, settleMs;

private:
    static constexpr int kSettleFrames = 30;
    // A frame (or a load outside one) that took `ms`.
    void Timed(double ms) {
        if (!loaded_.empty()) {
            timing_ = loaded_;
            loaded_.clear();
            timed_ = 0;
            startMs[timing_] = settleMs[timing_] = 0;
        }
        if (timing_.empty()) return;
        if (++timed_ <= 2) startMs[timing_] += ms;
        settleMs[timing_] += ms;
        if (timed_ == kSettleFrames) timing_.clear();
    }
    gp::RecordingAudioDevice audio_{64};
    std::string loaded_, timing_;
    int timed_ = 0;
};

void Report(benchmark::State& state, Session& s) {
    state.counters["peak_rss_mb"] = StatusMb("VmHWM");
    state.counters["level_rss_mb"] = StatusMb("VmRSS");
    state.counters["level_heap_mb"] = HeapInUseMb();
    state.counters["textures"] = double(s.renderer->texturesHeld());
    state.counters["heap_returns"] = double(s.renderer->counters().heapReturns);
    for (const auto& [scene, ms] : s.startMs) state.counters[scene + "_start_ms"] = ms;
    for (const auto& [scene, ms] : s.settleMs) state.counters[scene + "_settle_ms"] = ms;
}

// Opens `scene` and plays `script` through the game's session script; false
// (with the script's message) when a step cannot be done.
bool Play(Session& s, const std::string& scene, const std::string& script, std::string& error) {
    std::vector<gp::ScriptStep> steps;
    if (!gp::ParseSessionScript(script, "bench", steps, error)) return false;
    s.Open(scene);
    gp::SessionRunner runner(*s.scene, "bench", [&s] { s.Frame(); }, {}, {});
    return runner.Run(steps, error);
}

const std::string kInTheLevel = "until Playing 20\nwait 5\n";

// Plays `script` from `scene` once untimed, as a player's first start (the
// art and sounds are made then), and then measured, from a trimmed heap
// and a reset peak.
void Measure(benchmark::State& state, const std::string& scene, const std::string& script) {
    for (auto _ : state) {
        state.PauseTiming();
        std::string error;
        if (Session first; !Play(first, scene, script, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        malloc_trim(0);
        ResetPeak();
        state.ResumeTiming();
        Session s;
        if (!Play(s, scene, script, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        state.PauseTiming();
        Report(state, s);
        state.ResumeTiming();
    }
}

void BM_PlayerPathIntoLevel(benchmark::State& state) {
    Measure(state, "splash",
            "until-scene menu 10\npress PlayMain\nuntil-scene mapNew 10\npress Level" + std::to_string(kLevel) +
                "\nuntil PlayMenu 10\npress MenuPlay/Play\nuntil-scene game 10\n" + kInTheLevel);
}
BENCHMARK(BM_PlayerPathIntoLevel)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_LevelOpenedStraight(benchmark::State& state) { Measure(state, "game", kInTheLevel); }
BENCHMARK(BM_LevelOpenedStraight)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
