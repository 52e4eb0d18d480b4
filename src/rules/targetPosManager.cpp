/*
 * Polls once a second until gameModeType is no longer negative, then moves its object away unless
 * the mode is 1.
 */
#include "rules/targetPosManager.h"

#include "core/LevelData.h"
#include "platform/GameObject.h"

namespace gp {

void targetPosManager::Start() { StartCoroutine(Place()); }

Routine targetPosManager::Place() {
    do co_await WaitSeconds(1.0f);
    while (LevelData::gameModeType < 0);
    if (LevelData::gameModeType != 1) gameObject()->SetLocalPosition({609, 2000, 0});
}

}  // namespace gp
