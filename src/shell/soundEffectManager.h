#pragma once
// The main menu's sound-effect switch and its effect player (see
// MenuSoundSwitch): the stored "soundEffect", "true" unless switched off.
#include "shell/MenuSoundSwitch.h"

namespace gp {

class soundEffectManager final : public MenuSoundSwitch {
public:
    soundEffectManager() : MenuSoundSwitch(keys::soundEffect, "sound") {}
    Ref<AudioSource> soundEffect;  // the menu's effect player

protected:
    AudioSource* Player() const override { return soundEffect.get(); }
};

}  // namespace gp
