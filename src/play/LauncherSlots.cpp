// The launcher slots, stepped by the play controller each frame: the
// catapult takes the next bubble, the second slot makes one (or takes the
// booster slot's), and the booster's first slot makes one more; a slot
// lets go of a bubble that has left it. The launcher never shows more
// bubbles than there are shots left.
#include "board/Square.h"
#include "bubbles/Ball.h"
#include "bubbles/bouncer.h"
#include "core/BoostVariables.h"
#include "core/GameStateStore.h"
#include "core/LevelData.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "play/mainscript.h"

namespace gp {

namespace {

// World units: a waiting bubble this far from its slot has been taken away.
constexpr float kSecondLetGo = 0.9f;
constexpr float kFirstLetGo = 2.0f;

float DistanceTo(const Ball* b, const GameObject* slot) {
    return Vector2::Distance(b->gameObject()->position().xy(), slot->position().xy());
}

void SetOrder(Ball* b, int order) {
    if (SpriteRenderer* sr = b->sprite()) sr->sortingOrder = order;
}

// A fresh bubble waiting in `slot`; it keeps its overlay order until it lands.
Ball* MakeWaitingBall(Square& slot) {
    mainscript* m = mainscript::Instance();
    Ball* b = m ? m->createFirstBall(slot.gameObject()->position()) : nullptr;
    if (!b) return nullptr;
    b->NotSorting = true;
    slot.SetBusy(b);
    return b;
}

// The catapult holds a bubble that has not been shot.
bool CatapultLoaded() {
    mainscript* m = mainscript::Instance();
    GameObject* cat = m ? m->boxCatapult.get() : nullptr;
    Square* sq = cat ? cat->GetComponent<Square>() : nullptr;
    Ball* b = sq ? sq->Busy() : nullptr;
    return b && !b->setTarget && !b->launched;
}

void UpdateCatapult(Square& slot) {
    Ball* held = slot.Busy();
    if (!held) {
        Square* second = slot.boxSecond.get();
        Ball* next = second ? second->Busy() : nullptr;
        if (!next || GameStateStore::Get() != GameState::Playing) return;
        if (auto* bn = next->GetComponent<bouncer>()) bn->bounceToCatapult(slot.gameObject()->position());
        mainscript* m = mainscript::Instance();
        if (m) m->lauchingBall = next->ref<Ball>();
        if (SpriteRenderer* sr = next->sprite()) sr->sortingOrder += 10;
        slot.busy = next->ref<Ball>();
        if (GameObject* glow = slot.aim_boost_effect.get()) glow->SetActive(false);
        second->SetBusy(nullptr);
        if (m) m->SetColorsForNewBall();
        return;
    }
    // A shot has left; `launched` also covers a shot that stopped at once.
    if (held->setTarget || held->launched) slot.busy.reset();
}

void UpdateSecond(Square& slot) {
    Ball* held = slot.Busy();
    if (held) {
        if (DistanceTo(held, slot.gameObject()) > kSecondLetGo) slot.busy.reset();
        return;
    }
    if (BoostVariables::ExtraSwitchBallsBoost) {
        Square* first = slot.boxFirst.get();
        Ball* f = first ? first->Busy() : nullptr;
        if (!f) return;
        if (auto* bn = f->GetComponent<bouncer>()) bn->bounceTo(slot.gameObject()->position());
        slot.busy = f->ref<Ball>();
        first->SetBusy(nullptr);
        SetOrder(f, 1);
        return;
    }
    const GameState st = GameStateStore::Get();
    const float shots = LevelData::LimitAmount();
    // One bubble for each shot left: behind a loaded catapult this slot
    // waits for a second shot; in front of an empty one (the last shot of
    // a one-shot level, or a shot given back) one shot is enough.
    const bool playing = (st == GameState::Playing || st == GameState::WaitForTarget2) && shots > (CatapultLoaded() ? 1 : 0);
    const bool finishing = (st == GameState::WinProccess || st == GameState::PrePlayBanner) && shots > 0;
    if (playing || finishing) MakeWaitingBall(slot);
}

void UpdateFirst(Square& slot) {
    if (!BoostVariables::ExtraSwitchBallsBoost) return;
    GameObject* go = slot.gameObject();
    if (!slot.enabledWheel) {
        if (go->childCount() > 0) go->GetChild(0)->SetActive(true);
        slot.enabledWheel = true;
    }
    Ball* held = slot.Busy();
    if (held) {
        if (DistanceTo(held, go) > kFirstLetGo) slot.busy.reset();
        return;
    }
    const GameState st = GameStateStore::Get();
    const float shots = LevelData::LimitAmount();
    const bool playing = (st == GameState::Playing || st == GameState::WaitForTarget2) && shots > 2;
    const bool finishing = st == GameState::WinProccess && shots > 0;
    if (playing || finishing)
        if (Ball* b = MakeWaitingBall(slot)) SetOrder(b, 2);
}

}  // namespace

void mainscript::StepSlot(Square& slot) {
    if (slot.thisName == "boxCatapult")
        UpdateCatapult(slot);
    else if (slot.thisName == "boxSecond")
        UpdateSecond(slot);
    else if (slot.thisName == "boxFirst")
        UpdateFirst(slot);
}

}  // namespace gp
