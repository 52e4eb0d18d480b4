#pragma once
// The main menu's music switch and its music player (see MenuSoundSwitch):
// the stored "MusicStatus", "true" unless the player switched it off.
#include "shell/MenuSoundSwitch.h"

namespace gp {

class soundManager final : public MenuSoundSwitch {
public:
    soundManager() : MenuSoundSwitch(keys::MusicStatus, "music") {}
    Ref<AudioSource> bgMusic;  // the menu's music player

protected:
    AudioSource* Player() const override { return bgMusic.get(); }
};

}  // namespace gp
