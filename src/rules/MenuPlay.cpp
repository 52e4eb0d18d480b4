#include "rules/MenuPlay.h"

#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/UIText.h"
#include "core/PrefKeys.h"
#include "rules/GameEvent.h"

namespace gp {

void MenuPlay::OnEnable() {
    for (auto& s : stars)
        if (GameObject* o = s.get()) o->SetActive(false);
    const bool sweets = keys::OpenLevel.Get(context().prefs()) % 5 == 0;
    if (GameObject* c = candies.get()) c->SetActive(sweets);
    if (GameObject* b = bubbles.get()) b->SetActive(!sweets);
    if (UIText* d = description.get()) d->text = sweets ? "Save the candies" : "Clear all Bubbles";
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
