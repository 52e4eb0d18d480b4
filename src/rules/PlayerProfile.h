#pragma once
// What the level rules and screens ask of the player's profile: the lives,
// the profile gem balance and the sound and music switches. The profile
// (progress/InitScript) plugs itself in; with none plugged in (a test of
// the rules alone) Current() is null and callers skip it.
namespace gp {

class PlayerProfile {
public:
    virtual ~PlayerProfile() = default;

    virtual int Lives() const = 0;
    // The lives as the lives label shows them: stored lives above the cap
    // are lowered to it first.
    virtual int GetLife() = 0;
    virtual int LifeCap() const = 0;
    // Adds lives, never above the cap.
    virtual void AddLife(int count) = 0;
    // Takes lives; with none left, nothing.
    virtual void SpendLife(int count) = 0;
    // The profile gem balance (boosters and the continue offer).
    virtual int ProfileGems() const = 0;
    // Spends gems the caller has checked are there; refuses (and reports a
    // programming error) when there are too few, so the balance never goes
    // below 0.
    virtual bool SpendGems(int count) = 0;
    // The profile's sound and music flags, kept with the switches.
    virtual void SetSoundFlag(bool on) = 0;
    virtual void SetMusicFlag(bool on) = 0;

    static PlayerProfile* Current();
    static void SetCurrent(PlayerProfile* profile);
};

}  // namespace gp
