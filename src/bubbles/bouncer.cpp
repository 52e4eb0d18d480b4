/*
 * Slides launcher bubbles to their slots with tweens and makes a bubble shootable when it arrives.
 * `bounceToCatapult` raises the field's `ballSwapping` flag, and `newBall`, run by the tween's
 * completion, lowers it again as its last step.
 */
#include "bubbles/bouncer.h"

#include "board/Square.h"
#include "bubbles/Ball.h"
#include "bubbles/FieldHost.h"
#include "core/BoostVariables.h"
#include "core/GameStateStore.h"
#include "platform/GameObject.h"
#include "platform/Tween.h"

namespace gp {

void bouncer::bounceToCatapult(Vector3 v) {
    if (FieldHost* m = FieldHost::Instance()) m->ballSwapping = true;
    // The callback holds a Ref instead of `this`, so a bubble that is gone when the tween
    // completes is skipped.
    Ref<bouncer> self = ref<bouncer>();
    Tweens::Move(gameObject(), v, 0.3f).SetEase(Ease::Linear).OnComplete([self] {
        if (bouncer* b = self.get()) b->newBall();
    });
    Square::waitForAnim = false;
}

void bouncer::bounceTo(Vector3 v) {
    switch (GameStateStore::Get()) {
        case GameState::Playing:
            Tweens::Move(gameObject(), v, 0.3f).SetEase(Ease::Linear);
            break;
        case GameState::WinProccess:
            // The win sequence fires the bubbles off as fast as they come.
            Tweens::Move(gameObject(), v, 0.00001f).SetEase(Ease::Linear);
            break;
        default:
            break;
    }
}

void bouncer::newBall() {
    Ball* b = GetComponent<Ball>();
    if (b) b->newBall = true;
    // A colour bubble bought on the map is the first bubble of the level.
    if (b && BoostVariables::ColorBallBoost && b->powerUp == Powerups::NONE && !b->colorBoost) {
        // Cleared before the boost is applied, so one purchase is spent on one bubble; a bubble
        // with a power-up or a colour boost leaves it for a later one.
        BoostVariables::ColorBallBoost = false;
        b->SetBoost(BoostType::ColorBallBoost);
    }
    Square::waitForAnim = false;
    FieldHost* m = FieldHost::Instance();
    if (!m) return;
    if (GameObject* c = m->boxCatapult.get())
        if (Square* s = c->GetComponent<Square>()) s->CheckAimBoost();
    m->ballSwapping = false;
}

}  // namespace gp
