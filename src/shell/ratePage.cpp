#include "shell/ratePage.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/UIImage.h"
#include "core/PrefKeys.h"
#include "core/SoundBase.h"

namespace gp {

std::function<void()> ratePage::openStorePage;

void ratePage::OnEnable() { keys::rateShown.Set("shown"); }

void ratePage::selectStar(int num) {
    starSelected = num;
    SoundBase::Play("click");
    // The stars up to the one tapped light up.
    for (size_t i = 0; i < star.size(); ++i)
        if (GameObject* s = star[i].get())
            if (auto* img = s->GetComponent<UIImage>())
                img->SetColor(int(i) < num ? Color::White() : Color(1, 1, 1, 0.35f));
}

void ratePage::rateGame() {
    SoundBase::Play("click");
    if (openStorePage)
        openStorePage();
    else
        Log::Message("rate: no store page service yet");
    keys::gameRated.Set(1);
    gameObject()->SetActive(false);
}

}  // namespace gp
