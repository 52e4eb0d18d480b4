/*
 * Awake decides which of two roles the star plays, and Start acts on that choice. A star without a
 * parent, made in a building state, becomes a marker and stays put even if no grid is found to
 * carry it. Otherwise Fly tweens it to the goal icon, or three units up when icon or camera is
 * missing, and destroys it.
 */
#include "content/TargetStar.h"

#include "platform/Context.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/Tween.h"
#include "rules/GameEvent.h"

namespace gp {

void TargetStar::Awake() {
    GameState s = GameStateStore::Of(context()).Get();
    bool building = s == GameState::Loading || s == GameState::WaitForPopup || s == GameState::PrePlayBanner;
    if (building && !gameObject()->parent()) {
        if (GameObject* grid = scene()->Find("-Meshes")) gameObject()->SetParent(grid, true);
        marker_ = true;
    }
}

void TargetStar::Start() {
    if (!marker_) StartCoroutine(Fly());
}

Routine TargetStar::Fly() {
    GameObject* go = gameObject();
    Vector3 to = go->position() + Vector3{0, 3, 0};
    if (GameObject* icon = scene()->Find("Canvas/Target_Icon")) {
        // The counter lives on the screen canvas: find where it is in the world.
        Vector2 screen = Input::screenSize();
        Vector3 ref = icon->position();
        Vector2 px = Canvas::ReferenceToScreen({ref.x, ref.y}, screen);
        if (Camera* cam = Camera::MainOf(scene())) to = cam->ScreenToWorldPoint(px);
    }
    // Only x and y come from the icon; the star keeps its own depth through the flight.
    to.z = go->position().z;
    Tweens::Move(go, to, flightSeconds).SetEase(Ease::InQuad);
    Tweens::Scale(go, 0.4f, flightSeconds);
    co_await WaitSeconds(flightSeconds);
    scene()->Destroy(go);
}

}  // namespace gp
