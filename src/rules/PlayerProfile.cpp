#include "rules/PlayerProfile.h"

#include <fmt/format.h>

#include "core/PrefKeys.h"
#include "platform/Context.h"
#include "platform/Log.h"

namespace gp {

PlayerProfile::PlayerProfile(Context& context) : prefs_(context.prefs()) {}

PlayerProfile& PlayerProfile::Of(Context& context) { return context.Get<PlayerProfile>(); }

int PlayerProfile::GetLife() {
    if (Lifes > CapOfLife) {
        Lifes = CapOfLife;
        keys::Lifes.Set(prefs_, Lifes);
        prefs_.Save();
    }
    return Lifes;
}

void PlayerProfile::AddLife(int count) {
    Lifes += count;
    if (Lifes > CapOfLife) Lifes = CapOfLife;
    keys::Lifes.Set(prefs_, Lifes);
    prefs_.Save();
}

void PlayerProfile::SpendLife(int count) {
    if (Lifes <= 0) return;
    Lifes -= count;
    keys::Lifes.Set(prefs_, Lifes);
    prefs_.Save();
}

void PlayerProfile::RestoreLifes() {
    Lifes = CapOfLife;
    keys::Lifes.Set(prefs_, Lifes);
    prefs_.Save();
}

void PlayerProfile::SetGems(int count) {
    Gems = count;
    keys::Gems.Set(prefs_, Gems);
    prefs_.Save();
}

void PlayerProfile::AddGems(int count) {
    Gems += count;
    keys::Gems.Set(prefs_, Gems);
    prefs_.Save();
}

bool PlayerProfile::SpendGems(int count) {
    if (count < 0 || count > Gems) {
        Log::Error(fmt::format("SpendGems({}) with {} gems refused: every caller checks the balance first", count,
                               Gems));
        return false;
    }
    Gems -= count;
    keys::Gems.Set(prefs_, Gems);
    prefs_.Save();
    return true;
}

}  // namespace gp
