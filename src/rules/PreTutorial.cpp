/*
 * Sets up the goal screen whenever it is enabled, and on Stop passes the game to the Tutorial
 * status before hiding itself.
 */
#include "rules/PreTutorial.h"

#include "core/LevelData.h"
#include "platform/GameObject.h"
#include "platform/UIText.h"
#include "rules/GameEvent.h"
#include "core/SoundBase.h"

namespace gp {

void PreTutorial::OnEnable() {
    // Only mode 1 counts as candies; any other value shows the bubbles goal.
    const bool sweets = LevelData::gameModeType == 1;
    if (GameObject* c = candies.get()) c->SetActive(sweets);
    if (GameObject* b = bubbles.get()) b->SetActive(!sweets);
    if (UIText* d = description.get()) d->text = sweets ? "Save the candies" : "Clear all Bubbles";
    SoundBase::Play("swish", 0);
}

void PreTutorial::Stop() {
    SoundBase::Play("swish", 1);
    GameEvent::SetGameStatus(GameState::Tutorial);
    gameObject()->SetActive(false);
}

}  // namespace gp
