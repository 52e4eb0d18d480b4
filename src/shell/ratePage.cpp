/*
 * Each time the page is enabled, it puts its parts at their starting positions and scales, tweens
 * them in and stores that the invitation was shown. Taps then light the stars, and the rate button
 * opens the store page, stores that the game was rated and closes the page.
 */
#include "shell/ratePage.h"

#include "core/PrefKeys.h"
#include "core/SoundBase.h"
#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/ShareSheet.h"
#include "platform/Tween.h"
#include "platform/UIImage.h"
#include "services/ServiceSettings.h"

namespace gp {

void ratePage::OnEnable() {
    Animate();
    keys::rateShown.Set(context().prefs(), "shown");
}

void ratePage::Animate() {
    if (GameObject* g = girl.get()) {
        // A tween still running from an earlier opening would pull against the new one, so it is
        // cancelled before the starting position is set.
        Tweens::Cancel(g);
        Vector3 p = g->localPosition();
        g->SetLocalPosition({p.x, kGirlFromY, p.z});
        Tweens::MoveLocalY(g, kGirlToY, kPopSeconds).SetEase(Ease::Overshoot);
    }
    for (const Ref<GameObject>* part : {&cancelBtn, &rateBtn, &bg})
        if (GameObject* o = part->get()) {
            Tweens::Cancel(o);
            o->SetLocalScale({0, 0, 1});
            Tweens::Scale(o, kGrownScale, kPopSeconds).SetEase(Ease::Overshoot);
        }
    for (size_t i = 0; i < star.size(); ++i) {
        GameObject* s = star[i].get();
        if (!s) continue;
        Tweens::Cancel(s);
        s->SetLocalScale({0, 0, 1});
        // Star 0 starts at once and grows to 0.8; star 2 waits 0.2 seconds and grows to 0.8 * 1.3
        // = 1.04.
        Tweens::Scale(s, StarScale(int(i)), kPopSeconds).SetDelay(kStarDelay * float(i)).SetEase(Ease::Overshoot);
        if (i < glare.size())
            if (GameObject* g = glare[i].get()) {
                Tweens::Cancel(g);
                g->SetLocalPosition(kGlareFrom);
                Tweens::MoveLocal(g, kGlareTo, kGlareSeconds).SetLoops(kGlareRuns);
            }
    }
}

void ratePage::selectStar(int num) {
    starSelected = num;
    SoundBase::Play(*scene(), "click");
    // The stars up to the one tapped light up.
    for (size_t i = 0; i < star.size(); ++i)
        if (GameObject* s = star[i].get())
            if (auto* img = s->GetComponent<UIImage>())
                img->SetColor(int(i) < num ? Color::White() : Color(1, 1, 1, 0.35f));
}

void ratePage::rateGame() {
    SoundBase::Play(*scene(), "click");
    context().urls().Open(ServiceSettings::Of(context()).storePage());
    keys::gameRated.Set(context().prefs(), 1);
    gameObject()->SetActive(false);
}

}  // namespace gp
