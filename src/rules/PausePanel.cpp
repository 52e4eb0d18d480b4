/*
 * Shows a card when the game state becomes Pause, and hides it on Escape or a call to Close, which
 * moves the game on to WaitAfterClose. It listens from Awake until OnDestroy.
 */
#include "rules/PausePanel.h"

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "rules/GameEvent.h"
#include "shell/SoundBase.h"

namespace gp {

void PausePanel::Awake() {
    listener_ = GameEvent::OnStatus.Add([r = ref<PausePanel>()](GameState s) {
        PausePanel* self = r.get();
        if (!self || !self->card) return;
        if (s == GameState::Pause) {
            self->card->SetActive(true);
            // A pause in frame 100 stores 100, so Escape counts from frame 101.
            self->shownFrame_ = int(Time::frameCount);
        }
    });
}

void PausePanel::OnDestroy() {
    if (listener_) GameEvent::OnStatus.Remove(listener_);
    listener_ = 0;
}

void PausePanel::Update() {
    GameObject* c = card.get();
    if (!c || !c->activeSelf()) return;
    // The key press that paused is not the one that resumes.
    if (Input::GetKeyDown(KeyCode::Escape) && int(Time::frameCount) > shownFrame_) Close();
}

void PausePanel::Close() {
    GameObject* c = card.get();
    if (!c || !c->activeSelf()) return;
    c->SetActive(false);
    SoundBase::Play("click");
    // If the state has already moved on from Pause, closing the card leaves it alone.
    if (GameEvent::GameStatus() == GameState::Pause) GameEvent::SetGameStatus(GameState::WaitAfterClose);
}

}  // namespace gp
