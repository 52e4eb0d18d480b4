/*
 * Writes the starting lives, gems, music and sound to the preference store while the stored
 * "Lauched" reads 0, then sets the effect volume from the store on every call.
 */
#include "progress/FirstLaunch.h"

#include "core/LevelEditorBase.h"
#include "platform/Prefs.h"
#include "shell/SoundBase.h"

namespace gp {

bool ApplyFirstLaunch() {
    Prefs& prefs = Prefs::Current();
    bool first = prefs.GetInt("Lauched", 0) == 0;
    if (first) {
        LevelEditorBase* settings = LevelEditorBase::THIS;
        // Without a settings object the start is 5 lives and 20 gems.
        prefs.SetInt("Lifes", settings ? settings->CapOfLife : 5);
        prefs.SetInt("Gems", settings ? settings->FirstGems : 20);
        prefs.SetInt("Lauched", 1);
        prefs.SetFloat("Music", 1.0f);
        prefs.SetInt("Sound", 1);
        prefs.Save();
    }
    if (SoundBase* sb = SoundBase::Instance(); sb && sb->audioSource)
        sb->audioSource->volume = float(prefs.GetInt("Sound", 0));
    return first;
}

}  // namespace gp
