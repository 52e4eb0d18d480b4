/*
 * Keeps a sound setting, its button and its player in step: Start applies the stored value, and
 * toggleMusic turns round what the button shows, then stores it and mutes or unmutes the player.
 */
#include "shell/MenuSoundSwitch.h"

#include "platform/AudioSource.h"
#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/UIImage.h"

namespace gp {

bool MenuSoundSwitch::OnButton() const { return gameObject()->name.find(word_) != std::string::npos; }

void MenuSoundSwitch::Start() {
    const bool on = key_.Get(context().prefs()) == "true";
    if (OnButton()) {
        Show(on);
    } else if (auto* own = GetComponent<AudioSource>()) {
        own->mute = !on;
    }
}

void MenuSoundSwitch::Show(bool on) {
    if (auto* img = GetComponent<UIImage>()) img->SetColor(Color(1, 1, 1, on ? 1.f : 0.5f));
}

bool MenuSoundSwitch::shownOn() const {
    auto* img = GetComponent<UIImage>();
    // 0.5 is exact in binary, so the alpha Show wrote compares equal. Without an image the switch
    // counts as off.
    return img && img->color().a != 0.5f;
}

void MenuSoundSwitch::toggleMusic() {
    const bool turnOn = !shownOn();
    key_.Set(context().prefs(), turnOn ? "true" : "false");
    Show(turnOn);
    if (AudioSource* player = Player()) player->mute = !turnOn;
}

}  // namespace gp
