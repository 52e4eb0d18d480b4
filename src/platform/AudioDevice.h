#pragma once
// Where sounds go. The game plays clips on voices and sets one master
// level; the device decides whether that reaches speakers (SDL_mixer) or a
// list for tests (recording). A voice is a number handed out by a play call;
// it stays valid until the sound ends or is stopped and is never reused.
#include "platform/AudioClip.h"

namespace gp {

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

    // Volumes are linear, 0 to 1 (clamped), before the master gain.
    virtual int PlayOneShot(const AudioClip& clip, float volume) = 0;
    virtual int PlayLoop(const AudioClip& clip, float volume) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetVoiceVolume(int voice, float volume) = 0;
    virtual bool IsPlaying(int voice) const = 0;

    // The mixer's master level in decibels: -80 or less is silence,
    // 0 is full level, and positive values are held at full level.
    void SetMasterDecibels(float db);
    float MasterDecibels() const { return masterDb_; }
    float MasterGain() const { return DecibelsToGain(masterDb_); }
    static float DecibelsToGain(float db);

    // The device game code plays on. Until one is set it is a silent
    // recording device, so nothing needs a null check. Not owned; pass
    // nullptr to return to the silent one. Returns the previous device.
    static AudioDevice& Current();
    static AudioDevice* SetCurrent(AudioDevice* device);

protected:
    static float ClampVolume(float volume);
    virtual void MasterGainChanged() {}

private:
    float masterDb_ = 0.0f;
};

}  // namespace gp
