#include "shell/BackButton.h"

#include "platform/AdNetwork.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "rules/AnimationManager.h"
#include "rules/MenuManager.h"

namespace gp {

namespace {
int64_t gClosedFrame = -1;
}  // namespace

bool BackButton::ClosedThisFrame() {
    return gClosedFrame == Time::frameCount || AdNetwork::Current().HoldsBackKey();
}

bool BackButton::PopUpOpen(const Scene& scene) {
    if (scene.FindObjectOfType<BackButton>()) return true;
    MenuManager* m = MenuManager::Instance();
    GameObject* loading = m ? m->Loading.get() : nullptr;
    return loading && loading->activeInHierarchy();
}

void BackButton::OnEnable() { shownFrame_ = Time::frameCount; }

void BackButton::Update() {
    if (Time::frameCount <= shownFrame_ || !Input::GetKeyDown(KeyCode::Escape)) return;
    if (AdNetwork::Current().HoldsBackKey()) return;
    if (close) {
        gClosedFrame = Time::frameCount;
        close();
        return;
    }
    AnimationManager* m = manager.get();
    if (!m) return;
    // A screen over everything is on top of every pop-up.
    for (BackButton* b : scene()->FindObjectsOfType<BackButton>())
        if (b->close) return;
    // Only the pop-up on top: the settings over the pause page close alone.
    auto open = AnimationManager::ActiveScreens(*scene());
    if (!open.empty() && open.back() != m) return;
    gClosedFrame = Time::frameCount;
    m->CloseMenu();
}

}  // namespace gp
