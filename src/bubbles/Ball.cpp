/*
 * Gives a bubble its kind, overlays, power-up or booster, and prepares it either as a launcher
 * bubble or as one resting in the grid. SetItemKind is the centre: it sets the picture and lets
 * AddPrefab hang the kind's overlay on the object, and SetPower goes through both. The overlays
 * collected in prefabList are later re-sorted, hidden or destroyed together with the bubble.
 * SetupBall decides whether the component runs, which the contact code relies on to tell a shot
 * from a resting bubble. SetupCollider must come after it, because SetupBall resets the box that
 * SetupCollider widens.
 */
#include "bubbles/Ball.h"

#include <algorithm>

#include "board/Square.h"
#include "board/creatorBall.h"
#include "bubbles/FieldHost.h"
#include "core/GameLayers.h"
#include "core/ItemTable.h"
#include "core/LevelData.h"
#include "core/BoostVariables.h"
#include "platform/Camera.h"
#include "platform/BoxCollider2D.h"
#include "platform/CircleCollider2D.h"
#include "platform/GameObject.h"
#include "platform/Layers.h"
#include "platform/Physics2D.h"
#include "platform/Rigidbody2D.h"
#include "platform/Scene.h"
#include "platform/SpriteLibrary.h"
#include "platform/SpriteRenderer.h"
#include "platform/Templates.h"

