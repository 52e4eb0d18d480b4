#include "rules/tutorialSlide.h"

#include "platform/GameObject.h"
#include "platform/Tween.h"
#include "platform/UIImage.h"

namespace gp {

void tutorialSlide::Opaque() {
    for (auto& r : images)
        if (UIImage* i = r.get()) {
            Tweens::Cancel(i->gameObject());
            i->SetColor(Color::White());
        }
}

void tutorialSlide::OnEnable() {
    if (!gameObject()->activeInHierarchy()) return;
    Opaque();
    StartCoroutine(Show());
}

Routine tutorialSlide::Show() {
    for (;;) {
        for (size_t i = 0; i + 1 < images.size(); ++i) {
            co_await WaitSeconds(2.0f);
            if (UIImage* img = images[i].get()) Tweens::Fade(img->gameObject(), 0, 0.2f);
        }
        co_await WaitSeconds(2.0f);
        if (images.empty()) co_return;
        // The last picture fades while the first ones are back on top of it.
        for (size_t i = 0; i + 1 < images.size(); ++i)
            if (UIImage* img = images[i].get()) {
                Tweens::Cancel(img->gameObject());
                img->SetColor(Color::White());
            }
        if (UIImage* last = images.back().get()) {
            last->SetColor(Color::White());
            // Under the others again, it is opaque by the time it shows.
            Tweens::Fade(last->gameObject(), 0, 0.2f).OnComplete([r = images.back()] {
                if (UIImage* i = r.get()) i->SetColor(Color::White());
            });
        }
    }
}

}  // namespace gp
