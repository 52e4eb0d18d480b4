/*
 * Hides the panel's children at first, then polls the scene's level session until it has started,
 * writes the goal's text and shows them. decided_ ends the polling.
 */
#include "rules/targetPosManager.h"

#include "core/LevelRecord.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/UIText.h"
#include "play/LevelSession.h"
#include "rules/GoalBanner.h"

namespace gp {

void targetPosManager::Awake() { ShowCaption(false); }

void targetPosManager::Update() {
    if (decided_) return;
    const LevelSession* session = LevelSession::In(*scene());
    if (!session || !session->Started()) return;
    decided_ = true;
    if (UIText* caption = gameObject()->GetComponentInChildren<UIText>(true))
        caption->text = GoalBanner::TextFor(session->record().goal);
    ShowCaption(true);
}

void targetPosManager::ShowCaption(bool on) {
    // Switches the children and not the object itself, whose Update has to go on polling.
    for (GameObject* child : gameObject()->children())
        if (child->activeSelf() != on) child->SetActive(on);
}

}  // namespace gp
