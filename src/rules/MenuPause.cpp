#include "rules/MenuPause.h"

#include "platform/Scene.h"
#include "rules/GameEvent.h"

namespace gp {

void MenuPause::OnDisable() {
    // A page torn down with its scene resumes nothing.
    if (scene()->unloading()) return;
    GameEvent::SetGameStatus(GameState::WaitAfterClose);
}

}  // namespace gp
