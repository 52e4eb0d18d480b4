/*
 * Keeps gems, lives and the staked life in the preference store, with the life countdown held in
 * memory as a pair: `stamp_`, the second it was last read, and `timer_`, the seconds then left.
 * Begin repairs the store and loads that pair, and the operations that change lives go through
 * UpdateLives first, so elapsed time is counted before the change. SetLives then writes the lives
 * and both halves of the countdown together.
 */
#include "rules/PlayerProfile.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/Balances.h"
#include "core/PrefKeys.h"
#include "platform/Clock.h"
#include "platform/Context.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "rules/SavedRanges.h"

namespace gp {

// SetGems clamps to kMaxGems while CheckSavedRanges holds the wallet to kMaxBalance; were they to
// differ, a balance set in play could be cut at the next start.
static_assert(PlayerProfile::kMaxGems == kMaxBalance);

PlayerProfile::PlayerProfile(Context& context) : context_(context) {}

PlayerProfile& PlayerProfile::Of(Context& context) { return context.Get<PlayerProfile>(); }

namespace {
// The countdown runs in whole seconds, as its stored moment reads.
double WholeNow(const Clock& clock) { return std::floor(clock.Now()); }
}  // namespace

void PlayerProfile::Begin() {
    if (begun_) return;
    begun_ = true;
    Prefs& prefs = context_.prefs();
    const double now = WholeNow(context_.clock());
    if (keys::Lauched.Get(prefs) == 0) {
        keys::Lifes.Set(prefs, CapOfLife);
        AddToBalance(prefs, keys::gem, FirstGems);
        keys::Lauched.Set(prefs, 1);
        keys::Music.Set(prefs, 1.0f);
        keys::Sound.Set(prefs, 1);
    }
    // Ranges come before the sums below, so a damaged "Gems" or wallet value is already within
    // bounds when the two are added.
    CheckSavedRanges(prefs, {CapOfLife, RefillSeconds}, now);
    if (keys::Gems.Has(prefs)) {
        const int old = keys::Gems.Get(prefs);
        const int wallet = AddToBalance(prefs, keys::gem, old);
        // Without the delete the same gems would be added again at the next start.
        keys::Gems.Delete(prefs);
        Log::Message(fmt::format("save data: the {} gems of \"{}\" are in the wallet \"{}\" now: {}", old,
                                 keys::Gems.name(), keys::gem.name(), wallet));
    }
    // This has to precede LoseStakedLife, which reaches UpdateLives through SpendLife: with
    // `stamp_` still 0 the whole clock value would count as elapsed time and fill the lives.
    ReadCountdown();
    if (LifeAtStake()) {
        Log::Message("the last run ended at a continue offer: the level's life is lost");
        LoseStakedLife();
    }
    SaveLives();
    prefs.Save();
}

void PlayerProfile::Reload() {
    ReadCountdown();
    UpdateLives();
}

void PlayerProfile::ReadCountdown() {
    const Prefs& prefs = context_.prefs();
    const double now = WholeNow(context_.clock());
    // No moment known (never written, or the smallest date-time value): no time is credited.
    const std::string text = keys::DateOfExit.Get(prefs);
    const std::optional<double> read = text == Clock::kMinValueText ? std::nullopt : Clock::Parse(text);
    stamp_ = read ? std::floor(*read) : now;
    timer_ = keys::RestLifeTimer.Get(prefs);
    // Written as a negated range so that NaN fails it too; a stored 0 also becomes a whole
    // interval.
    if (!(timer_ > 0 && timer_ <= RefillSeconds)) timer_ = RefillSeconds;
}

// --- the wallet ----------------------------------------------------------------

int PlayerProfile::Gems() const { return keys::gem.Get(context_.prefs()); }

void PlayerProfile::AddGems(int count) { AddToBalance(context_.prefs(), keys::gem, count); }

void PlayerProfile::SetGems(int count) { keys::gem.Set(context_.prefs(), std::clamp(count, 0, kMaxGems)); }

// CanAfford turns down a negative count as well, so a spend cannot add gems.
bool PlayerProfile::SpendGems(int count) {
    if (!CanAfford(count)) {
        Log::Error(fmt::format("SpendGems({}) with {} gems refused: every caller checks the balance first", count,
                               Gems()));
        return false;
    }
    AddGems(-count);
    return true;
}

// --- lives ---------------------------------------------------------------------

int PlayerProfile::Lives() const { return keys::Lifes.Get(context_.prefs()); }

void PlayerProfile::UpdateLives() {
    const double now = WholeNow(context_.clock());
    if (now < stamp_) {
        stamp_ = now;  // a clock set back: nothing given, nothing taken
        return;
    }
    const double elapsed = now - stamp_;
    // The stamp moves on even when lives are full, so time spent at the cap is not credited once a
    // life is spent.
    stamp_ = now;
    const int lives = Lives();
    if (lives >= CapOfLife) {
        timer_ = RefillSeconds;
        return;
    }
    if (elapsed < timer_) {
        timer_ -= float(elapsed);
        return;
    }
    // With 960 s a life, 100 s left and 2100 s elapsed, `beyond` is 2000 and `more` is 2: three
    // lives are gained, and the 80 s left over leave 880 on the countdown.
    const double beyond = elapsed - timer_;
    const double more = std::floor(beyond / RefillSeconds);
    // The cap is applied before the conversion, because after a very long absence the quotient
    // might not fit an int.
    const int gained = 1 + int(std::min(more, double(CapOfLife)));
    const int after = std::min(CapOfLife, lives + gained);
    timer_ = after >= CapOfLife ? RefillSeconds : RefillSeconds - float(beyond - more * RefillSeconds);
    SetLives(after);
}

void PlayerProfile::SaveLives() {
    UpdateLives();
    keys::RestLifeTimer.Set(context_.prefs(), timer_);
    keys::DateOfExit.Set(context_.prefs(), Clock::Format(stamp_));
}

// `timer_` and `stamp_` must already be up to date here, as they are stored beside the lives.
void PlayerProfile::SetLives(int lives) {
    keys::Lifes.Set(context_.prefs(), std::clamp(lives, 0, CapOfLife));
    keys::RestLifeTimer.Set(context_.prefs(), timer_);
    keys::DateOfExit.Set(context_.prefs(), Clock::Format(stamp_));
}

void PlayerProfile::AddLife(int count) {
    UpdateLives();
    SetLives(std::min(CapOfLife, Lives() + std::max(0, count)));
}

void PlayerProfile::SpendLife(int count) {
    UpdateLives();
    const int lives = Lives();
    if (lives <= 0) return;
    // From full lives the countdown starts afresh now (it reads the whole interval).
    SetLives(std::max(0, lives - std::max(0, count)));
}

void PlayerProfile::RestoreLifes() {
    UpdateLives();
    timer_ = RefillSeconds;
    SetLives(CapOfLife);
}

// --- the continue offer ----------------------------------------------------------

void PlayerProfile::StakeLife() { keys::lifeAtStake.Set(context_.prefs(), 1); }

void PlayerProfile::KeepStakedLife() {
    if (keys::lifeAtStake.Has(context_.prefs())) keys::lifeAtStake.Delete(context_.prefs());
}

// The flag goes before the life does, so a second call finds nothing at stake and takes no second
// life.
void PlayerProfile::LoseStakedLife() {
    if (!LifeAtStake()) return;
    keys::lifeAtStake.Delete(context_.prefs());
    SpendLife(1);
}

bool PlayerProfile::LifeAtStake() const { return keys::lifeAtStake.Get(context_.prefs()) != 0; }

}  // namespace gp
