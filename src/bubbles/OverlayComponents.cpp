/*
 * Spawns or removes scene objects in answer to engine callbacks. The components share no state;
 * each works from its own object and the scene it is in.
 */
#include "bubbles/OverlayComponents.h"

#include "bubbles/Ball.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Templates.h"

namespace gp {

void OnDestroyEvent::OnDisable() {
    Scene* s = scene();
    if (!s || s->unloading()) return;
    GameObject* go = gameObject();
    for (const std::string& path : instantiatePrefabs) Templates::Instantiate(*s, path, go->position(), go->rotation());
}

void DisableOnField::Start() {
    GameObject* parent = gameObject()->parent();
    Ball* b = parent ? parent->GetComponent<Ball>() : nullptr;
    // Only a parent bubble with a valid cell counts as resting; otherwise the overlay keeps its
    // parts.
    if (!b || !b->cell.Valid()) return;
    for (auto& r : objects)
        if (GameObject* o = r.get()) scene()->Destroy(o);
}

void AutoDestroy::OnEnable() { scene()->Destroy(gameObject(), sec); }

void AutoDestroy::Hide() { gameObject()->SetActive(false); }

void CubRelease::Start() {
    Templates::Instantiate(*scene(), "Prefabs/Cub", gameObject()->position());
    scene()->Destroy(gameObject());
}

}  // namespace gp
