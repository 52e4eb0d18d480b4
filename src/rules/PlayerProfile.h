#pragma once
// The player profile: the one gem balance every screen shows, every reward
// adds to and every price takes from (the wallet, key "gem"), lives that
// come back by the clock up to a cap, the life a continue offer puts at
// stake, and the sound and music switches. One per game, in its context:
// plain code over the save store and the game's clock, which scenes only
// show.
//
// The store is the profile: balances and lives are read from it and
// written to it at once. Only the life countdown runs in memory between
// two writes; what is stored ("Lifes", "RestLifeTimer" and the moment
// "DateOfExit" at which that countdown was read) is always one consistent
// reading, written together whenever lives change and when a scene
// closes or the application leaves, so a run killed at any moment goes on
// from the last reading with every second since counted.
//
// Operations change the store and never flush it: a caller makes its whole
// change (a charge and what it buys, a gift and its date) in one frame and
// saves it, and the engine's end-of-frame flush writes whatever else the
// frame changed, so each change reaches the file whole, in one transaction.
#include <string>

namespace gp {

class Context;

class PlayerProfile final {
public:
    // The most the wallet holds; sums stop there.
    static constexpr int kMaxGems = 1'000'000'000;

    explicit PlayerProfile(Context& context);
    PlayerProfile(const PlayerProfile&) = delete;
    PlayerProfile& operator=(const PlayerProfile&) = delete;

    // The game's profile.
    static PlayerProfile& Of(Context& context);

    // Settings, from the settings object (the scene's profile object sets them).
    int CapOfLife = 5;            // most lives the clock and gifts bring
    float RefillSeconds = 960;    // the time one life takes, seconds
    int FirstGems = 20;           // the wallet of a new player

    // The start of a run, once per game, before anything reads the
    // profile: a new player's first values; the old second balance "Gems"
    // folded into the wallet (added, once); every stored value of the
    // player's progress brought into its range; the lives that came while
    // the game was closed; a life left at stake by a run that ended at the
    // continue offer, lost. Later calls do nothing.
    void Begin();
    // Reads the lives' countdown from the store again, as after a change
    // made under the profile (a rehearsal of a level put back).
    void Reload();

    // The wallet.
    int Gems() const;
    void AddGems(int count);  // a negative count takes; the balance stays in 0..kMaxGems
    void SetGems(int count);
    bool CanAfford(int price) const { return price >= 0 && price <= Gems(); }
    // Takes gems the caller has checked are there; refuses (and reports a
    // programming error) when there are too few, so the balance never goes
    // below 0.
    bool SpendGems(int count);

    // Lives. Each operation first counts the clock up to now.
    int Lives() const;
    int LifeCap() const { return CapOfLife; }
    void AddLife(int count);   // never above the cap
    void SpendLife(int count); // with none left, nothing
    void RestoreLifes();
    // Seconds to the next life (the whole interval while lives are full).
    float SecondsToNextLife() const { return timer_; }
    // Counts the clock since the last reading: each whole interval adds a
    // life up to the cap and what is left of one runs on in the countdown;
    // a clock set back gives nothing and takes nothing. Called every frame.
    void UpdateLives();
    // Stores the countdown as it reads now, with the lives.
    void SaveLives();

    // The continue offer: while it shows, the level's life is at stake
    // (stored), so a run that ends there (a quit, a kill) loses it as
    // declining does. Continuing keeps it; declining or leaving loses it.
    void StakeLife();
    void KeepStakedLife();
    void LoseStakedLife();
    bool LifeAtStake() const;

    // The sound and music flags, kept with the switches.
    bool sound = false;
    bool music = false;
    void SetSoundFlag(bool on) { sound = on; }
    void SetMusicFlag(bool on) { music = on; }

private:
    void ReadCountdown();
    void SetLives(int lives);

    Context& context_;
    bool begun_ = false;
    double stamp_ = 0;   // local seconds, whole: when the countdown was read
    float timer_ = 0;    // seconds to the next life at stamp_
};

}  // namespace gp
