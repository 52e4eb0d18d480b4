#pragma once
// The player profile: lives that refill one at a time on a timer up to a
// cap, the profile gem balance, and the level chosen on the map. One
// profile object sits in every scene; the values are class-wide, so they
// outlive scene changes, and each scene's profile re-reads them from the
// preference store when it starts and saves them when it closes or the
// application goes to the background.
#include <string>

#include "platform/Component.h"
#include "progress/LevelReachedEventArgs.h"

namespace gp::InitScriptName {

class InitScript final : public Component {
public:
    static InitScript* Instance() { return instance_; }

    static int Lifes;            // lives owned; the profile's own operations keep it at the cap or below
    static int CapOfLife;        // most lives that refills and gifts reach
    static int Gems;             // the profile gem balance
    static float RestLifeTimer;  // seconds to the next life
    static std::string DateOfExit;  // local date-time text of the last exit ("" when unknown)
    static bool sound;           // sound effects on
    static bool music;           // music on

    // Parts of the refill interval, copied from the settings at start-up.
    float TotalTimeForRestLifeHours = 0;
    float TotalTimeForRestLifeMin = 15;
    float TotalTimeForRestLifeSec = 60;
    // hours x 3600 + minutes x 60 + seconds: the time one life takes.
    float RefillInterval() const;

    // The operations act on the class-wide values, so they work whichever
    // scene's profile is asked; each stores what it changed and flushes.
    static int GetLife();
    static void AddLife(int count);
    static void SpendLife(int count);
    static void RestoreLifes();
    static void SetGems(int count);
    static void AddGems(int count);
    // Callers check the balance first; too few gems are refused (logged as
    // a programming error), so the balance never goes below 0.
    static bool SpendGems(int count);
    // The player chose a level on the map.
    void OnLevelClicked(const void* sender, LevelReachedEventArgs args);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // Plugs the profile into the level rules and screens (PlayerProfile).
    static void Register();
    // Adds a profile object to `host` when the scene has none.
    static void EnsureIn(GameObject* host);

private:
    void SaveLifesAndGems();
    static InitScript* instance_;
    int levelListener_ = 0;
};

}  // namespace gp::InitScriptName

namespace gp {
using InitScriptName::InitScript;
}
