#include "shell/BackButton.h"

#include "platform/Input.h"
#include "platform/Time.h"
#include "rules/AnimationManager.h"

namespace gp {

void BackButton::OnEnable() { shownFrame_ = Time::frameCount; }

void BackButton::Update() {
    if (Time::frameCount <= shownFrame_ || !Input::GetKeyDown(KeyCode::Escape)) return;
    if (AnimationManager* m = manager.get()) m->CloseMenu();
}

}  // namespace gp
