#pragma once
// The audio device on SDL_mixer. SDL_mixer opens the sound card and calls
// the game's own mix (VoiceMixer) for every block it needs, through its
// music hook; the mix is mono and goes out on both sides. The card is
// asked for 44100 samples per second, 16-bit stereo, and SDL converts
// where the card differs. When the device cannot be opened it says so
// once in the log and then plays nothing. SDL_mixer has one output, so
// only one of these is open at a time.
#include "platform/AudioDevice.h"

#include <cstdint>
#include <vector>

#include "platform/VoiceMixer.h"

namespace gp {

class SdlMixerAudioDevice final : public AudioDevice {
public:
    SdlMixerAudioDevice() = default;
    ~SdlMixerAudioDevice() override;

    bool Open() override;
    void Close() override;
    void Stop(int voice) override;
    void SetVoiceVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;

    bool IsOpen() const { return open_; }
    // What a playing voice is heard at (its volume and, for effects, the
    // effects level), 0 to 1; -1 when it is not playing.
    float VoiceLevel(int voice) const { return open_ ? mixer_.Level(voice) : -1.0f; }
    int Voices() const { return mixer_.Playing(); }

protected:
    int Start(const AudioClip& clip, float volume, bool loop, AudioGroup group) override;
    void EffectsGainChanged() override;

private:
    static void Fill(void* device, uint8_t* stream, int bytes);

    bool open_ = false;
    bool initedAudio_ = false;
    bool failureLogged_ = false;
    VoiceMixer mixer_;
    std::vector<float> block_;  // the audio thread's mono mix
};

}  // namespace gp
