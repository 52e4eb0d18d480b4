#include "app/cli/GameRun.h"

#include <SDL.h>

#include <cstdio>
#include <memory>

#include "app/cli/RunStats.h"
#include "content/Content.h"
#include "content/ContentCache.h"
#include "content/EditorActions.h"
#include "content/EditorTrial.h"
#include "content/ServiceScreens.h"
#include "services/ServiceSettings.h"
#include "core/GameIdentity.h"
#include "core/ItemTable.h"
#include "core/LevelData.h"
#include "core/LevelRecord.h"
#include "tools/EditorSolver.h"
#include "editor/LevelSolver.h"
#include "core/TextTools.h"
#include "editor/EditorSession.h"
#include "platform/Context.h"
#include "platform/AudioDevice.h"
#include "platform/Camera.h"
#include "platform/Clipboard.h"
#include "platform/Clock.h"
#include "platform/HeadlessBackend.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Prefs.h"
#include "platform/QuitSignals.h"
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
#include "shell/splash.h"
#include "content/MusicLibrary.h"
#include "tools/Autoplayer.h"
#include "tools/Demonstration.h"
#include "tools/ScriptedPlayer.h"
#include "tools/SessionScript.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <vector>

namespace gp {

namespace {

// What cannot be read or written is logged by the store and shown to the
// player by the save notice; play goes on either way.
void OpenSaveData(Prefs& prefs, const std::string& dataDir) {
    prefs.Open(Prefs::FilePathIn(dataDir.empty() ? game::DataDir() : dataDir));
}

// The window opens where and as it was last closed (a size given on the
// command line wins), and keeps the save data told where it is.
void RecallWindow(const Prefs& prefs, BackendOptions& bo, bool sizeGiven) {
    // The first time, the game's own size, as large as the desktop's scale makes it.
    bo.scaleToDesktop = !sizeGiven && !keys::windowWidth.Has(prefs);
    if (!keys::windowWidth.Has(prefs)) return;
    if (!sizeGiven) {
        bo.width = std::clamp(keys::windowWidth.Get(prefs), 64, 16384);
        bo.height = std::clamp(keys::windowHeight.Get(prefs), 64, 16384);
    }
    bo.placed = keys::windowX.Has(prefs);
    bo.x = keys::windowX.Get(prefs);
    bo.y = keys::windowY.Get(prefs);
    bo.fullscreen = keys::windowFullscreen.Get(prefs) != 0;
}

void RememberWindow(Prefs& prefs, const WindowPlacement& p) {
    if (p.width <= 0 || p.height <= 0) return;
    keys::windowX.Set(prefs, p.x);
    keys::windowY.Set(prefs, p.y);
    keys::windowWidth.Set(prefs, p.width);
    keys::windowHeight.Set(prefs, p.height);
    keys::windowFullscreen.Set(prefs, p.fullscreen ? 1 : 0);
}

}  // namespace

bool PrepareGame(Context& game, const std::string& dataDir, uint64_t seed, bool persist) {
    // What the art and sound code made last run is kept; the first run makes it.
    content::UseContentCache(game::CacheDir());
    game.SeedRandom(seed);
    Time::Reset();
    ItemTableError error;
    if (!ItemTable::Load(game, Resources::AssetsDir(), &error)) {
        std::fprintf(stderr, "glimmerpop: %s\n", error.ToString().c_str());
        return false;
    }
    RegisterGameContent();
    ServiceSettings::Load(game);
    // The editor's verdict comes from the game's own solver, on the
    // editor's thread, with the item table as the game loaded it.
    LevelSolver::SetFactory(game, [&game] { return std::make_unique<EditorSolver>(ItemTable::Of(game)); });
    if (persist) OpenSaveData(game.prefs(), dataDir);
    return true;
}

void ShutdownGame(Context& game) {
    // The editor's search runs on a thread of its own; it ends here.
    EditorSession::Close(game);
    game.prefs().Close();
}

bool CheckLevel(Context& game, int level, std::string& error) {
    LevelRecord read;
    LevelLoadError problem;
    bool ok;
    {
        LogCapture quiet;
        ok = ReadGameLevel(game, level, read, &problem);
    }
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
    // A closed terminal or a session's end quits as Exit does, with the
    // exit save, from the start on.
    QuitSignals::Install();
    // The one game of the run: everything it keeps besides its scene.
    Context game;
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
        game.clock().UseSimulated(start ? *start : *Clock::Parse(Clock::kDefaultStart));
    } else {
        game.clock().UseSystem();
        if (start) game.clock().Set(*start);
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
    if (!PrepareGame(game, o.dataDir, o.seed, /*persist=*/false)) return 1;
    // A level asked for on the command line is read before the save data
    // is opened: a bad one must not become the level every later start opens.
    if (std::string error; o.level > 0 && !CheckLevel(game, o.level, error)) {
        std::fprintf(stderr, "glimmerpop: --level %d: %s\n", o.level, error.c_str());
        return 1;
    }
    OpenSaveData(game.prefs(), o.dataDir);
    services.dataDir = o.dataDir.empty() ? game::DataDir() : o.dataDir;
    // The services keep their tables in the save file only when it can be
    // written: one the store could not read is never touched.
    services.saveFile = game.prefs().IsOpen() ? game.prefs().FilePath() : "";
    services.adLoadSeconds = o.adLoadSeconds;
    services.links = o.links;
    RulesSetup::Of(game).devKeys = o.dev;

    std::unique_ptr<Backend> backend;
    SdlWindowBackend* window = nullptr;
    BackendOptions bo;
    bo.title = game::kTitle;
    bo.width = o.width;
    bo.height = o.height;
    bo.renderer = o.renderer;
    if (o.headless) {
        backend = std::make_unique<HeadlessBackend>();
    } else {
        RecallWindow(game.prefs(), bo, o.sizeGiven);
        auto w = std::make_unique<SdlWindowBackend>();
        window = w.get();
        backend = std::move(w);
    }
    if (!backend->Init(bo)) {
        ShutdownGame(game);
        return 1;
    }
    if (!o.headless) stats.Mark("window");
    // In a window the level editor copies and pastes through the desktop's clipboard.
    SdlClipboard desktopClipboard;
    if (!o.headless) game.SetClipboard(&desktopClipboard);
    RecordingAudioDevice silent(64);
    SdlMixerAudioDevice mixer;
    if (!o.headless && mixer.Open()) {
        game.SetAudio(&mixer);
        content::EnableMusic(true);
    } else {
        game.SetAudio(&silent);
    }

    int code = 0;
    SessionReport report;
    {
        // Declared before the scene: its frames write to it to the last.
        SessionJournal journal;
        if (!o.journal.empty()) {
            std::string error;
            if (!journal.Open(o.journal, error)) {
                std::fprintf(stderr, "glimmerpop: --journal: %s\n", error.c_str());
                code = 1;
            }
        }
        // The services outlive the scene: its objects let go of them as it closes.
        content::DesktopServiceSet outside(game, services);
        Scene scene(game);
        outside.ShowIn(&scene);
        scene.onEndOfFrame = [&outside, &game, &scene, &journal] {
            outside.Frame();
            game.prefs().FlushIfDirty();
            journal.Frame(scene);
        };
        scene.physics().screenToWorld = [&scene](Vector2 p) { return Camera::ScreenToWorldMain(scene, p).xy(); };
        scene.AddSceneLoadedListener([&stats, &backend](const std::string& name) { stats.SceneLoaded(*backend, name); });
        if (o.level > 0) keys::OpenLevel.Set(game.prefs(), o.level);
        // "Show me" in the editor plays a win through the frames driven here.
        content::EditorTrial::SetDemonstration(game, [&scene, &game](const std::vector<std::string>& steps) {
            FrameJobs::Of(game).Post(
                [&scene, steps](const FrameJobs::Frame& frame) { PlayDemonstration(scene, frame, steps); });
        });
        if (o.edit && !o.editFile.empty()) {
            std::string error;
            if (!content::editor::StartWith(game, o.editFile, error)) std::fprintf(stderr, "glimmerpop edit: %s\n", error.c_str());
        }
        // A run starts at the splash; a level asked for starts on the map
        // (or in the level itself); the editor in the editor.
        std::string sceneName = o.edit            ? "editor"
                                : !o.scene.empty() ? o.scene
                                : o.autoplay       ? "game"
                                : o.level > 0      ? "mapNew"
                                                   : "splash";
        if (!Scene::HasScene(sceneName)) {
            std::fprintf(stderr, "glimmerpop: --scene: no scene named \"%s\" (splash, menu, mapNew, game, editor, testbed)\n",
                         sceneName.c_str());
            code = 2;
        } else {
            // What the splash does for every run, a run that skips it does at once.
            if (sceneName != "splash") splash::StartOfRunWithoutSplash(scene);
            scene.LoadSceneNow(sceneName);
            // On the map a level asked for opens its pre-level screen, as
            // choosing it there does.
            if (sceneName == "mapNew" && o.level > 0)
                LevelSelection::Of(game).Invoke(nullptr, LevelReachedEventArgs(o.level));
            // One game frame through the backend, paced by it; the autoplayer
            // and session scripts step the game with it, as RunLoop does.
            FrameDriver driver(scene, *backend);
            int64_t frames = 0;
            WindowPlacement kept = window ? window->placement() : WindowPlacement{};
            auto afterFrame = [&] {
                stats.AfterFrame(*backend, ++frames, ScriptedPlayer::ShotPossible(scene));
                // Looked at twice a second: a window being dragged is written no more often.
                if (window && frames % 30 == 0 && window->placement() != kept) {
                    kept = window->placement();
                    RememberWindow(game.prefs(), kept);
                }
            };
            auto frame = [&] {
                if (driver.Step()) afterFrame();
            };
            if (o.autoplay && sceneName == "game") {
                // The autoplayer's input goes through the same frames as a
                // player's, drawn as they happen.
                ScriptedPlayer player(scene, frame);
                std::string error;
                if (player.OpenLoaded(error)) {
                    AutoplayResult r =
                        AutoplayWith(player, std::max(1, keys::OpenLevel.Get(game.prefs(), keys::OpenLevelPlayDefault)));
                    std::printf("%s\n", r.ToJson().c_str());
                }
            }
            bool quitSent = false;
            if (!o.script.empty()) {
                SessionRunner runner(
                    scene, o.script, frame, [&] { return backend->quitRequested(); },
                    [&](const std::string& file) { return backend->SaveScreenshot(scene, file); });
                if (journal.open()) runner.onStepDone = [&journal](const ScriptStep& step) { journal.Step(step.line); };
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
        content::EditorTrial::SetDemonstration(game, nullptr);
        FrameJobs::Of(game).Clear();
        // A level tried out to the end of the run leaves the save data as it was.
        content::EditorTrial::End(game);
        report.Capture(scene);
        if (window) RememberWindow(game.prefs(), window->placement());
        outside.ShowIn(nullptr);
        game.prefs().FlushIfDirty();
    }
    game.prefs().FlushIfDirty();
    report.log = logLines;
    if (!o.report.empty() && !WriteReport(o.report, report.ToJson())) code = code ? code : 1;
    game.SetClipboard(nullptr);
    content::FinishMusicWork();
    game.SetAudio(nullptr);
    mixer.Close();
    ShutdownGame(game);
    return code;
}

}  // namespace gp
