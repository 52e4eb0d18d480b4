// The aiming line of the game scene: the line object with its marching
// dots, the dot template it makes them from, and the keys that steer it.
#include "bubbles/DrawLine.h"
#include "bubbles/LinePoint.h"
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
    line->launcherPosition = {board::CatapultX, board::CatapultY};
    // Keys and pads hold the same pointer the line follows.
    o->AddComponent<KeyAim>();
}

}  // namespace gp::content
