#pragma once
// Opens any scene of the game headless on a screen of a chosen size, in a
// game of its own (a context with an empty save store and the recording
// outside services), so a test can press keys and buttons, swipe and step
// frames as a player would.
#include <memory>
#include <string>

#include "content/Content.h"
#include "core/ItemTable.h"
#include "platform/Camera.h"
#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Physics.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/RecordingAudioDevice.h"
#include "platform/RecordingServices.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "tools/ScriptedPlayer.h"

namespace gp::test {

class SceneHarness {
public:
    // Content ready and the save data empty; set what the test needs, then Open.
    explicit SceneHarness(Vector2 screen = {540, 960}) : own_(std::make_unique<Context>()), game(*own_) { Init(screen); }
    // The same in a game the test made (its outside services set first).
    explicit SceneHarness(Context& context, Vector2 screen = {540, 960}) : game(context) { Init(screen); }

private:
    void Init(Vector2 screen) {
        Time::Reset();
        Input::Reset();
        Input::SetScreenSize(screen);
        game.SeedRandom(7);
        game.SetAudio(&audio);
        game.SetUrls(&urls);
        game.SetNotifications(&reminders);
        RegisterGameContent();
        scene = std::make_unique<Scene>(game);
        Scene* s = scene.get();
        scene->physics().screenToWorld = [s](Vector2 p) { return Camera::ScreenToWorldMain(*s, p).xy(); };
    }

public:
    ~SceneHarness() {
        scene.reset();
        game.SetAudio(nullptr);
        game.SetUrls(nullptr);
        game.SetNotifications(nullptr);
        Input::Reset();
        Input::SetScreenSize({540, 960});
    }
    SceneHarness(const SceneHarness&) = delete;
    SceneHarness& operator=(const SceneHarness&) = delete;

    // Loads the scene and runs its first frame.
    void Open(const std::string& name) {
        scene->LoadSceneNow(name);
        Frames(1);
    }

    // Frames of 1/60 s, with the input of each frame applied first.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Input::BeginFrame();
            scene->Tick(1.f / 60);
            audio.Advance(1.f / 60);
        }
    }
    void Seconds(float s) { Frames(int(s * 60 + 0.5f)); }

    void Key(KeyCode key) {
        Input::InjectKey(key, true);
        Frames(1);
        Input::InjectKey(key, false);
        Frames(1);
    }
    // A click at the centre of an object, as the mouse gives it.
    void Click(GameObject* o) {
        Vector2 at;
        if (!o || !ScriptedPlayer::ScreenPointOf(o, at)) return;
        Input::InjectMouseMove(at);
        Input::InjectMouseButton(0, true, at);
        Frames(1);
        Input::InjectMouseButton(0, false, at);
        Frames(1);
    }
    // The active object at that path under the canvas.
    GameObject* Ui(const std::string& path) const { return scene->Find("Canvas/" + path); }
    bool Shown(const std::string& path) const { return Ui(path) != nullptr; }

    Prefs& prefs() { return game.prefs(); }

private:
    std::unique_ptr<Context> own_;

public:
    RecordingAudioDevice audio{0};
    RecordingUrlOpener urls;
    RecordingNotifications reminders;
    Context& game;
    std::unique_ptr<Scene> scene;
};

}  // namespace gp::test
