#pragma once
// A switch of the settings panel ("MusicOn" or "SoundOn"): each time it is
// shown, its first child, the "off" mark, shows whether the stored setting
// is off; the sound switch also sets the mixer's sound volume to match.
#include "platform/Component.h"

namespace gp {

class AudioSettingsUI final : public Component {
public:
    void OnEnable() override;
};

}  // namespace gp
