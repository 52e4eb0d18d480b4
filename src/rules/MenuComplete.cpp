/*
 * Plays the win screen in two stages. Enabling it takes the result from the session, hides stars
 * and glares and starts the glow and sweep loops, which renew themselves through tween callbacks
 * while the screen is active. OnAnimationFinished then starts the two coroutines that reveal the
 * stars and count the score.
 */
#include "rules/MenuComplete.h"

#include "platform/GameObject.h"
#include "platform/Tween.h"
#include "platform/UIText.h"
#include "play/LevelSession.h"
#include "core/SoundBase.h"

namespace gp {

void MenuComplete::OnEnable() {
    // Without a started session the result fields keep the values they already have.
    if (LevelSession* session = LevelSession::In(*scene()); session && session->Started()) {
        earnedScore = session->model().score();
        earnedStars = session->model().stars();
    }
    for (auto& s : stars)
        if (GameObject* o = s.get()) o->SetActive(false);
    for (auto& g : starGlare)
        if (GameObject* o = g.get()) o->SetActive(false);
    Pulse();
    Sweep();
}

void MenuComplete::Pulse() {
    GameObject* g = glow.get();
    if (!g || !gameObject()->activeInHierarchy()) return;
    Tweens::Fade(g, 1, 0.7f);
    // Waits out the first fade, so one round lasts 1.4 seconds before Pulse calls itself again.
    Tweens::Fade(g, 0.7f, 0.7f).SetDelay(0.7f).OnComplete([r = ref<MenuComplete>()] {
        if (MenuComplete* self = r.get()) self->Pulse();
    });
}

void MenuComplete::Sweep() {
    if (!gameObject()->activeInHierarchy() || starGlare.empty()) return;
    for (size_t i = 0; i < starGlare.size(); ++i) {
        GameObject* g = starGlare[i].get();
        if (!g) continue;
        g->SetLocalPosition({-180, 65, 0});
        TweenHandle move = Tweens::MoveLocal(g, {126, -117, 0}, 1).SetDelay(1);
        // Only the last glare's tween starts the next round; if each did, the rounds would
        // multiply.
        if (i + 1 == starGlare.size())
            move.OnComplete([r = ref<MenuComplete>()] {
                if (MenuComplete* self = r.get()) self->Sweep();
            });
    }
}

void MenuComplete::OnAnimationFinished() {
    // Closed by the player before it had finished opening: nothing to count.
    if (!isActiveAndEnabled()) return;
    StartCoroutine(Stars());
    StartCoroutine(CountScore());
}

Routine MenuComplete::Stars() {
    const int earned = earnedStars;
    // Capped at 3, the size of the star array.
    for (int i = 0; i < earned && i < 3; ++i) {
        GameObject* star = stars[size_t(i)].get();
        if (star) {
            star->SetActive(true);
            star->SetLocalScale({3, 3, 1});
            // The middle star settles larger than its neighbours.
            Tweens::Scale(star, i == 1 ? 1.6f : 1.2f, 0.5f).SetEase(Ease::Linear);
        }
        if (size_t(i) < starGlare.size())
            if (GameObject* g = starGlare[size_t(i)].get()) g->SetActive(true);
        co_await WaitSeconds(0.2f);
        SoundBase::Play(*scene(), "hit");
    }
}

Routine MenuComplete::CountScore() {
    const int64_t final = earnedScore;
    // One step a frame: a score of 1200 shows 0, 500, 1000, and then 1500 is past it, so 1200
    // itself is written.
    for (int64_t v = 0;; v += 500) {
        UIText* text = score.get();
        if (v > final) {
            if (text) text->text = std::to_string(final);
            co_return;
        }
        if (text) text->text = std::to_string(v);
        co_await NextFrame();
    }
}

}  // namespace gp
