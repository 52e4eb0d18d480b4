#include "progress/inviteFriendBtn.h"

#include "platform/GameObject.h"
#include "platform/Tween.h"

namespace gp {

void inviteFriendBtn::Start() {
    if (GameObject* g = girl.get())
        Tweens::Scale(g, 1.1f, 0.7f).SetLoops(-1, LoopType::Yoyo).SetUpdateRate(30);
    if (text.get()) StartCoroutine(Wiggle());
}

Routine inviteFriendBtn::Wiggle() {
    for (;;) {
        GameObject* t = text.get();
        if (!t) co_return;
        // A wiggle that comes back every few seconds on a map at rest: at
        // 30 steps a second, as the level's ring.
        Tweens::Scale(t, 1.05f, 0.3f).SetUpdateRate(30);
        co_await WaitSeconds(0.3f);
        for (float turn : {10.f, -10.f, 10.f, 0.f}) {
            if (GameObject* o = text.get()) Tweens::Rotate(o, turn, 0.3f).SetUpdateRate(30);
            co_await WaitSeconds(0.3f);
        }
        if (GameObject* o = text.get()) Tweens::Scale(o, 1.f, 0.3f).SetUpdateRate(30);
        co_await WaitSeconds(3.0f);
    }
}

}  // namespace gp
