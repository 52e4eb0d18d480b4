#pragma once
// One sound: mono 16-bit PCM at 44100 samples per second, with a name for
// logs and for the recording device. Copies share their samples and the
// device's prepared form of them, so a clip is cheap to pass around.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gp {

// What an audio device keeps with a clip once it has prepared it for
// playing (converted samples, a mixer chunk). Owned by the clip.
class AudioClipHandle {
public:
    virtual ~AudioClipHandle() = default;
};

class AudioClip final {
public:
    static constexpr int SampleRate = 44100;  // samples per second

    AudioClip() = default;
    AudioClip(std::string name, std::vector<int16_t> samples);

    const std::string& Name() const { return name_; }
    const std::vector<int16_t>& Samples() const;
    bool Empty() const { return Samples().empty(); }
    float Seconds() const;  // length in seconds

    // The device-prepared form, valid only for the device opening `owner`;
    // nullptr when this clip has not been prepared for it yet.
    AudioClipHandle* Handle(uint64_t owner) const;
    void SetHandle(uint64_t owner, std::shared_ptr<AudioClipHandle> handle) const;

private:
    struct Shared {
        std::vector<int16_t> samples;
        uint64_t handleOwner = 0;
        std::shared_ptr<AudioClipHandle> handle;
    };
    std::string name_;
    std::shared_ptr<Shared> shared_;
};

}  // namespace gp
