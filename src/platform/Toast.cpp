/*
 * Shows one timed message per scene through a single component. Show finds or makes that component
 * and overwrites its text and time; Update counts the time down, and OnGUI draws the box until it
 * runs out.
 */
#include "platform/Toast.h"

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Gui.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace gp {

namespace {

class ToastView final : public Component {
public:
    void Awake() override { scene()->ClaimSole(this); }
    void OnDestroy() override { scene()->ReleaseSole(this); }
    std::string text;
    float left = 0;
    void Update() override {
        if (left > 0) left -= Time::deltaTime;
    }
    void OnGUI() override {
        if (left <= 0 || text.empty()) return;
        const Vector2 screen = Input::screenSize();
        // Ten bytes of text ask for 18 * 10 + 60 = 240 pixels, capped at nine tenths of the
        // screen.
        const float w = std::min(screen.x * 0.9f, 18.f * static_cast<float>(text.size()) + 60.f);
        const float h = std::max(48.f, screen.y * 0.06f);
        Gui::Box(Rect{(screen.x - w) / 2, screen.y * 0.78f, w, h}, text);
    }
};

}  // namespace

void Toast::Show(Scene& scene, const std::string& text, float seconds) {
    ToastView* v = scene.Sole<ToastView>();
    // An object already due for destruction would take the message with it, so a fresh one is
    // made.
    if (!v || v->gameObject()->pendingDestroy()) {
        GameObject* o = scene.CreateObject("Toast");
        scene.DontDestroyOnLoad(o);
        v = o->AddComponent<ToastView>();
    }
    v->text = text;
    v->left = seconds;
}

std::string Toast::Shown(const Scene& scene) {
    ToastView* v = scene.Sole<ToastView>();
    return v && v->left > 0 ? v->text : "";
}

}  // namespace gp
