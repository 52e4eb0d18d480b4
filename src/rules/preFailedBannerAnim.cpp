/*
 * Animates the continue offer from OnEnable: a single panel pop, two loops that restart themselves
 * from a tween's completion, and a coroutine that brings in the sign and footer. OnDisable cancels
 * the tweens on the looping parts.
 */
#include "rules/preFailedBannerAnim.h"

#include "platform/GameObject.h"
#include "platform/Tween.h"
#include "platform/UIImage.h"

namespace gp {

namespace {
// Each glow pulse ends at alpha 0, so alpha must be restored before the next; the colour itself is
// kept.
void Opaque(GameObject* o) {
    if (auto* i = o->GetComponent<UIImage>()) {
        Color c = i->color();
        c.a = 1;
        i->SetColor(c);
    }
}
}  // namespace

void preFailedBannerAnim::OnEnable() {
    if (GameObject* b = bg.get()) {
        b->SetLocalScale({0.3f, 0.3f, 1});
        Tweens::Scale(b, 1.f, 0.3f);
    }
    GlowLoop();
    VideoLoop();
    StartCoroutine(Dangle());
}

void preFailedBannerAnim::OnDisable() {
    // These three objects carry the repeating tweens; the other parts move only once per opening.
    for (auto* r : {&glow0, &glow1, &videoBtn})
        if (GameObject* o = r->get()) Tweens::Cancel(o);
}

// One round lasts 2 s, the length of glow0's tweens. glow1 finishes after 1 s and stays faded
// until glow0's completion restarts both, so without glow0 there is no repeat.
void preFailedBannerAnim::GlowLoop() {
    if (!gameObject()->activeInHierarchy()) return;
    if (GameObject* g = glow1.get()) {
        g->SetLocalScale({2.5f, 2.5f, 1});
        Opaque(g);
        Tweens::Scale(g, 4.f, 1).SetEase(Ease::Linear);
        Tweens::Fade(g, 0, 1).SetEase(Ease::Linear);
    }
    if (GameObject* g = glow0.get()) {
        g->SetLocalScale({1.25f, 1.25f, 1});
        Opaque(g);
        Tweens::Fade(g, 0, 2).SetEase(Ease::Linear);
        Tweens::Scale(g, 4.f, 2).SetEase(Ease::Linear).OnComplete([r = ref<preFailedBannerAnim>()] {
            if (preFailedBannerAnim* self = r.get()) self->GlowLoop();
        });
    }
}

// The delays lay out one 2.4 s cycle: swell until 0.4, tilt to -20 by 0.5, four 0.3 s swings until
// 1.7, straighten from 1.9 to 2.0, then shrink back. The final shrink starts the next cycle, so
// changing one duration means shifting the delays after it.
void preFailedBannerAnim::VideoLoop() {
    GameObject* v = videoBtn.get();
    if (!v || !gameObject()->activeInHierarchy()) return;
    v->SetLocalRotation(0);
    Tweens::Scale(v, 1.3f, 0.4f).SetEase(Ease::Linear);
    Tweens::Rotate(v, -20, 0.1f).SetDelay(0.4f);
    Tweens::Rotate(v, 20, 0.3f).SetDelay(0.5f).SetLoops(4, LoopType::Yoyo);
    Tweens::Rotate(v, 0, 0.1f).SetDelay(1.9f);
    Tweens::Scale(v, 1.f, 0.4f).SetEase(Ease::Linear).SetDelay(2.0f).OnComplete([r = ref<preFailedBannerAnim>()] {
        if (preFailedBannerAnim* self = r.get()) self->VideoLoop();
    });
}

Routine preFailedBannerAnim::Dangle() {
    GameObject* d = dangler.get();
    GameObject* f = footer.get();
    if (d) d->SetActive(false);
    if (f) f->SetActive(false);
    co_await WaitSeconds(0.2f);
    // The Refs are read again because either object may have gone during the wait.
    if ((d = dangler.get())) {
        d->SetActive(true);
        // The resting height is saved before the offset is applied, so the tween ends exactly
        // where the layout had the sign.
        danglerPos = d->localPosition().y;
        d->SetLocalPosition({d->localPosition().x, danglerPos + kTravel, 0});
        Tweens::MoveLocalY(d, danglerPos, 0.3f);
    }
    if ((f = footer.get())) {
        f->SetActive(true);
        footerPos = f->localPosition().y;
        f->SetLocalPosition({f->localPosition().x, footerPos - kTravel, 0});
        Tweens::MoveLocalY(f, footerPos, 0.3f);
    }
}

}  // namespace gp
