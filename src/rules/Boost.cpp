/*
 * Runs a booster from button press to effect. A press reaches SetBoost, which opens the shop and
 * leaves it a callback; the shop calls back with the price, BuyBoost takes the gems, and
 * SpendBoost switches the booster on and shows the mark. The switches live in BoostVariables, so
 * they outlast the button, while the mark is rebuilt from them on enabling.
 */
#include "rules/Boost.h"

#include "board/Square.h"
#include "bubbles/Ball.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "play/mainscript.h"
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

// The colour bubble is not restored here, so its mark is gone after the button is disabled and
// enabled again.
void Boost::OnEnable() {
    DisableCheck();
    const bool on = (boostType == BoostType::ExtraSwitchBallsBoost && BoostVariables::ExtraSwitchBallsBoost) ||
                    (boostType == BoostType::AimBoost && BoostVariables::AimBoost);
    if (on) CheckBoost();
}

void Boost::OnDisable() { StopListening(); }

// Must run before the button goes away, since the listener holds a bare this. Zero means no
// listener, so repeated calls are harmless.
void Boost::StopListening() {
    if (threwListener_) Ball::OnThrew.Remove(threwListener_);
    threwListener_ = 0;
}

void Boost::OnClickBoost() { SetBoost(boostType); }

void Boost::SetBoost(BoostType type) {
    // These checks apply only inside a level: it must be in Playing or PlayMenu, the mark hidden
    // and the launcher's bubble without a power-up. Without a mainscript the shop opens
    // regardless.
    if (mainscript* m = mainscript::Instance()) {
        const GameState st = GameEvent::GameStatus();
        if (st != GameState::Playing && st != GameState::PlayMenu) return;
        if (checked()) return;
        if (Ball* b = m->lauchingBall.get(); b && b->powerUp != Powerups::NONE) return;
    }
    SoundBase::Play("click");
    MenuManager* menus = MenuManager::Instance();
    GameObject* screen = menus ? menus->MenuBoostShop.get() : nullptr;
    BoostShop* shop = screen ? screen->GetComponent<BoostShop>() : nullptr;
    if (!shop) return;
    // The shop keeps this callback for later, so it holds a Ref and tests it instead of relying on
    // this.
    shop->SetBoost(type, [self = ref<Boost>(), type](int price) {
        if (Boost* b = self.get()) b->BuyBoost(type, 1, price);
    });
}

void Boost::BuyBoost(BoostType type, int, int price) {
    PlayerProfile* profile = PlayerProfile::Current();
    // The booster is switched on only after the gems were really taken.
    if (!profile || !profile->SpendGems(price)) return;
    if (MenuManager* menus = MenuManager::Instance()) menus->ShowPurchased(type);
    SpendBoost(type);
}

void Boost::SpendBoost(BoostType type) {
    mainscript* m = mainscript::Instance();
    switch (type) {
        case BoostType::ExtraSwitchBallsBoost:
            BoostVariables::ExtraSwitchBallsBoost = true;
            break;
        case BoostType::ColorBallBoost:
            // Bought on the map, the colour bubble waits for the next level.
            if (Ball* b = m ? m->lauchingBall.get() : nullptr)
                b->SetBoost(BoostType::ColorBallBoost);
            else
                BoostVariables::ColorBallBoost = true;
            break;
        case BoostType::AimBoost:
            BoostVariables::AimBoost = true;
            // In a level the catapult's square is told at once; elsewhere only the switch is set.
            if (GameObject* slot = m ? m->boxCatapult.get() : nullptr)
                if (auto* sq = slot->GetComponent<Square>()) sq->CheckAimBoost();
            break;
    }
    CheckBoost();
    // At most one listener at a time. It removes itself through DisableCheck while OnThrew is
    // being raised.
    if (type == BoostType::ColorBallBoost && !threwListener_)
        threwListener_ = Ball::OnThrew.Add([this] { DisableCheck(); });
}

void Boost::CheckBoost() {
    if (GameObject* c = check.get()) c->SetActive(true);
}

void Boost::DisableCheck() {
    if (GameObject* c = check.get()) c->SetActive(false);
    StopListening();
}

}  // namespace gp
