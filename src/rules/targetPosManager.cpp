#include "rules/targetPosManager.h"

#include "platform/Scene.h"
#include "play/LevelSession.h"
#include "platform/GameObject.h"

namespace gp {

void targetPosManager::Start() { StartCoroutine(Place()); }

// The level's presentation is known once its file has been read.
int targetPosManager::GameModeType() const {
    const LevelSession* session = LevelSession::In(*scene());
    return session ? session->record().gameModeType : -1;
}

Routine targetPosManager::Place() {
    do co_await WaitSeconds(1.0f);
    while (GameModeType() < 0);
    if (GameModeType() != 1) gameObject()->SetLocalPosition({609, 2000, 0});
}

}  // namespace gp
