#include "rules/Boost.h"

#include "core/ItemKind.h"
#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "play/LevelSession.h"
#include "rules/BoostShop.h"
#include "rules/GameEvent.h"
#include "rules/MenuManager.h"
#include "rules/PlayerProfile.h"
#include "core/SoundBase.h"

namespace gp {

bool Boost::checked() const {
    const GameObject* c = check.get();
    return c && c->activeSelf();
}

// In a level the check mark shows what its model has in play; before a
// level, what was bought for it.
bool Boost::Active() const {
    if (LevelSession* session = LevelSession::In(*scene()); session && session->Started()) {
        if (boostType == BoostType::ExtraSwitchBallsBoost) return session->model().extraSlot();
        if (boostType == BoostType::AimBoost) return session->model().aimBoost();
        return false;  // the colour bubble's mark goes with its shot
    }
    return BoostVariables::Of(context()).Has(boostType);
}

void Boost::OnEnable() {
    DisableCheck();
    if (Active()) CheckBoost();
}

void Boost::OnDisable() { StopListening(); }

void Boost::StopListening() {
    if (threwListener_)
        if (LevelSession* session = scene() ? LevelSession::In(*scene()) : nullptr) session->onThrew.Remove(threwListener_);
    threwListener_ = 0;
}

void Boost::OnClickBoost() { SetBoost(boostType); }

void Boost::SetBoost(BoostType type) {
    if (LevelSession* session = LevelSession::In(*scene()); session && session->Started()) {
        const GameState st = GameStateStore::Of(context()).Get();
        if (st != GameState::Playing && st != GameState::PlayMenu) return;
        if (checked()) return;
        const LevelModel& m = session->model();
        if (m.LauncherCount() > 0 && m.Kind(m.Launcher(0).kind).powerUp != Powerups::NONE) return;
    } else if (BoostVariables::Of(context()).Has(type)) {
        return;  // bought already for the next level: not sold twice
    }
    SoundBase::Play(*scene(), "click");
    MenuManager* menus = MenuManager::In(*scene());
    GameObject* screen = menus ? menus->MenuBoostShop.get() : nullptr;
    BoostShop* shop = screen ? screen->GetComponent<BoostShop>() : nullptr;
    if (!shop) return;
    shop->SetBoost(type, [self = ref<Boost>(), type](int price) {
        if (Boost* b = self.get()) b->BuyBoost(type, 1, price);
    });
}

void Boost::BuyBoost(BoostType type, int, int price) {
    PlayerProfile& wallet = PlayerProfile::Of(context());
    if (!wallet.CanAfford(price) || !SpendBoost(type)) return;
    // The charge with what it bought, saved together.
    wallet.SpendGems(price);
    context().prefs().Save();
    SoundBase::Play(*scene(), "coins");
    if (MenuManager* menus = MenuManager::In(*scene())) menus->ShowPurchased(type);
}

// In a level the booster goes to the level's model; bought on the map it
// is stored for the next level. False when it cannot be had (the model
// refuses it, or it is bought already).
bool Boost::SpendBoost(BoostType type) {
    LevelSession* session = LevelSession::In(*scene());
    if (session && !session->Started()) session = nullptr;
    if (session) {
        if (const char* why = session->UseBooster(type)) {
            Log::Message(std::string("booster ") + ToString(type) + ": " + why + "; nothing is bought");
            return false;
        }
    } else {
        BoostVariables& bought = BoostVariables::Of(context());
        if (bought.Has(type)) return false;
        bought.Set(type, true);
    }
    CheckBoost();
    if (type == BoostType::ColorBallBoost && session && !threwListener_)
        threwListener_ = session->onThrew.Add([this] { DisableCheck(); });
    return true;
}

void Boost::CheckBoost() {
    if (GameObject* c = check.get()) c->SetActive(true);
}

void Boost::DisableCheck() {
    if (GameObject* c = check.get()) c->SetActive(false);
    StopListening();
}

}  // namespace gp
