#pragma once
// The map scene "mapNew" built headless with the levels it would have for a
// given level count, in a game of its own on a profile prepared by the
// test (its save data), so a test can tap,
// drag and step frames through the same input path as a player.
#include <functional>
#include <memory>

#include "content/ContentParts.h"
#include "core/PrefKeys.h"
#include "platform/Camera.h"
#include "platform/Context.h"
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
    // `profile` prepares the game the map opens in: its save data (stars,
    // "OpenLevel", ...), or its store of stars.
    explicit MapHarness(int levels = 12, const std::function<void(Context&)>& profile = {}) {
        PrepareHeadless(game);
        game.SetAudio(&audio);
        content::OverrideShippedLevelCount(game, levels);
        if (profile) profile(game);
        scene = std::make_unique<Scene>(game);
        Scene* s = scene.get();
        scene->physics().screenToWorld = [s](Vector2 p) { return Camera::ScreenToWorldMain(*s, p).xy(); };
        scene->LoadSceneNow("mapNew");
        Frames(1);
    }
    ~MapHarness() { scene.reset(); }
    MapHarness(const MapHarness&) = delete;
    MapHarness& operator=(const MapHarness&) = delete;

    void Frames(int n) { PlayFrames(*scene, n); }
    void Seconds(float s) { Frames(int(s * 60 + 0.5f)); }

    LevelsMap& map() { return *LevelsMap::In(*scene); }
    MapLevel* Level(int n) { return map().GetLevel(n); }
    MapCamera& camera() { return *scene->FindObjectOfType<MapCamera>(); }
    WaypointsMover& character() { return *map().WaypointsMover; }
    // Where a world point is on the screen now.
    Vector2 ScreenOf(Vector3 world) { return Camera::MainOf(scene.get())->WorldToScreenPoint(world); }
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

    Prefs& prefs() { return game.prefs(); }

    RecordingAudioDevice audio{0};
    Context game;
    std::unique_ptr<Scene> scene;
};

}  // namespace gp::test
