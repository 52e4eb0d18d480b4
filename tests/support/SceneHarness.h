#pragma once
// Opens any scene of the game headless on a screen of a chosen size, with
// the recording outside services, so a test can press keys and buttons,
// swipe and step frames as a player would.
#include <memory>
#include <string>

#include "content/Content.h"
#include "core/ItemTable.h"
#include "platform/Camera.h"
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
    explicit SceneHarness(Vector2 screen = {540, 960}) {
        Time::Reset();
        Input::Reset();
        Input::SetScreenSize(screen);
        Random::Game().Seed(7);
        Prefs::Current().DeleteAll();
        AudioDevice::SetCurrent(&audio);
        UrlOpener::SetCurrent(&urls);
        LocalNotifications::SetCurrent(&reminders);
        ItemTable::LoadCurrent(Resources::AssetsDir());
        RegisterGameContent();
        scene = std::make_unique<Scene>();
        Scene::SetCurrent(scene.get());
        scene->physics().screenToWorld = [](Vector2 p) { return Camera::ScreenToWorldMain(p).xy(); };
    }
    ~SceneHarness() {
        scene.reset();
        Scene::SetCurrent(nullptr);
        AudioDevice::SetCurrent(nullptr);
        UrlOpener::SetCurrent(nullptr);
        LocalNotifications::SetCurrent(nullptr);
        Prefs::Current().DeleteAll();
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

    RecordingAudioDevice audio{0};
    RecordingUrlOpener urls;
    RecordingNotifications reminders;
    std::unique_ptr<Scene> scene;
};

}  // namespace gp::test
