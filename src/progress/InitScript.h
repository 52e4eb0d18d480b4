#pragma once
// The player profile's object in a scene: it gives the game's profile
// (rules/PlayerProfile.h, one per game in its context) the settings of the
// settings object and begins it with the first scene of the run, counts
// the lives' clock every frame, stores the countdown when the scene closes
// or the application leaves, loses a life left at stake when the
// application quits at a continue offer, and opens the pre-level screen of
// a level chosen on the map. One sits in every scene that shows or spends
// the profile.
#include <string>

#include "platform/Component.h"
#include "progress/LevelReachedEventArgs.h"

namespace gp::InitScriptName {

class InitScript final : public Component {
public:
    // The scene's profile object (the latest made); null when it has none.
    static InitScript* In(const Scene& scene);

    // Parts of the refill interval, copied from the settings at start-up.
    float TotalTimeForRestLifeHours = 0;
    float TotalTimeForRestLifeMin = 15;
    float TotalTimeForRestLifeSec = 60;
    // hours x 3600 + minutes x 60 + seconds: the time one life takes.
    float RefillInterval() const;

    // The player chose a level on the map.
    void OnLevelClicked(const void* sender, LevelReachedEventArgs args);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Adds a profile object to `host` when its scene has none.
    static void EnsureIn(GameObject* host);

private:
    int levelListener_ = 0;
};

}  // namespace gp::InitScriptName

namespace gp {
using InitScriptName::InitScript;
}
