/*
 * Keeps the device that game code plays on, falling back to a silent recording one, and converts
 * and limits the volume levels that devices use.
 */
#include "platform/AudioDevice.h"

#include "platform/RecordingAudioDevice.h"

#include <algorithm>
#include <cmath>

namespace gp {
namespace {
// Bounded so that a long run with no one reading the record stays small.
RecordingAudioDevice& SilentDevice() {
    static RecordingAudioDevice device(256);
    return device;
}
AudioDevice*& CurrentDevice() {
    static AudioDevice* device = nullptr;
    return device;
}
}  // namespace

void AudioDevice::SetEffectsDecibels(float db) {
    effectsDb_ = std::isnan(db) ? SilentDecibels : db;
    EffectsGainChanged();
}

float AudioDevice::DecibelsToGain(float db) {
    // Written as a negated comparison so that NaN also gives silence.
    if (!(db > SilentDecibels)) return 0.0f;
    if (db >= 0.0f) return 1.0f;
    // Decibels of amplitude: -20 gives a gain of 0.1, and -6 about 0.5.
    return std::pow(10.0f, db / 20.0f);
}

float AudioDevice::ClampVolume(float volume) {
    // Negated for the same reason: NaN becomes 0.
    if (!(volume > 0.0f)) return 0.0f;
    return std::min(volume, 1.0f);
}

AudioDevice& AudioDevice::Current() {
    AudioDevice* device = CurrentDevice();
    return device ? *device : SilentDevice();
}

AudioDevice* AudioDevice::SetCurrent(AudioDevice* device) {
    AudioDevice* previous = CurrentDevice();
    CurrentDevice() = device;
    return previous;
}

}  // namespace gp
