// The aiming line of the game scene: the line object with its marching
// dots, the dot template it makes them from, and the keys that steer it.
#include "play/DrawLine.h"
#include "play/LinePoint.h"
#include "content/Content.h"
#include "content/ContentParts.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SpriteLibrary.h"
#include "platform/SpriteRenderer.h"
#include "platform/Templates.h"
#include "play/KeyAim.h"

namespace gp::content {

namespace {

// A dot: drawn under the bubbles (the first dots hide behind the launcher
// bubble), with a soft glow behind it that the aim booster switches on.
GameObject* MakePointer(Scene& s) {
    GameObject* o = s.CreateObject("pointer", nullptr, false);
    o->SetLocalScale({1.6f, 1.6f, 1});  // about a quarter of a unit across: easy to follow at a glance
    auto* sr = o->AddComponent<SpriteRenderer>(SpriteLibrary::Get("dot"));
    sr->sortingLayerName = "Default";
    sr->sortingOrder = 11;
    auto* lp = o->AddComponent<LinePoint>();
    GameObject* light = s.CreateObject("light", o, false);
    light->SetLocalScale({1.5f, 1.5f, 1});
    auto* glow = light->AddComponent<SpriteRenderer>(SpriteLibrary::Get("spark"));
    glow->sortingLayerName = "Default";
    glow->sortingOrder = 10;
    lp->light = light->ref();
    return o;
}

}  // namespace

void BuildAimingLine(Scene& s) {
    if (!Templates::Has("Prefabs/pointer")) Templates::Register("Prefabs/pointer", MakePointer);
    GameObject* o = s.CreateObject("AimingLine");
    auto* line = o->AddComponent<DrawLine>();
    line->pointer = "Prefabs/pointer";
    // The ring on the cell the shot would rest in, where the line reaches it.
    GameObject* ghost = s.CreateObject("AimGhost", o);
    auto* ring = ghost->AddComponent<SpriteRenderer>(SpriteLibrary::Get("explosion_ring"));
    ring->sortingLayerName = "Ball";
    ring->sortingOrder = 35;
    const float across = ring->sprite ? ring->sprite->worldSize().x : 0.f;
    if (across > 0) ghost->SetLocalScale({0.7f / across, 0.7f / across, 1});
    ghost->SetActive(false);
    line->ghost = ghost->ref();
    // Keys and pads hold the same pointer the line follows.
    o->AddComponent<KeyAim>();
}

}  // namespace gp::content
