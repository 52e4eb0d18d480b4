#pragma once
// The map scene "mapNew" built headless with the levels it would have for a
// given level count, on a profile prepared by the test, so a test can tap,
// drag and step frames through the same input path as a player.
#include <functional>
#include <memory>

#include "content/ContentParts.h"
#include "core/PrefKeys.h"
#include "platform/Camera.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/Prefs.h"
#include "platform/RecordingAudioDevice.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "progress/LevelsMap.h"
#include "progress/MapCamera.h"
#include "progress/MapLevel.h"
#include "progress/WaypointsMover.h"
#include "support/GameHarness.h"

namespace gp::test {

class MapHarness {
public:
    // `profile` writes the save data the map opens on (stars, "OpenLevel", ...).
    explicit MapHarness(int levels = 12, const std::function<void()>& profile = {}) {
        PrepareHeadless();
        Clock::UseSimulated(*Clock::Parse(Clock::kDefaultStart));
        AudioDevice::SetCurrent(&audio);
        content::OverrideShippedLevelCount(levels);
        if (profile) profile();
        scene = std::make_unique<Scene>();
        Scene::SetCurrent(scene.get());
        scene->physics().screenToWorld = [](Vector2 p) { return Camera::ScreenToWorldMain(p).xy(); };
        scene->LoadSceneNow("mapNew");
        Frames(1);
    }
    ~MapHarness() {
        scene.reset();
        content::OverrideShippedLevelCount(0);
        LevelsMap::LevelReached.Clear();
        AudioDevice::SetCurrent(nullptr);
        Prefs::Current().DeleteAll();
    }
    MapHarness(const MapHarness&) = delete;
    MapHarness& operator=(const MapHarness&) = delete;

    void Frames(int n) { PlayFrames(*scene, n); }
    void Seconds(float s) { Frames(int(s * 60 + 0.5f)); }

    LevelsMap& map() { return *LevelsMap::Instance(); }
    MapLevel* Level(int n) { return map().GetLevel(n); }
    MapCamera& camera() { return *scene->FindObjectOfType<MapCamera>(); }
    WaypointsMover& character() { return *map().WaypointsMover; }
    // Where a world point is on the screen now.
    Vector2 ScreenOf(Vector3 world) { return Camera::main()->WorldToScreenPoint(world); }
    // The view brought to a level, as a player scrolls to it.
    void Show(int n) {
        camera().deltaV = {0, 0};
        camera().SetPosition(Level(n)->gameObject()->position().xy());
        Frames(1);
    }
    // A tap: the finger (the mouse) goes down and comes up at one point.
    void Tap(Vector2 screen) {
        Input::InjectMouseMove(screen);
        Input::InjectMouseButton(0, true, screen);
        Frames(1);
        Input::InjectMouseButton(0, false, screen);
        Frames(1);
    }
    void TapLevel(int n) {
        Show(n);
        Tap(ScreenOf(Level(n)->gameObject()->position()));
    }
    // A drag from `from` by `by` screen pixels over `frames` frames; the
    // finger lifts at once after its last move unless `hold` frames.
    void Drag(Vector2 from, Vector2 by, int frames, int hold = 0) {
        Input::InjectMouseMove(from);
        Input::InjectMouseButton(0, true, from);
        Frames(1);
        for (int i = 1; i <= frames; ++i) {
            Input::InjectMouseMove(from + by * (float(i) / float(frames)));
            Frames(1);
        }
        Frames(hold);
        Input::InjectMouseButton(0, false, from + by);
        Frames(1);
    }

    RecordingAudioDevice audio{0};
    std::unique_ptr<Scene> scene;
};

}  // namespace gp::test
