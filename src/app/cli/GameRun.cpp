#include "app/cli/GameRun.h"

#include <SDL.h>

#include <cstdio>
#include <memory>

#include "app/cli/RunStats.h"
#include "content/Content.h"
#include "content/ContentCache.h"
#include "content/ServiceScreens.h"
#include "services/ServiceSettings.h"
#include "core/GameIdentity.h"
#include "core/ItemTable.h"
#include "core/LevelData.h"
#include "core/TextTools.h"
#include "platform/AudioDevice.h"
#include "platform/Camera.h"
#include "platform/Clock.h"
#include "platform/HeadlessBackend.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/RecordingAudioDevice.h"
#include "platform/Resources.h"
#include "platform/RunLoop.h"
#include "platform/Scene.h"
#include "platform/SdlMixerAudioDevice.h"
#include "platform/SdlWindowBackend.h"
#include "platform/Time.h"
#include "progress/LevelReachedEventArgs.h"
#include "core/PrefKeys.h"
#include "rules/GameEvent.h"
#include "shell/RunStart.h"
#include "tools/Autoplayer.h"
#include "tools/ScriptedPlayer.h"
#include "tools/SessionScript.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <vector>

namespace gp {

namespace {

void OpenSaveData(const std::string& dataDir) {
    std::string dir = dataDir.empty() ? game::DataDir() : dataDir;
    if (!Prefs::Current().Open(Prefs::FilePathIn(dir)))
        std::fprintf(stderr, "glimmerpop: cannot use the save folder %s; progress of this run will not be kept\n",
                     dir.c_str());
}

}  // namespace

bool PrepareGame(const std::string& dataDir, uint64_t seed, bool persist) {
    // What the art and sound code made last run is kept; the first run makes it.
    content::UseContentCache(game::CacheDir());
    Random::Game().Seed(seed);
    Time::Reset();
    ItemTableError error;
    if (!ItemTable::LoadCurrent(Resources::AssetsDir(), &error)) {
        std::fprintf(stderr, "glimmerpop: %s\n", error.ToString().c_str());
        return false;
    }
    RegisterGameContent();
    ServiceSettings::LoadCurrent();
    if (persist) OpenSaveData(dataDir);
    return true;
}

void ShutdownGame() { Prefs::Current().Close(); }

bool CheckLevel(int level, std::string& error) {
    // A level without a countable colour draws its fallback colours; the
    // check must not move the game's random sequence.
    Random saved = Random::Game();
    LevelLoadError problem;
    bool ok;
    {
        LogCapture quiet;
        ok = LevelData::LoadDataFromLocal(level, &problem);
    }
    Random::Game() = saved;
    if (!ok) error = problem.ToString();
    return ok;
}

namespace {

// Warnings and errors of the run, for the session report; they still
// reach standard error as usual.
class ReportLog final {
public:
    explicit ReportLog(std::vector<std::string>& lines) {
        previous_ = Log::SetSink([&lines](Log::Level level, const std::string& text) {
            if (level == Log::Level::Error) {
                lines.push_back("error: " + text);
                std::fprintf(stderr, "error: %s\n", text.c_str());
            } else if (level == Log::Level::Warning) {
                lines.push_back("warning: " + text);
                std::fprintf(stderr, "warning: %s\n", text.c_str());
            } else if (Log::Verbose()) {
                std::fprintf(stderr, "%s\n", text.c_str());
            }
        });
    }
    ~ReportLog() { Log::SetSink(std::move(previous_)); }
    ReportLog(const ReportLog&) = delete;
    ReportLog& operator=(const ReportLog&) = delete;

private:
    Log::Sink previous_;
};

bool WriteReport(const std::string& where, const std::string& json) {
    if (where == "-") {
        std::printf("%s\n", json.c_str());
        return true;
    }
    std::ofstream f(where, std::ios::binary);
    f << json << "\n";
    if (!f) {
        std::fprintf(stderr, "glimmerpop: --report: cannot write %s\n", where.c_str());
        return false;
    }
    return true;
}

}  // namespace

int RunGame(const GameRunOptions& o) {
    RunStats stats(o.stats);
    stats.Mark("start");
    // The engine's clock: headless runs start at a fixed moment so that they
    // repeat exactly; the window follows the machine's clock.
    std::optional<double> start;
    if (!o.clock.empty()) {
        start = Clock::Parse(o.clock);
        if (!start) {
            std::fprintf(stderr, "glimmerpop: --clock: \"%s\" is not a local date and time YYYY-MM-DDTHH:MM:SS\n",
                         o.clock.c_str());
            return 1;
        }
    }
    if (o.headless) {
        Clock::UseSimulated(start ? *start : *Clock::Parse(Clock::kDefaultStart));
    } else {
        Clock::UseSystem();
        if (start) Clock::Set(*start);
    }
    std::vector<ScriptStep> steps;
    if (!o.script.empty()) {
        std::string why;
        auto text = ReadTextFile(o.script, why);
        if (!text) {
            std::fprintf(stderr, "glimmerpop: --script: %s\n", why.c_str());
            return 1;
        }
        std::string error;
        RegisterGameContent();  // scene names are checked while reading
        if (!ParseSessionScript(*text, o.script, steps, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
    }
    std::vector<std::string> logLines;
    ReportLog reportLog(logLines);

    content::DesktopServiceOptions services;
    if (!o.adFail.empty()) {
        std::string bad;
        if (!content::ParseAdTypes(o.adFail, services.adFailing, bad)) {
            std::fprintf(stderr, "glimmerpop: --ad-fail: \"%s\" is not an advert kind (banner, interstitial, rewarded)\n",
                         bad.c_str());
            return 1;
        }
    }
    if (!PrepareGame(o.dataDir, o.seed, /*persist=*/false)) return 1;
    // A level asked for on the command line is read before the save data
    // is opened: a bad one must not become the level every later start opens.
    if (std::string error; o.level > 0 && !CheckLevel(o.level, error)) {
        std::fprintf(stderr, "glimmerpop: --level %d: %s\n", o.level, error.c_str());
        return 1;
    }
    OpenSaveData(o.dataDir);
    services.dataDir = o.dataDir.empty() ? game::DataDir() : o.dataDir;
    services.saveFile = Prefs::Current().FilePath();
    services.adLoadSeconds = o.adLoadSeconds;
    services.links = o.links;
    GameEvent::DevKeys = o.dev;

    std::unique_ptr<Backend> backend;
    BackendOptions bo;
    bo.title = game::kTitle;
    bo.width = o.width;
    bo.height = o.height;
    bo.renderer = o.renderer;
    if (o.headless)
        backend = std::make_unique<HeadlessBackend>();
    else
        backend = std::make_unique<SdlWindowBackend>();
    if (!backend->Init(bo)) {
        ShutdownGame();
        return 1;
    }
    if (!o.headless) stats.Mark("window");
    RecordingAudioDevice silent(64);
    SdlMixerAudioDevice mixer;
    if (!o.headless && mixer.Open())
        AudioDevice::SetCurrent(&mixer);
    else
        AudioDevice::SetCurrent(&silent);

    int code = 0;
    SessionReport report;
    {
        // The services outlive the scene: its objects let go of them as it closes.
        content::DesktopServiceSet outside(services);
        Scene scene;
        Scene::SetCurrent(&scene);
        scene.onEndOfFrame = [&outside] {
            outside.Frame();
            Prefs::Current().FlushIfDirty();
        };
        scene.physics().screenToWorld = [](Vector2 p) { return Camera::ScreenToWorldMain(p).xy(); };
        StartOfRun();
        if (o.level > 0) keys::OpenLevel.Set(o.level);
        std::string sceneName = !o.scene.empty() ? o.scene : o.autoplay ? "game" : "mapNew";
        if (!Scene::HasScene(sceneName)) {
            std::fprintf(stderr, "glimmerpop: --scene: no scene named \"%s\" (mapNew, game, testbed)\n",
                         sceneName.c_str());
            code = 2;
        } else {
            scene.LoadSceneNow(sceneName);
            // On the map a level asked for opens its pre-level screen, as
            // choosing it there does.
            if (sceneName == "mapNew" && o.level > 0)
                LevelSelection::LevelSelected.Invoke(nullptr, LevelReachedEventArgs(o.level));
            // One game frame through the backend, paced by it; the autoplayer
            // and session scripts step the game with it, as RunLoop does.
            FrameDriver driver(scene, *backend);
            int64_t frames = 0;
            auto afterFrame = [&] { stats.AfterFrame(*backend, ++frames, ScriptedPlayer::ShotPossible(scene)); };
            auto frame = [&] {
                if (driver.Step()) afterFrame();
            };
            if (o.autoplay && sceneName == "game") {
                // The autoplayer's input goes through the same frames as a
                // player's, drawn as they happen.
                ScriptedPlayer player(scene, frame);
                std::string error;
                if (player.OpenLoaded(error)) {
                    AutoplayResult r = AutoplayWith(player, std::max(1, keys::OpenLevel.Get(keys::OpenLevelPlayDefault)));
                    std::printf("%s\n", r.ToJson().c_str());
                }
            }
            bool quitSent = false;
            if (!o.script.empty()) {
                SessionRunner runner(
                    scene, o.script, frame, [&] { return backend->quitRequested(); },
                    [&](const std::string& file) { return backend->SaveScreenshot(scene, file); });
                std::string error;
                if (!runner.Run(steps, error)) {
                    std::fprintf(stderr, "%s\n", error.c_str());
                    code = 1;
                }
                if (!o.screenshot.empty() && !backend->SaveScreenshot(scene, o.screenshot)) code = 1;
                quitSent = runner.quit();
            } else {
                RunOptions ro;
                ro.frames = o.frames > 0 ? o.frames : (o.headless ? 1 : 0);
                ro.screenshotPath = o.screenshot;
                ro.beforeFrame = [&](int n) {
                    if (n > 1) afterFrame();
                };
                if (!RunLoop(scene, *backend, ro)) code = 1;
            }
            if (!quitSent) scene.ApplicationQuit();
        }
        report.Capture(scene);
        Prefs::Current().FlushIfDirty();
    }
    Prefs::Current().FlushIfDirty();
    report.log = logLines;
    if (!o.report.empty() && !WriteReport(o.report, report.ToJson())) code = code ? code : 1;
    AudioDevice::SetCurrent(nullptr);
    mixer.Close();
    ShutdownGame();
    return code;
}

}  // namespace gp
