/*
 * Holds the effects level in decibels and turns it into a linear gain between 0 and 1.
 */
#include "platform/AudioDevice.h"

#include <algorithm>
#include <cmath>

namespace gp {

void AudioDevice::SetEffectsDecibels(float db) {
    effectsDb_ = std::isnan(db) ? SilentDecibels : db;
    EffectsGainChanged();
}

float AudioDevice::DecibelsToGain(float db) {
    // Negated so that NaN also gives silence; -20 dB passes and yields 0.1.
    if (!(db > SilentDecibels)) return 0.0f;
    if (db >= 0.0f) return 1.0f;
    return std::pow(10.0f, db / 20.0f);
}

float AudioDevice::ClampVolume(float volume) {
    if (!(volume > 0.0f)) return 0.0f;
    return std::min(volume, 1.0f);
}

}  // namespace gp
