#include "app/cli/GameRun.h"

#include <SDL.h>

#include <cstdio>
#include <memory>

#include "app/cli/RunStats.h"
#include "content/Content.h"
#include "core/ItemTable.h"
#include "platform/AudioDevice.h"
#include "platform/Camera.h"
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
#include "rules/GameEvent.h"
#include "tools/Autoplayer.h"
#include "tools/ScriptedPlayer.h"

#include <algorithm>

namespace gp {

bool PrepareGame(const std::string& dataDir, uint64_t seed, bool persist) {
    Random::Game().Seed(seed);
    Time::Reset();
    std::string dir = dataDir.empty() ? Prefs::DefaultDataDir() : dataDir;
    if (persist && !Prefs::Current().Open(Prefs::FilePathIn(dir)))
        std::fprintf(stderr, "glimmerpop: cannot use the save folder %s; progress of this run will not be kept\n",
                     dir.c_str());
    ItemTableError error;
    if (!ItemTable::LoadCurrent(Resources::AssetsDir(), &error)) {
        std::fprintf(stderr, "glimmerpop: %s\n", error.ToString().c_str());
        return false;
    }
    RegisterGameContent();
    return true;
}

void ShutdownGame() { Prefs::Current().Close(); }

int RunGame(const GameRunOptions& o) {
    RunStats stats(o.stats);
    stats.Mark("start");
    if (!PrepareGame(o.dataDir, o.seed)) return 1;
    GameEvent::DevKeys = o.dev;

    std::unique_ptr<Backend> backend;
    BackendOptions bo;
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
    {
        Scene scene;
        Scene::SetCurrent(&scene);
        scene.onEndOfFrame = [] { Prefs::Current().FlushIfDirty(); };
        scene.physics().screenToWorld = [](Vector2 p) { return Camera::ScreenToWorldMain(p).xy(); };
        if (o.level > 0) Prefs::Current().SetInt("OpenLevel", o.level);
        std::string sceneName = o.scene.empty() ? "game" : o.scene;
        if (!Scene::HasScene(sceneName)) {
            std::fprintf(stderr, "glimmerpop: --scene: no scene named \"%s\" (game, testbed)\n", sceneName.c_str());
            code = 2;
        } else {
            scene.LoadSceneNow(sceneName);
            int64_t frames = 0;
            auto afterFrame = [&] { stats.AfterFrame(*backend, ++frames, ScriptedPlayer::ShotPossible(scene)); };
            if (o.autoplay && sceneName == "game") {
                // The autoplayer's input goes through the same frames as a
                // player's, drawn as they happen.
                FrameDriver driver(scene, *backend);
                ScriptedPlayer player(scene, [&] {
                    if (driver.Step()) afterFrame();
                });
                std::string error;
                if (player.OpenLoaded(error)) {
                    AutoplayResult r = AutoplayWith(player, std::max(1, Prefs::Current().GetInt("OpenLevel", 1)));
                    std::printf("%s\n", r.ToJson().c_str());
                }
            }
            RunOptions ro;
            ro.frames = o.frames > 0 ? o.frames : (o.headless ? 1 : 0);
            ro.screenshotPath = o.screenshot;
            ro.beforeFrame = [&](int frame) {
                if (frame > 1) afterFrame();
            };
            if (!RunLoop(scene, *backend, ro)) code = 1;
        }
        Prefs::Current().FlushIfDirty();
    }
    AudioDevice::SetCurrent(nullptr);
    mixer.Close();
    ShutdownGame();
    return code;
}

}  // namespace gp
