#include "play/ButtonMy.h"

#include "platform/Context.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Tween.h"
#include "platform/Scene.h"
#include "play/LevelSession.h"
#include "core/GameStateStore.h"

namespace gp {

namespace {
// Local positions of the rings under their parent: around the catapult
// bubble and around the next bubble.
constexpr Vector3 kAtCatapult{1.66f, -1.56f, 0};
constexpr Vector3 kAtSecond{2.11f, -2.723f, 0};
}  // namespace

void ButtonMy::OnPointerDown() {
    const Pointer& p = Input::pointer();
    if (!p.down) return;
    const bool overUi = p.source == PointerSource::Touch ? EventSystem::IsPointerOverGameObject(*scene(), p.fingerId)
                                                         : EventSystem::IsPointerOverGameObject(*scene());
    if (!overUi) touch = true;
}

void ButtonMy::Press() {
    touch = true;
    OnPointerUp();
}

void ButtonMy::OnPointerExit() { touch = false; }

void ButtonMy::OnPointerUp() {
    if (!touch) return;
    // A later press over a panel covering the button must not count as this one.
    touch = false;
    Log::Message("touch");
    if (gameObject()->name != "Change" || GameStateStore::Of(context()).Get() != GameState::Playing) return;
    if (LevelSession* session = LevelSession::In(*scene())) session->Swap();
    if (animRing) PlayRings();
}

void ButtonMy::PlayRings() {
    GameObject* big = animRing.get();
    GameObject* small = animRingSmall.get();
    if (!big || !small) return;
    // A press during the last animation starts over from where the rings are.
    Tweens::Cancel(big);
    Tweens::Cancel(small);
    Tweens::Scale(big, 0.f, 0.1f).SetEase(Ease::Linear);
    Tweens::Scale(small, 0.f, 0.1f).SetEase(Ease::Linear);
    Tweens::MoveLocalX(big, kAtSecond.x, 0.3f).SetDelay(0.1f).SetEase(Ease::InBack);
    Tweens::MoveLocalY(big, kAtSecond.y, 0.3f).SetDelay(0.1f).SetEase(Ease::Linear);
    Tweens::MoveLocalX(small, kAtCatapult.x, 0.3f).SetDelay(0.1f).SetEase(Ease::InBack);
    Ref<GameObject> bigRef = animRing, smallRef = animRingSmall;
    Tweens::MoveLocalY(small, kAtCatapult.y, 0.3f).SetDelay(0.1f).OnComplete([bigRef, smallRef] {
        GameObject* b = bigRef.get();
        GameObject* s = smallRef.get();
        if (!b || !s) return;
        b->SetLocalPosition({kAtCatapult.x, kAtCatapult.y, b->localPosition().z});
        s->SetLocalPosition({kAtSecond.x, kAtSecond.y, s->localPosition().z});
        s->SetLocalScale({0.5f, 0.5f, 0.5f});
        Tweens::Scale(b, 0.6f, 0.4f).SetEase(Ease::OutBack);
    });
}

}  // namespace gp
