#pragma once
// The audio device on SDL_mixer. Each voice is one mixer channel; channels
// are added when all are busy. Clips are converted to the device's format
// the first time they play and kept with the clip. When the device cannot
// be opened it says so once in the log and then plays nothing. SDL_mixer
// has one output, so only one of these is open at a time.
#include "platform/AudioDevice.h"

#include <cstdint>
#include <vector>

struct Mix_Chunk;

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
    int Channels() const { return static_cast<int>(channels_.size()); }
    // The mixer's volume (0 to 128) on the channel of a playing voice, or -1:
    // what the voice volume and, for effects, the effects level come to.
    int ChannelVolume(int voice) const;

protected:
    int Start(const AudioClip& clip, float volume, bool loop, AudioGroup group) override;
    void EffectsGainChanged() override;

private:
    struct Channel {
        int voice = NoVoice;
        float volume = 0;  // voice volume, before the effects level
        AudioGroup group = AudioGroup::Effects;
    };
    int ChannelOf(int voice) const;
    int FreeChannel();
    void ApplyVolume(int channel);
    Mix_Chunk* Prepare(const AudioClip& clip);

    bool open_ = false;
    bool initedAudio_ = false;
    bool failureLogged_ = false;
    uint64_t generation_ = 0;  // which opening prepared chunks belong to
    int nextVoice_ = 1;
    std::vector<Channel> channels_;
};

}  // namespace gp
