/*
 * Plays clips on the context's audio device and remembers only a loop's voice, so stopping,
 * polling and volume updates reach loops while one-shots run on by themselves. The mixer half ties
 * one named parameter to the device's effects level.
 */
#include "platform/AudioSource.h"

#include "platform/AudioDevice.h"
#include "platform/Context.h"
#include "platform/Log.h"

namespace gp {

void AudioSource::PlayOneShot(const AudioClip& c, float volumeScale) {
    if (mute || c.Empty() || !isActiveAndEnabled()) return;
    context().audio().PlayOneShot(c, volume * volumeScale, group);
}

void AudioSource::Play() {
    // Comes before the checks, so a running loop ends even when nothing new starts.
    Stop();
    if (clip.Empty() || !isActiveAndEnabled()) return;
    if (loop) {
        // A muted loop still starts, at volume 0, so Update() can make it heard once mute is
        // cleared.
        loopVoice_ = context().audio().PlayLoop(clip, mute ? 0 : volume, group);
        appliedVolume_ = mute ? 0 : volume;
    } else if (!mute) {
        context().audio().PlayOneShot(clip, volume, group);
    }
}

void AudioSource::Stop() {
    if (loopVoice_ != AudioDevice::NoVoice) context().audio().Stop(loopVoice_);
    loopVoice_ = AudioDevice::NoVoice;
}

bool AudioSource::isPlaying() const {
    return loopVoice_ != AudioDevice::NoVoice && context().audio().IsPlaying(loopVoice_);
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
    if (loopVoice_ == AudioDevice::NoVoice) return;
    float want = mute ? 0 : volume;
    if (want != appliedVolume_) {
        context().audio().SetVoiceVolume(loopVoice_, want);
        appliedVolume_ = want;
    }
}

namespace {
std::string& MasterVolumeName() {
    static std::string name;
    return name;
}
}  // namespace

void AudioMixer::ExposeMasterVolumeAs(std::string name) { MasterVolumeName() = std::move(name); }

bool AudioMixer::SetFloat(AudioDevice& device, const std::string& name, float decibels) {
    // Until a name is exposed the stored one is empty, so an empty name would otherwise match.
    if (name.empty() || name != MasterVolumeName()) {
        Log::Error("no mixer parameter named \"" + name + "\"");
        return false;
    }
    device.SetEffectsDecibels(decibels);
    return true;
}

bool AudioMixer::GetFloat(const AudioDevice& device, const std::string& name, float& decibels) {
    if (name.empty() || name != MasterVolumeName()) return false;
    decibels = device.EffectsDecibels();
    return true;
}

}  // namespace gp
