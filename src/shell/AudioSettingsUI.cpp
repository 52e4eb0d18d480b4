/*
 * Brings a settings switch in line with its stored value each time it is enabled, choosing the
 * setting by the object's name; an object with another name is left alone.
 */
#include "shell/AudioSettingsUI.h"

#include "platform/Context.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "core/GameIdentity.h"
#include "core/PrefKeys.h"

namespace gp {

void AudioSettingsUI::OnEnable() {
    GameObject* mark = gameObject()->childCount() > 0 ? gameObject()->GetChild(0) : nullptr;
    const std::string& name = gameObject()->name;
    if (name == "MusicOn") {
        if (mark) mark->SetActive(keys::Music.Get(context().prefs()) == 0);
    } else if (name == "SoundOn") {
        const bool off = keys::Sound.Get(context().prefs()) == 0;
        // Set even when the switch has no child to mark.
        AudioMixer::SetFloat(context().audio(), game::kSoundVolume, off ? -80.f : 1.f);
        if (mark) mark->SetActive(off);
    }
}

}  // namespace gp
