/*
 * Fills the pop-up at two different moments: the stored life count and the "full" mark are read
 * once on opening, while the timer and the refill button follow the profile every frame. A refill
 * therefore has to rewrite the count and the mark itself, after charging, restoring and saving.
 */
#include "progress/lifePop.h"
#include "rules/PlayerProfile.h"

#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/UIText.h"
#include "core/LevelEditorBase.h"
#include "rules/MenuManager.h"
#include "progress/InitScript.h"
#include "progress/LIFESAddCounter.h"
#include "core/PrefKeys.h"
#include "core/SoundBase.h"

namespace gp {

void lifePop::OnEnable() {
    const int stored = keys::Lifes.Get(context().prefs());
    if (UIText* t = lifeCount.get()) t->text = std::to_string(stored);
    if (GameObject* f = fullBtn.get()) f->SetActive(stored >= 5);
    SoundBase::Play(*scene(), "click");
}

void lifePop::OnDisable() {
    // Unloading a scene also disables its objects; the check keeps that silent.
    if (!scene()->unloading()) SoundBase::Play(*scene(), "click");
}

void lifePop::Update() {
    const PlayerProfile& profile = PlayerProfile::Of(context());
    const bool full = profile.Lives() >= profile.LifeCap();
    // Equality means the button is in the wrong state, shown while full or hidden while a life is
    // missing, so SetActive runs only on a change.
    if (GameObject* r = refill.get(); r && r->activeSelf() == full) r->SetActive(!full);
    UIText* t = timer.get();
    if (!t) return;
    t->text = full ? "" : "Next life in " + LIFESAddCounter::Remaining(*scene());
}

void lifePop::Refill() {
    PlayerProfile& profile = PlayerProfile::Of(context());
    if (profile.Lives() >= profile.LifeCap()) return;
    const LevelEditorBase* settings = LevelEditorBase::In(*scene());
    const int price = settings ? settings->CostIfRefill : 12;
    if (!profile.CanAfford(price)) {
        // The shop is told the shortfall: a price of 12 with 5 gems held passes 7.
        if (MenuManager* m = MenuManager::In(*scene())) m->ShowCurrencyShop(price - profile.Gems());
        return;
    }
    // The price and the lives in one save.
    profile.SpendGems(price);
    profile.RestoreLifes();
    context().prefs().Save();
    SoundBase::Play(*scene(), "coins");
    if (UIText* t = lifeCount.get()) t->text = std::to_string(profile.Lives());
    if (GameObject* f = fullBtn.get()) f->SetActive(true);
}

}  // namespace gp
