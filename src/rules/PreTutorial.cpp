/*
 * Shows the level's goal with a sound when enabled; Stop plays the second sound, moves the game
 * state on to Tutorial and hides the object.
 */
#include "rules/PreTutorial.h"

#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/UIText.h"
#include "play/LevelSession.h"
#include "rules/GameEvent.h"
#include "rules/GoalBanner.h"
#include "core/SoundBase.h"

namespace gp {

void PreTutorial::OnEnable() {
    const LevelSession* session = LevelSession::In(*scene());
    // With no level session in the scene, the top-row goal is described.
    const TargetType goal = session ? session->record().goal : TargetType::Top;
    GoalBanner::Describe(goal, description.get(), candies.get(), bubbles.get(), wheel.get());
    SoundBase::Play(*scene(), "swish", 0);
}

void PreTutorial::Stop() {
    SoundBase::Play(*scene(), "swish", 1);
    GameStateStore::Of(context()).Set(GameState::Tutorial);
    gameObject()->SetActive(false);
}

}  // namespace gp
