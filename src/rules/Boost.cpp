#include "rules/Boost.h"

#include "core/ItemKind.h"
#include "platform/Context.h"
#include "platform/GameObject.h"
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

void Boost::OnEnable() {
    DisableCheck();
    const bool on = (boostType == BoostType::ExtraSwitchBallsBoost && BoostVariables::Of(context()).ExtraSwitchBallsBoost) ||
                    (boostType == BoostType::AimBoost && BoostVariables::Of(context()).AimBoost);
    if (on) CheckBoost();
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
    if (!PlayerProfile::Of(context()).SpendGems(price)) return;
    SoundBase::Play(*scene(), "coins");
    if (MenuManager* menus = MenuManager::In(*scene())) menus->ShowPurchased(type);
    SpendBoost(type);
}

// In a level the booster goes to the level's model; bought on the map it
// waits for the next level.
void Boost::SpendBoost(BoostType type) {
    LevelSession* session = LevelSession::In(*scene());
    if (session && !session->Started()) session = nullptr;
    switch (type) {
        case BoostType::ExtraSwitchBallsBoost: BoostVariables::Of(context()).ExtraSwitchBallsBoost = true; break;
        case BoostType::ColorBallBoost:
            if (!session) BoostVariables::Of(context()).ColorBallBoost = true;
            break;
        case BoostType::AimBoost: BoostVariables::Of(context()).AimBoost = true; break;
    }
    if (session) session->UseBooster(type);
    CheckBoost();
    if (type == BoostType::ColorBallBoost && session && !threwListener_)
        threwListener_ = session->onThrew.Add([this] { DisableCheck(); });
}

void Boost::CheckBoost() {
    if (GameObject* c = check.get()) c->SetActive(true);
}

void Boost::DisableCheck() {
    if (GameObject* c = check.get()) c->SetActive(false);
    StopListening();
}

}  // namespace gp
