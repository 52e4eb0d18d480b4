/*
 * Presents the level goal once, driven by the game status. Awake subscribes to status changes, the
 * first PrePlayBanner status starts the Present coroutine, and that coroutine ends by setting the
 * next status itself.
 */
#include "rules/PrePlayBannerScreen.h"

#include "core/LevelData.h"
#include "platform/GameObject.h"
#include "platform/Tween.h"
#include "platform/UIText.h"
#include "rules/GameEvent.h"
#include "shell/SoundBase.h"

namespace gp {

void PrePlayBannerScreen::Awake() {
    // The callback holds a Ref rather than this, and does nothing once the Ref yields null.
    listener_ = GameEvent::OnStatus.Add([r = ref<PrePlayBannerScreen>()](GameState s) {
        if (PrePlayBannerScreen* self = r.get()) self->OnStatus(int(s));
    });
}

void PrePlayBannerScreen::OnDestroy() {
    if (listener_) GameEvent::OnStatus.Remove(listener_);
    listener_ = 0;
}

void PrePlayBannerScreen::OnStatus(int state) {
    // shown_ is not reset here, so a second PrePlayBanner status does not replay the banner.
    if (GameState(state) != GameState::PrePlayBanner || shown_) return;
    shown_ = true;
    StartCoroutine(Present());
}

Routine PrePlayBannerScreen::Present() {
    GameObject* p = panel.get();
    if (!p) co_return;
    // The panel is still hidden here: its text is looked up among hidden
    // children too, so the goal is written before the panel shows.
    if (auto* t = p->GetComponentInChildren<UIText>(/*includeInactive=*/true)) {
        switch (LevelData::GetTarget()) {
            case TargetType::RescuePets: t->text = "Save the pets!"; break;
            case TargetType::Round: t->text = "Reach the wheel!"; break;
            case TargetType::Top: t->text = "Clear all Bubbles"; break;
        }
    }
    p->SetActive(true);
    p->SetLocalScale({0.2f, 0.2f, 1});
    SoundBase::Play("scoringStar");
    Tweens::Scale(p, 1.f, 0.35f).SetEase(Ease::OutBack);
    // The wait includes the 0.35 s pop-in: at 1.4 s the panel rests at full size for about 1.05 s.
    co_await WaitSeconds(showSeconds);
    Tweens::Scale(p, 0.f, 0.25f).SetEase(Ease::InBack);
    // Matches the length of the fold, so the panel is hidden only once it has shrunk.
    co_await WaitSeconds(0.25f);
    p->SetActive(false);
    GameEvent::SetGameStatus(GameState::Tutorial);
}

}  // namespace gp
