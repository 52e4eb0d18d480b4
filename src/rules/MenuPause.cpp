#include "rules/MenuPause.h"

#include "platform/Context.h"
#include "platform/Scene.h"
#include "platform/UIText.h"
#include "rules/GameEvent.h"
#include "rules/LevelOrigin.h"

namespace gp {

void MenuPause::OnEnable() {
    const bool trial = LevelOrigin::Of(context()).homeScene == "editor";
    if (UIText* t = cost.get()) t->text = trial ? "A try costs no life" : "Giving up costs a life";
}

void MenuPause::OnDisable() {
    // A page torn down with its scene resumes nothing.
    if (scene()->unloading()) return;
    if (GameStateStore::Of(context()).Get() != GameState::Pause) return;  // a pause already over
    GameStateStore::Of(context()).Set(GameState::WaitAfterClose);
}

}  // namespace gp
