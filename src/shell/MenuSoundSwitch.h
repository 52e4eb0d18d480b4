#pragma once
// What the main menu's two switches have in common (`soundManager` for the
// music, `soundEffectManager` for the effects). One class sits on two kinds
// of object: on the switch button (an image whose name holds the switch's
// word, "music" or "sound") it shows the setting, white at full opacity
// when on and at half when off, and toggles it; on the player object (any
// other name) it mutes the player exactly when the setting is off.
#include <string>

#include "platform/Component.h"
#include "core/PrefKeys.h"

namespace gp {

class AudioSource;

class MenuSoundSwitch : public Component {
public:
    void Start() override;
    // The button's press: an off switch (half opacity) goes on, an on one off.
    void toggleMusic();

    // On the button, as it shows now.
    bool shownOn() const;

protected:
    MenuSoundSwitch(const keys::StringKey& key, const char* word) : key_(key), word_(word) {}
    // The player the button switches.
    virtual AudioSource* Player() const = 0;

private:
    bool OnButton() const;
    void Show(bool on);
    const keys::StringKey& key_;
    const char* word_;
};

}  // namespace gp
