#include "rules/PreTutorial.h"

#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/UIText.h"
#include "play/LevelSession.h"
#include "rules/GameEvent.h"
#include "core/SoundBase.h"

namespace gp {

void PreTutorial::OnEnable() {
    const LevelSession* session = LevelSession::In(*scene());
    const bool sweets = session && session->record().gameModeType == 1;
    if (GameObject* c = candies.get()) c->SetActive(sweets);
    if (GameObject* b = bubbles.get()) b->SetActive(!sweets);
    if (UIText* d = description.get()) d->text = sweets ? "Save the candies" : "Clear all Bubbles";
    SoundBase::Play(*scene(), "swish", 0);
}

void PreTutorial::Stop() {
    SoundBase::Play(*scene(), "swish", 1);
    GameStateStore::Of(context()).Set(GameState::Tutorial);
    gameObject()->SetActive(false);
}

}  // namespace gp
