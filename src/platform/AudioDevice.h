#pragma once
// Where sounds go. The game plays clips on voices, each in one of two
// groups: the effects, which all go through the mixer's "soundVolume"
// level, and the music, which does not (switching the effects off leaves
// the music playing). The device decides whether that reaches speakers
// (SDL_mixer) or a list for tests (recording). A voice is a number handed
// out by a play call; it stays valid until the sound ends or is stopped and
// is never reused.
#include "platform/AudioClip.h"

namespace gp {

enum class AudioGroup { Effects, Music };

class AudioDevice {
public:
    static constexpr int NoVoice = -1;  // returned when nothing was started
    static constexpr float SilentDecibels = -80.0f;

    AudioDevice() = default;
    virtual ~AudioDevice() = default;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Opening may fail (no sound hardware); the device then stays silent.
    virtual bool Open() = 0;
    virtual void Close() = 0;

    // Volumes are linear, 0 to 1 (clamped), before the effects level.
    int PlayOneShot(const AudioClip& clip, float volume, AudioGroup group = AudioGroup::Effects) {
        return Start(clip, volume, false, group);
    }
    int PlayLoop(const AudioClip& clip, float volume, AudioGroup group = AudioGroup::Effects) {
        return Start(clip, volume, true, group);
    }
    virtual void Stop(int voice) = 0;
    virtual void SetVoiceVolume(int voice, float volume) = 0;
    virtual bool IsPlaying(int voice) const = 0;

    // The mixer's "soundVolume" level of the effects in decibels: -80 or
    // less is silence, 0 is full level, and positive values are held at
    // full level. Music voices do not hear it.
    void SetEffectsDecibels(float db);
    float EffectsDecibels() const { return effectsDb_; }
    float EffectsGain() const { return DecibelsToGain(effectsDb_); }
    static float DecibelsToGain(float db);


protected:
    // Starts a voice; NoVoice when nothing was started (an empty clip, a
    // closed device).
    virtual int Start(const AudioClip& clip, float volume, bool loop, AudioGroup group) = 0;
    static float ClampVolume(float volume);
    virtual void EffectsGainChanged() {}

private:
    float effectsDb_ = 0.0f;
};

}  // namespace gp
