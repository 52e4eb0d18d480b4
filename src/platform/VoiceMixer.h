#pragma once
// The game's own mix of its playing sounds, in floating point, so that
// sounds that overlap never clip on the way (SDL_mixer holds every
// addition to 16 bits): each voice reads its clip (from memory, or from
// the file a long piece of music stays in) at its volume, the effects also
// at the effects level, and the sum goes through a PeakLimiter. Volume
// changes and stops glide over one block rather than click. All clips are
// mono at AudioClip::SampleRate, and so is the mix.
//
// The game's thread starts, stops and sets voices; the audio thread calls
// Render. A voice whose clip no longer exists ends.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/AudioDevice.h"
#include "platform/PeakLimiter.h"

namespace gp {

class VoiceMixer final {
public:
    // The whole mix is made this much quieter before the limiter: room for
    // a pop, a fall and a fanfare over the music without turning it down
    // most of the time (about -3 dB).
    static constexpr float kHeadroom = 0.7f;

    // Returns the new voice, or AudioDevice::NoVoice for an empty clip.
    int Start(const AudioClip& clip, float volume, bool loop, AudioGroup group);
    void Stop(int voice);
    void StopAll();
    void SetVolume(int voice, float volume);  // 0..1
    void SetEffectsGain(float gain);          // 0..1, the effects' level
    bool IsPlaying(int voice) const;
    // What a playing voice is heard at: its volume times its group's level;
    // -1 when it is not playing.
    float Level(int voice) const;
    int Playing() const;  // voices playing

    // The next `frames` samples of the mix into `out`, full scale 1.
    void Render(float* out, size_t frames);
    PeakLimiter::Counters counters() const;
    // Samples whose plain sum of voices (before the headroom) passed full
    // scale: what a mixer that only adds would have clipped.
    uint64_t SumsPastFullScale() const;

private:
    struct Voice {
        int id = AudioDevice::NoVoice;
        std::weak_ptr<const AudioClip::Source> source;
        size_t at = 0;        // the next sample
        float volume = 1;
        float heard = 0;      // the gain of the last block's end
        AudioGroup group = AudioGroup::Effects;
        bool loop = false;
        bool stopping = false;  // fading out in the next block, then gone
    };
    float Target(const Voice& v) const;
    const Voice* Find(int voice) const;

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    std::vector<int16_t> read_;  // the audio thread's scratch
    float effectsGain_ = 1;
    int nextVoice_ = 1;
    uint64_t pastFullScale_ = 0;
    PeakLimiter limiter_;
};

}  // namespace gp