namespace gp {

Event<> Ball::OnThrew;
Event<ItemColor> Ball::OnDestroy;

namespace {
// The part after the last slash: "Particles/Rainbow" gives "Rainbow", and a path without a slash
// comes back whole.
std::string TemplateName(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

SpriteRenderer* Ball::sprite() const { return GetComponent<SpriteRenderer>(); }
BoxCollider2D* Ball::box() const { return GetComponent<BoxCollider2D>(); }
CircleCollider2D* Ball::circle() const { return GetComponent<CircleCollider2D>(); }
Rigidbody2D* Ball::rb() const { return GetComponent<Rigidbody2D>(); }

// A bubble without a renderer counts as hidden too.
bool Ball::imageHidden() const {
    auto* s = sprite();
    return !s || !s->enabled();
}

// The borders are copied once, so later changes in the host do not reach this bubble. Without a
// kind the score keeps its default of 20.
void Ball::Start() {
    if (itemKind_) score = itemKind_->score;
    if (FieldHost* m = FieldHost::Instance()) {
        bottomBorder = m->bottomBorder;
        leftBorder = m->leftBorder;
        rightBorder = m->rightBorder;
        roundTopBorder = m->roundTopBorder;
        Meshes = m->Balls;
    }
}

// A null kind changes nothing, so the bubble can't lose its kind here. The old kind's effect must
// be spawned before itemKind_ is overwritten.
void Ball::SetItemKind(const ItemKind* kind) {
    if (!kind) return;
    GameObject* go = gameObject();
    // 1. Leaving a kind with an effect leaves that effect behind.
    if (itemKind_ && !itemKind_->onDestroyEffect.empty())
        Templates::Instantiate(itemKind_->onDestroyEffect, go->position(), go->rotation());
    // 2-3. The picture.
    SpriteRenderer* sr = sprite();
    if (sr) {
        sr->sprite = SpriteLibrary::Get(kind->sprite);
        // Only a kind without an overlay shows the picture here; for the others the overlay rule
        // decides below.
        if (!sr->enabled() && kind->prefab.empty()) sr->SetEnabled(true);
    }
    // 4.
    itemKind_ = kind;
    // 5. The overlay, once per template.
    AddPrefab();
    // 6-8.
    if (auto* b = box()) b->SetEnabled(true);
    // Has to follow AddPrefab: an Apply or Behind overlay is drawn together with the bubble's own
    // picture, which an earlier Replace kind may have switched off.
    if (sr && !prefabList.empty() && kind->applyingPrefab != ApplyingPrefabTypes::Replace) sr->SetEnabled(true);
    destroyed_ = false;
}

// Safe to call repeatedly: a live overlay of the same name ends the call. One already waiting to
// be destroyed doesn't count, so a bubble popped and reused in the same frame still gets a new
// overlay.
void Ball::AddPrefab() {
    if (!itemKind_ || itemKind_->prefab.empty()) return;
    const std::string name = TemplateName(itemKind_->prefab);
    for (auto& p : prefabList)
        if (p && !p->pendingDestroy() && p->name == name) return;
    GameObject* go = gameObject();
    GameObject* overlay = Templates::Instantiate(itemKind_->prefab, go->position(), 0, go);
    if (!overlay) return;
    // The duplicate check above compares this name, so it must be the bare template name.
    overlay->name = name;
    overlay->SetLocalPosition({0, 0, 0});
    overlay->SetLocalScale({1, 1, 1});
    overlay->SetLocalRotation(0);
    prefabList.push_back(overlay->ref());
    SpriteRenderer* sr = sprite();
    auto* osr = overlay->GetComponent<SpriteRenderer>();
    switch (itemKind_->applyingPrefab) {
        case ApplyingPrefabTypes::Replace:
            if (sr) sr->SetEnabled(false);
            break;
        case ApplyingPrefabTypes::Apply:
            if (osr && sr) {
                osr->sortingLayerName = sr->sortingLayerName;
                // With the bubble at order 5, an Apply overlay gets 25 and a Behind overlay -15.
                osr->sortingOrder = sr->sortingOrder + 20;
            }
            break;
        case ApplyingPrefabTypes::Behind:
            if (osr && sr) {
                osr->sortingLayerName = sr->sortingLayerName;
                osr->sortingOrder = sr->sortingOrder - 20;
            }
            break;
    }
}

// Overlay orders are computed from the bubble's order at the time, so they must be redone after
// that changes. The current kind's rule applies to every overlay in the list; under Replace only
// the layer follows.
void Ball::SetOrderPrefabs() {
    SpriteRenderer* sr = sprite();
    if (!sr || !itemKind_) return;
    for (auto& p : prefabList) {
        GameObject* o = p.get();
        if (!o) continue;
        auto* osr = o->GetComponent<SpriteRenderer>();
        if (!osr) continue;
        osr->sortingLayerName = sr->sortingLayerName;
        if (itemKind_->applyingPrefab == ApplyingPrefabTypes::Apply) osr->sortingOrder = sr->sortingOrder + 20;
        if (itemKind_->applyingPrefab == ApplyingPrefabTypes::Behind) osr->sortingOrder = sr->sortingOrder - 20;
    }
}

// Turning it off again does not bring back the destroyed overlays; SetItemKind or AddPrefab makes
// new ones.
void Ball::SetDestroyed(bool on) {
    destroyed_ = on;
    if (on) {
        if (auto* b = box()) b->SetEnabled(false);
        if (auto* sr = sprite()) sr->SetEnabled(false);
        DestroyPrefabs();
    } else {
        if (auto* b = box()) b->SetEnabled(true);
        if (itemKind_ && !itemKind_->prefab.empty() && itemKind_->applyingPrefab != ApplyingPrefabTypes::Replace)
            if (auto* sr = sprite()) sr->SetEnabled(true);
    }
}

// The entries stay in prefabList, which is why its readers check each reference before use.
void Ball::DestroyPrefabs() {
    for (auto& p : prefabList)
        if (GameObject* o = p.get()) scene()->Destroy(o);
}

void Ball::HideBallAndPrefabs() {
    for (auto* sr : gameObject()->GetComponentsInChildren<SpriteRenderer>()) sr->SetEnabled(false);
}

// NONE clears only the mark and leaves kind and picture alone. The closing AddPrefab matters when
// the bubble already has the power-up's kind and SetItemKind is skipped.
void Ball::SetPower(Powerups p) {
    powerUp = p;
    if (p == Powerups::NONE) return;
    const ItemKind* kind = ItemTable::Current().GetExtraKind(p);
    if (kind && kind != itemKind_) SetItemKind(kind);
    AddPrefab();
}

const std::vector<std::string> Ball::boosts{"ball_rainbow"};

void Ball::SetBoost(BoostType type) {
    GameObject* go = gameObject();
    // Set before the early return, so every booster type gets the tag.
    go->tag = "Ball";
    if (type != BoostType::ColorBallBoost) return;
    if (GameObject* rainbow = Templates::Instantiate("Particles/Rainbow", go->position(), 0, go))
        rainbow->SetLocalPosition({0, 0, -10});
    colorBoost = true;
    // Drawn at the size of every bubble: the picture is made at bubble size.
    if (SpriteRenderer* sr = sprite()) sr->sprite = SpriteLibrary::Get(boosts[0]);
}

void Ball::SetupBall(bool newball, int row, const ItemKind* kind) {
    GameObject* go = gameObject();
    if (newball) {
        go->SetLayer(layers::NewBall);
        SetEnabled(true);
        if (Camera* cam = Camera::main()) go->SetParent(cam->gameObject(), true);
        auto* body = rb() ? rb() : go->AddComponent<Rigidbody2D>();
        body->interpolation = true;
        body->gravityScale = 0;
        // With the launch force of 1000 per unit of aim distance acting for
        // one step, a mass of 10 gives 2 units per second per unit of
        // distance: a typical aim of 7 to 10 units starts inside the band.
        body->mass = 10;
        // The circle stays off while the bubble waits; StartBall switches it on at launch.
        if (auto* c = circle()) c->SetEnabled(false);
        if (auto* b = box()) b->SetSize({0.6f, 0.6f});
    } else {
        // A shot ignores contact with a bubble whose component is enabled, so a resting bubble
        // left on could not be landed on.
        SetEnabled(false);
        isTarget = (LevelData::GetTarget() == TargetType::Top && row == 0) ||
                   (kind && kind->itemType == ItemTypes::Cub);
        // Narrower than isTarget: the kind must exist and qualify as a top-row goal as well.
        topRowGoal = LevelData::GetTarget() == TargetType::Top && row == 0 && kind && LevelData::IsTopRowGoal(*kind);
        if (auto* b = box()) {
            b->SetOffset({0, 0});
            b->SetSize({0.65f, 0.65f});
        }
    }
}

// A top-row bubble counts once for a Top level, popped or fallen.
void Ball::CountTopRowGoal() {
    // targetCounted makes a second call harmless, so the goal can't rise twice for one bubble.
    if (!topRowGoal || targetCounted || LevelData::GetTarget() != TargetType::Top) return;
    targetCounted = true;
    LevelData::AddTargetCount(1);
}

void Ball::connectNearBalls() {
    nearBalls.clear();
    const uint32_t mask = LayerMask::GetMask({"Ball"});
    // Neighbours rest 0.67 apart and their boxes are 0.65 wide, so at unit scale a side
    // neighbour's box starts 0.345 away, inside the 0.5 radius, while the next one along starts at
    // 1.015.
    for (Collider2D* c : Physics2D::OverlapCircleAll(gameObject()->position().xy(), 0.5f, mask)) {
        GameObject* o = c->gameObject();
        if (o == gameObject()) continue;
        Ball* b = o->GetComponent<Ball>();
        if (!b) continue;
        // A bubble can carry both a box and a circle collider, and the query may report each of
        // them.
        if (std::any_of(nearBalls.begin(), nearBalls.end(), [b](const Ref<Ball>& r) { return r.get() == b; })) continue;
        nearBalls.push_back(b->ref<Ball>());
        if (nearBalls.size() == 8) break;
    }
    countNEarBalls = int(nearBalls.size());
}

// Needs the cell to be bound already. At the row ends named here the box grows towards the side:
// offset 0.2 with width 1.0 spans -0.3 to 0.7 instead of -0.325 to 0.325, and the left end mirrors
// this. Height is kept.
void Ball::SetupCollider() {
    Square* sq = square.get();
    BoxCollider2D* b = box();
    if (!sq || !b) return;
    Vector2 size = b->size();
    if (sq->col >= creatorBall::columns - 1 && sq->offset == 0) {
        b->SetOffset({0.2f, 0});
        b->SetSize({1.0f, size.y});
    } else if (sq->col == 0 && sq->offset > 0) {
        b->SetOffset({-0.2f, 0});
        b->SetSize({1.0f, size.y});
    }
}

}  // namespace gp
