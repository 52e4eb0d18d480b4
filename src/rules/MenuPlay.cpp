#include "rules/MenuPlay.h"

#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/UIText.h"
#include "core/PrefKeys.h"
#include "core/LevelRecord.h"
#include "rules/GameEvent.h"
#include "rules/GoalBanner.h"

namespace gp {

void MenuPlay::OnEnable() {
    for (auto& s : stars)
        if (GameObject* o = s.get()) o->SetActive(false);
    // The goal the level's own file names, which its rules check.
    const TargetType goal = ReadGameLevelGoal(context(), keys::OpenLevel.Get(context().prefs()));
    GoalBanner::Describe(goal, description.get(), candies.get(), bubbles.get(), wheel.get());
}

void MenuPlay::OnAnimationFinished() { ShowStars(); }

void MenuPlay::ShowStars() {
    const int best = keys::StarsCount(keys::OpenLevel.Get(context().prefs())).Get(context().prefs());
    for (int i = 0; i < best && i < 3; ++i)
        if (GameObject* o = stars[size_t(i)].get()) o->SetActive(true);
}

void MenuPlay::OnDisable() {
    // Leaving the scene with the screen open starts the next scene's own
    // state; only a screen closed on the map returns the game to it.
    if (scene()->unloading()) return;
    GameStateStore::Of(context()).Set(GameState::Map);
}

}  // namespace gp
