#pragma once
// A sound player on a scene object: one-shots and one looping clip, with
// the object's own volume and mute. The mixer's one exposed volume (the
// effects' master level in decibels, under a name the program gives it)
// scales every source of the effects group, like an exposed mixer group
// volume; music players are in their own group, which it does not reach.
#include <string>

#include "platform/AudioClip.h"
#include "platform/AudioDevice.h"
#include "platform/Component.h"

namespace gp {

class AudioSource final : public Component {
public:
    float volume = 1;   // 0..1
    bool mute = false;
    bool loop = false;
    AudioGroup group = AudioGroup::Effects;
    AudioClip clip;     // what Play() plays

    void PlayOneShot(const AudioClip& c, float volumeScale = 1);
    void Play();
    void Stop();
    bool isPlaying() const;

    void OnDisable() override;
    void Update() override;  // follows volume and mute changes of the looping voice

private:
    int loopVoice_ = -1;
    float appliedVolume_ = -1;
};

// The mixer has one exposed parameter, the master volume of the sound
// effects in decibels, under the name the program gives it; other names
// are refused (and so is every name until one is given).
class AudioMixer final {
public:
    static void ExposeMasterVolumeAs(std::string name);
    static bool SetFloat(AudioDevice& device, const std::string& name, float decibels);
    static bool GetFloat(const AudioDevice& device, const std::string& name, float& decibels);
};

}  // namespace gp
