#include "shell/BackButton.h"

#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "rules/AnimationManager.h"

namespace gp {

void BackButton::OnEnable() { shownFrame_ = Time::frameCount; }

void BackButton::Update() {
    if (Time::frameCount <= shownFrame_ || !Input::GetKeyDown(KeyCode::Escape)) return;
    AnimationManager* m = manager.get();
    if (!m) return;
    // Only the pop-up on top: the settings over the pause page close alone.
    auto open = AnimationManager::ActiveScreens(*scene());
    if (!open.empty() && open.back() != m) return;
    m->CloseMenu();
}

}  // namespace gp
