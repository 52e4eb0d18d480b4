#include "rules/MenuPause.h"

#include "platform/Context.h"
#include "platform/Scene.h"
#include "rules/GameEvent.h"

namespace gp {

void MenuPause::OnDisable() {
    // A page torn down with its scene resumes nothing.
    if (scene()->unloading()) return;
    GameStateStore::Of(context()).Set(GameState::WaitAfterClose);
}

}  // namespace gp
