#pragma once
// The headless audio device: plays nothing and writes down every play and
// stop, in call order, for tests and headless runs. It keeps its own clock,
// moved only by Advance, so a one-shot counts as playing for its length.
#include "platform/AudioDevice.h"

#include <cstddef>
#include <string>
#include <vector>

namespace gp {

struct PlayedSound {
    std::string clip;    // the clip's name
    float volume = 0;    // voice volume asked for, 0 to 1
    bool loop = false;
    AudioGroup group = AudioGroup::Effects;
    int voice = AudioDevice::NoVoice;
    float time = 0;      // the device clock when it started, seconds
};

class RecordingAudioDevice final : public AudioDevice {
public:
    // keepLast > 0 bounds the record for long runs that never read it: at
    // least the latest keepLast plays and stops are kept. 0 keeps everything.
    explicit RecordingAudioDevice(std::size_t keepLast = 0);

    bool Open() override;
    void Close() override;
    void Stop(int voice) override;
    void SetVoiceVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;

    const std::vector<PlayedSound>& Played() const { return played_; }
    const std::vector<int>& Stopped() const { return stopped_; }  // voices, in order
    // The current volume of a playing voice; 0 if it is not playing.
    float VoiceVolume(int voice) const;
    bool IsOpen() const { return open_; }
    void Clear();

    // Moves the clock; one-shots whose length has passed end.
    void Advance(float seconds);
    float Now() const { return now_; }

protected:
    int Start(const AudioClip& clip, float volume, bool loop, AudioGroup group) override;

private:
    struct Voice {
        int id = NoVoice;
        float volume = 0;
        bool loop = false;
        float ends = 0;  // clock time a one-shot ends at
    };
    const Voice* Find(int voice) const;
    void Forget(int voice);
    template <class T>
    void Bound(std::vector<T>& list);

    std::size_t keepLast_;
    std::vector<PlayedSound> played_;
    std::vector<int> stopped_;
    std::vector<Voice> voices_;
    int nextVoice_ = 1;
    float now_ = 0;
    bool open_ = false;
};

}  // namespace gp
