#include "shell/BackButton.h"

#include "platform/Context.h"
#include "platform/AdNetwork.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "rules/AnimationManager.h"
#include "rules/MenuManager.h"

namespace gp {

namespace {
// The frame a back key closed a pop-up in, and the pop-up: a frame number
// left by a scene that is gone (its pop-up with it) does not count.
struct BackKeyClosed final {
    int64_t frame = -1;
    Ref<GameObject> by;
};

void Closed(GameObject* popUp) {
    BackKeyClosed& closed = popUp->scene()->context().Get<BackKeyClosed>();
    closed.frame = popUp->scene()->frameCount();
    closed.by = popUp->ref();
}
}  // namespace

bool BackButton::ClosedThisFrame(const Scene& scene) {
    const BackKeyClosed& closed = scene.context().Get<BackKeyClosed>();
    return (closed.frame == scene.frameCount() && closed.by.get()) || scene.context().ads().HoldsBackKey();
}

bool BackButton::PopUpOpen(const Scene& scene) {
    if (scene.FindObjectOfType<BackButton>()) return true;
    MenuManager* m = MenuManager::In(scene);
    GameObject* loading = m ? m->Loading.get() : nullptr;
    return loading && loading->activeInHierarchy();
}

void BackButton::OnEnable() { shownFrame_ = Time::frameCount; }

void BackButton::Update() {
    if (Time::frameCount <= shownFrame_ || !Input::GetKeyDown(KeyCode::Escape) || ClosedThisFrame(*scene())) return;
    if (close) {
        Closed(gameObject());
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
    Closed(gameObject());
    m->CloseMenu();
}

}  // namespace gp
