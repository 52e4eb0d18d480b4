/*
 * Turns what the game decides about one bubble into sprites, effects, motion and its removal. The
 * kind held in itemKind_ drives the picture, the overlay, the effect left behind and the colour of
 * the points, so SetItemKind has to run before those show anything of a kind. A bubble leaves by
 * Pop at once, by FlyOff and then Pop, or by Fall, which ends in Burst or, below the view, in
 * Update. Each way out clears the cell, and a running wobble watches that cell, the falling flag
 * and the pending destroy to know when to let go of the position.
 */
#include "bubbles/Ball.h"

#include <algorithm>
#include <cmath>

#include "core/GameLayers.h"
#include "core/LevelEditorBase.h"
#include "bubbles/ScorePopupText.h"
#include "platform/CircleCollider2D.h"
#include "platform/GameObject.h"
#include "platform/Rigidbody2D.h"
#include "platform/Scene.h"
#include "platform/SpriteLibrary.h"
#include "platform/SpriteRenderer.h"
#include "platform/Templates.h"
#include "platform/Time.h"

namespace gp {

namespace {

// The part after the last slash, or the whole path without one: "Particles/Rainbow" gives
// "Rainbow". AddPrefab names overlays this way and finds duplicates by it, so two paths with the
// same last part count as one overlay.
std::string TemplateName(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A fallen bubble this far below the view is gone.
constexpr float kGoneBelow = -16.f;

}  // namespace

SpriteRenderer* Ball::sprite() const { return GetComponent<SpriteRenderer>(); }

// A null kind changes nothing. The old kind's effect must be spawned before itemKind_ is replaced,
// and it plays even when the new kind equals the old.
void Ball::SetItemKind(const ItemKind* kind) {
    if (!kind) return;
    GameObject* go = gameObject();
    if (itemKind_ && !itemKind_->onDestroyEffect.empty())
        Templates::Instantiate(*scene(), itemKind_->onDestroyEffect, go->position(), go->rotation());
    // An overlay shared by both kinds stays; AddPrefab then finds it by name and adds no second
    // one.
    if (itemKind_ && itemKind_->prefab != kind->prefab) DestroyPrefabs();
    SpriteRenderer* sr = sprite();
    if (sr) {
        sr->sprite = SpriteLibrary::Get(colorBubble ? "ball_rainbow" : kind->sprite);
        // An earlier Replace overlay may have hidden the picture. This comes before AddPrefab,
        // which hides it again if the new overlay replaces it too.
        sr->SetEnabled(true);
    }
    itemKind_ = kind;
    AddPrefab();
}

void Ball::AddPrefab() {
    if (!itemKind_ || itemKind_->prefab.empty()) return;
    const std::string name = TemplateName(itemKind_->prefab);
    for (auto& p : prefabList)
        if (p && !p->pendingDestroy() && p->name == name) return;
    GameObject* go = gameObject();
    GameObject* overlay = Templates::Instantiate(*scene(), itemKind_->prefab, go->position(), 0, go);
    if (!overlay) return;
    overlay->name = name;
    overlay->SetLocalPosition({0, 0, 0});
    overlay->SetLocalScale({1, 1, 1});
    overlay->SetLocalRotation(0);
    prefabList.push_back(overlay->ref());
    SpriteRenderer* sr = sprite();
    auto* osr = overlay->GetComponent<SpriteRenderer>();
    // Replace hides the bubble's own picture; the other two keep it and sort the overlay around it
    // in the same layer. With the bubble at order 5, Apply puts the overlay at 25 and Behind at
    // -15.
    switch (itemKind_->applyingPrefab) {
        case ApplyingPrefabTypes::Replace:
            if (sr) sr->SetEnabled(false);
            break;
        case ApplyingPrefabTypes::Apply:
            if (osr && sr) {
                osr->sortingLayerName = sr->sortingLayerName;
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

// Works once per bubble. The flag makes later SetItemKind calls keep the rainbow picture, and the
// particle object is not entered in prefabList, so DestroyPrefabs leaves it running.
void Ball::SetColorBubble() {
    if (colorBubble) return;
    colorBubble = true;
    GameObject* go = gameObject();
    if (GameObject* rainbow = Templates::Instantiate(*scene(), "Particles/Rainbow", go->position(), 0, go))
        rainbow->SetLocalPosition({0, 0, -10});
    if (SpriteRenderer* sr = sprite()) sr->sprite = SpriteLibrary::Get("ball_rainbow");
}

void Ball::DestroyPrefabs() {
    for (auto& p : prefabList)
        if (GameObject* o = p.get()) scene()->Destroy(o);
    prefabList.clear();
}

void Ball::HideBallAndPrefabs() {
    for (auto* sr : gameObject()->GetComponentsInChildren<SpriteRenderer>()) sr->SetEnabled(false);
}

// The first matching line wins, so order matters: a VIOLET kind with the TRIPLE power-up gets the
// yellow of the second test.
Color Ball::GetScoreColor() const {
    const ItemColor c = color();
    const ItemTypes t = itemKind_ ? itemKind_->itemType : ItemTypes::Simple;
    const Powerups p = itemKind_ ? itemKind_->powerUp : Powerups::NONE;
    if (c == ItemColor::RED || t == ItemTypes::Extra) return Color::Rgb255(255, 61, 130);
    if (c == ItemColor::YELLOW || p == Powerups::TRIPLE) return Color::Rgb255(254, 205, 36);
    if (c == ItemColor::GREEN || p == Powerups::GROW) return Color::Rgb255(25, 201, 27);
    if (c == ItemColor::BLUE || p == Powerups::WATER || t == ItemTypes::Breakable) return Color::Rgb255(41, 178, 255);
    if (c == ItemColor::VIOLET) return Color::Rgb255(193, 58, 196);
    if (c == ItemColor::ORANGE || p == Powerups::FIRE) return Color::Rgb255(255, 90, 4);
    return Color::Rgb255(255, 0, 0);
}

void Ball::PopupScore(int value, Vector3 at) {
    if (value == 0 || !LevelEditorBase::In(*scene()) || !LevelEditorBase::In(*scene())->showPopupScores) return;
    // A label that would lie on one still shown goes above it: side by
    // side, "20" and "200" read as "20200".
    GameObject* labels = scene()->Find("CanvasScore");
    constexpr float kWide = 0.8f, kTall = 0.42f;
    // Moving above one label can land on another already passed, so the scan repeats until a pass
    // moves nothing, six passes at most. A label at y 1.00 pushes a new one from 1.10 to 1.42.
    for (int tries = 0; labels && tries < 6; ++tries) {
        bool clear = true;
        for (GameObject* other : labels->children()) {
            if (other->pendingDestroy() || !other->activeSelf()) continue;
            const Vector3 p = other->position();
            if (std::fabs(p.x - at.x) < kWide && std::fabs(p.y - at.y) < kTall) {
                at.y = p.y + kTall;
                clear = false;
            }
        }
        if (clear) break;
    }
    GameObject* popup = Templates::Instantiate(*scene(), "Prefabs/PopupScore", {at.x, at.y, -30});
    if (!popup) return;
    if (auto* show = popup->GetComponent<ScorePopupText>()) show->Show(value, GetScoreColor());
    if (GameObject* canvas = scene()->Find("CanvasScore")) popup->SetParent(canvas, true);
    popup->SetLocalScale({1, 1, 1});
    scene()->Destroy(popup, 1.0f);
}

void Ball::Pop(int points, bool explosion) {
    GameObject* go = gameObject();
    // A bubble already on its way out must not score or spawn effects twice.
    if (go->pendingDestroy()) return;
    const Vector3 at = go->position();
    if (explosion) Templates::Instantiate(*scene(), "Particles/BubbleExplosion", at + Vector3{0, 0, -20});
    if (itemKind_ && !itemKind_->onDestroyEffect.empty())
        Templates::Instantiate(*scene(), itemKind_->onDestroyEffect, at, go->rotation());
    PopupScore(points, at);
    DestroyPrefabs();
    cell = {};
    scene()->Destroy(go);
}

// A second call is ignored, so the first kick and points stand. The points wait in fallPoints_
// until Burst.
void Ball::Fall(float kick, int points) {
    GameObject* go = gameObject();
    if (falling || go->pendingDestroy()) return;
    falling = true;
    fallPoints_ = points;
    cell = {};
    // Detached from the field, it no longer moves or turns with it; the rotation is then reset so
    // that it falls upright.
    go->SetParent(nullptr, true);
    go->SetRotation(0);
    go->SetLayer(layers::Falling);
    auto* body = go->GetComponent<Rigidbody2D>();
    if (!body) body = go->AddComponent<Rigidbody2D>();
    body->bodyType = RigidbodyType2D::Dynamic;
    body->gravityScale = 1.0f;
    body->freezeRotation = true;
    body->SetVelocity({kick, 0});
    auto* circle = go->GetComponent<CircleCollider2D>();
    if (!circle) circle = go->AddComponent<CircleCollider2D>();
    circle->SetIsTrigger(false);
    circle->SetRadius(0.3f);
    circle->SetEnabled(true);
}

void Ball::Burst() {
    if (!falling) return;
    // Cleared before the pop, so a second pot contact returns at the check above.
    falling = false;
    if (auto* body = GetComponent<Rigidbody2D>()) body->bodyType = RigidbodyType2D::Kinematic;
    Pop(fallPoints_);
}

void Ball::FlyOff(Vector3 to, int points) {
    cell = {};
    StartCoroutine(FlyOffCor(to, points));
}

Routine Ball::FlyOffCor(Vector3 to, int points) {
    GameObject* go = gameObject();
    const Vector3 from = go->position();
    const float start = Time::time;
    // Up and away for 0.6 s, slowing as it goes, then it pops.
    for (;;) {
        const float t = std::min(1.f, (Time::time - start) / 0.6f);
        // Quadratic ease-out: at 0.3 s t is 0.5 and the bubble has already covered 0.75 of the
        // way.
        const float eased = 1 - (1 - t) * (1 - t);
        go->SetPosition(Vector3::Lerp(from, to, eased));
        if (t >= 1) break;
        co_await NextFrame();
    }
    Pop(points);
}

// One wobble at a time; a new impact during one is dropped, since a second would take a displaced
// position as its rest.
void Ball::Wobble(Vector3 from, float force) {
    if (wobbling_ || !gameObject()->parent()) return;
    StartCoroutine(WobbleCor(from, force));
}

// Out along the push and back: a bubble 0.5 from the impact moves 0.23
// out and back in a tenth of a second each way, one 1.0 away 0.13.
Routine Ball::WobbleCor(Vector3 from, float force) {
    GameObject* go = gameObject();
    const Vector3 pos = go->position();
    const float d = Vector3::Distance(pos, from);
    // At zero distance there is no direction to push, and 1 / d below would divide by zero.
    if (d <= 0) co_return;
    wobbling_ = true;
    const float f = force + 1.f / d;
    Vector2 dir = (pos - from).xy();
    // Into the frame of the field, which may be turned.
    const GameObject* grid = go->parent() ? go->parent()->parent() : nullptr;
    // With the field turned 90 degrees, turn is -90, and a world push of (1, 0) becomes (0, -1) in
    // local terms.
    const float turn = grid ? -grid->rotation() * kDeg2Rad : 0.f;
    Vector2 local{dir.x * std::cos(turn) - dir.y * std::sin(turn), dir.x * std::sin(turn) + dir.y * std::cos(turn)};
    local = local.Normalized();
    const Vector3 start = go->localPosition();
    const Vector3 far = start + Vector3{local.x, local.y, 0} * (f / 10.f);
    Vector3 reached = start;
    for (int leg = 0; leg < 2; ++leg) {
        const Vector3 a = leg == 0 ? start : reached;
        const Vector3 b = leg == 0 ? far : start;
        const float t0 = Time::time;
        for (;;) {
            // Stops without restoring the start: once detached by Fall, the old local position
            // would be read as a world one and make the bubble jump.
            if (falling || go->pendingDestroy() || !cell.Valid()) {
                wobbling_ = false;
                co_return;
            }
            // A leg lasts 1 / (5 * f) seconds: f = 2 moves 0.2 units in 0.1 s, so stronger pushes
            // go farther and also finish sooner.
            const float progress = (Time::time - t0) * 5.f * f;
            reached = Vector3::Lerp(a, b, std::min(progress, 1.f));
            go->SetLocalPosition(reached);
            if (progress >= 1) break;
            co_await NextFrame();
        }
    }
    go->SetLocalPosition(start);
    wobbling_ = false;
}

// A falling bubble that no pot has burst is removed here without a pop or points.
void Ball::Update() {
    if (falling && gameObject()->position().y <= kGoneBelow) scene()->Destroy(gameObject());
}

}  // namespace gp
