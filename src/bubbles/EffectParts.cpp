/*
 * Gives effect objects their short motions: growing, fading, hiding and turning. Three of the
 * parts start over on each enable, so one object can be shown again and again, while the flame
 * works from frame to frame. Tween callbacks hold a Ref and do nothing when their component has
 * gone.
 */
#include "bubbles/EffectParts.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Tintable.h"
#include "platform/Tween.h"

namespace gp {

// A missing leaf, one without this component and one switched off all count as grown, so a caller
// that waits for growth cannot wait forever on them.
bool LeafGrow::Grown(const GameObject* leaf) {
    if (!leaf) return true;
    const LeafGrow* g = leaf->GetComponent<LeafGrow>();
    return !g || g->grown || !g->isActiveAndEnabled();
}

void LeafGrow::OnEnable() {
    grown = false;
    GameObject* o = gameObject();
    // The current scale is the target, so it must be read before x and y are set to zero.
    const Vector3 full = o->localScale();
    o->SetLocalScale({0, 0, full.z});
    Tweens::Scale(o, full, seconds).SetEase(Ease::OutBack).OnComplete([r = ref<LeafGrow>()] {
        if (LeafGrow* g = r.get()) g->grown = true;
    });
}

// Size and alpha are kept from before the first showing, because the tweens leave the object
// scaled and faded. With several tintable parts, the last one's alpha is used for all.
void ScaleFade::Awake() {
    size_ = gameObject()->localScale();
    for (Tintable* t : gameObject()->GetComponents<Tintable>()) alpha_ = t->color().a;
}

void ScaleFade::OnEnable() {
    GameObject* o = gameObject();
    // Tweens left from an earlier showing would otherwise fight the new ones.
    Tweens::Cancel(o);
    o->SetLocalScale(size_ * fromScale);
    for (Tintable* t : o->GetComponents<Tintable>()) {
        Color c = t->color();
        c.a = alpha_;
        t->SetColor(c);
    }
    if (fromScale != toScale) Tweens::Scale(o, size_ * toScale, seconds).SetEase(Ease::OutQuad);
    if (flickers > 0) {
        // One flicker is a leg down and a leg back: 2 flickers over 0.4 s make four legs of 0.1 s.
        // An even number of legs ends at full alpha, hence the last quick fade to 0.
        const float each = seconds / float(2 * flickers);
        Tweens::Fade(o, 0.45f * alpha_, each).SetLoops(2 * flickers, LoopType::Yoyo).OnComplete([r = ref<ScaleFade>()] {
            if (ScaleFade* f = r.get()) Tweens::Fade(f->gameObject(), 0, 0.05f);
        });
    } else {
        Tweens::Fade(o, 0, seconds).SetEase(Ease::InQuad);
    }
}

void HideAfter::OnEnable() { StartCoroutine(Hide()); }

Routine HideAfter::Hide() {
    co_await WaitSeconds(seconds);
    gameObject()->SetActive(false);
}

void FireFlame::Start() { last_ = gameObject()->position(); }

void FireFlame::LateUpdate() {
    GameObject* o = gameObject();
    const Vector3 now = o->parent() ? o->parent()->position() : o->position();
    const Vector3 moved = now - last_;
    last_ = now;
    // Standing up (0 degrees) at rest; pointing away from the motion in flight.
    float goal = 0;
    // Moving straight up gives -90, less 90 is -180, so the flame points down. Tiny moves count as
    // rest.
    if (Time::deltaTime > 0 && moved.xy().Length() > 0.002f)
        goal = std::atan2(-moved.y, -moved.x) * kRad2Deg - 90.f;
    // Wrapped to the shorter way round: from 170 to -170 the raw turn of -340 becomes 20.
    float turn = goal - o->rotation();
    while (turn > 180) turn -= 360;
    while (turn < -180) turn += 360;
    const float most = turnPerSecond * Time::deltaTime;
    o->SetRotation(o->rotation() + std::clamp(turn, -most, most));
}

}  // namespace gp
