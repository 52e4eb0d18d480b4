#pragma once
// The player profile: lives that refill one at a time on a timer up to a
// cap, the profile gem balance, and the sound and music switches. One per
// game, in its context: plain code over the save store. Each scene's
// profile object (progress/InitScript) reads the values from the store
// when the scene starts and writes them back when it closes or the
// application goes to the background; every operation here stores what it
// changed and flushes.
#include <string>

namespace gp {

class Context;
class Prefs;

class PlayerProfile final {
public:
    explicit PlayerProfile(Context& context);
    PlayerProfile(const PlayerProfile&) = delete;
    PlayerProfile& operator=(const PlayerProfile&) = delete;

    // The game's profile.
    static PlayerProfile& Of(Context& context);

    int Lifes = 0;              // lives owned; the operations keep it at the cap or below
    int CapOfLife = 5;          // most lives that refills and gifts reach
    int Gems = 0;               // the profile gem balance
    float RestLifeTimer = 0;    // seconds to the next life
    std::string DateOfExit;     // local date-time text of the last exit ("" when unknown)
    bool sound = false;         // sound effects on
    bool music = false;         // music on

    int Lives() const { return Lifes; }
    int LifeCap() const { return CapOfLife; }
    // The lives as the lives label shows them: stored lives above the cap
    // are lowered to it first.
    int GetLife();
    // Adds lives, never above the cap.
    void AddLife(int count);
    // Takes lives; with none left, nothing.
    void SpendLife(int count);
    void RestoreLifes();
    int ProfileGems() const { return Gems; }
    void SetGems(int count);
    void AddGems(int count);
    // Spends gems the caller has checked are there; refuses (and reports a
    // programming error) when there are too few, so the balance never goes
    // below 0.
    bool SpendGems(int count);
    // The profile's sound and music flags, kept with the switches.
    void SetSoundFlag(bool on) { sound = on; }
    void SetMusicFlag(bool on) { music = on; }

private:
    Prefs& prefs_;
};

}  // namespace gp
