/*
 * Scales a list of parts up one after another when the object is enabled, and down again in
 * reverse order when popUp is set. OnEnable starts the tweens and, for a pop-up, the FoldAway
 * coroutine. What follows each sequence hangs on one tween's completion, through a Ref that is
 * checked before use because the component may be gone by then.
 */
#include "rules/menuAnim.h"

#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/Tween.h"
#include "rules/GameEvent.h"
#include "rules/MenuComplete.h"

namespace gp {

void menuAnim::OnEnable() {
    const size_t count = animObj.size();
    const bool win = gameObject()->name == "MenuWin";
    for (size_t j = 0; j < count; ++j) {
        GameObject* part = animObj[j].get();
        if (!part) continue;
        part->SetLocalScale({0.4f, 0.4f, 1});
        // The delay comes from the index, so an empty entry still takes its tenth of a second:
        // with 4 parts the last starts at 0.3 s and is full size at 0.7 s.
        TweenHandle grow = Tweens::Scale(part, 1.f, 0.4f).SetEase(Ease::OutBack).SetDelay(float(j) * 0.1f);
        auto self = ref<menuAnim>();
        if (win && count >= 2 && j == count - 2)
            grow.OnComplete([self] {
                if (menuAnim* m = self.get()) m->menuWinContinue();
            });
        else if (j == count - 1 && opened)
            grow.OnComplete([self] {
                if (menuAnim* m = self.get(); m && m->opened) m->opened();
            });
    }
    if (popUp) StartCoroutine(FoldAway());
}

Routine menuAnim::FoldAway() {
    co_await WaitSeconds(1.0f);
    const size_t count = animObj.size();
    for (size_t j = 0; j < count; ++j) {
        GameObject* part = animObj[j].get();
        if (!part) continue;
        // Index 0 waits longest: with 4 parts it starts after 3 * 0.15 = 0.45 s and ends at 0.85
        // s, so its completion is the one that removes the object.
        TweenHandle shrink =
            Tweens::Scale(part, 0.4f, 0.4f).SetEase(Ease::InBack).SetDelay(float(count - 1 - j) * 0.15f);
        if (j == 0)
            shrink.OnComplete([self = ref<menuAnim>()] {
                if (menuAnim* m = self.get()) m->removeObj();
            });
    }
}

void menuAnim::removeObj() {
    if (gameObject()->name == "PrePlayBanner") GameStateStore::Of(context()).Set(GameState::Tutorial);
    gameObject()->SetActive(false);
}

void menuAnim::menuWinContinue() {
    if (auto* win = GetComponent<MenuComplete>()) win->OnAnimationFinished();
}

}  // namespace gp
