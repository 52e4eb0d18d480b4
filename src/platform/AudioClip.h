#pragma once
// One sound: mono 16-bit PCM at 44100 samples per second, with a name for
// logs and for the recording device. Its samples are held in memory (the
// short effects) or stay in a file and are read as the sound plays (a long
// piece of music, so that minutes of it cost no memory). Copies share the
// samples, so a clip is cheap to pass around; a device playing it on its
// own thread holds its Source for as long as the clip exists.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ReadOnlyFile.h"

namespace gp {

class AudioClip final {
public:
    static constexpr int SampleRate = 44100;  // samples per second

    // Where the samples are; safe to read from any thread.
    class Source {
    public:
        size_t Count() const { return count_; }
        // Copies up to `n` samples from sample `at` into `out`; returns how
        // many were copied (fewer past the end, or when the file fails).
        size_t Read(size_t at, int16_t* out, size_t n) const;

    private:
        friend class AudioClip;
        std::vector<int16_t> samples_;
        std::shared_ptr<const ReadOnlyFile> file_;
        uint64_t offset_ = 0;  // bytes into the file
        size_t count_ = 0;
    };

    AudioClip() = default;
    AudioClip(std::string name, std::vector<int16_t> samples);
    // `count` samples (little-endian) from byte `offset` of `file`.
    AudioClip(std::string name, std::shared_ptr<const ReadOnlyFile> file, uint64_t offset, size_t count);

    const std::string& Name() const { return name_; }
    // The samples held in memory; empty for a clip read from a file.
    const std::vector<int16_t>& Samples() const;
    bool InFile() const { return source_ && source_->file_; }
    size_t SampleCount() const { return source_ ? source_->count_ : 0; }
    bool Empty() const { return SampleCount() == 0; }
    float Seconds() const;  // length in seconds
    size_t Read(size_t at, int16_t* out, size_t n) const { return source_ ? source_->Read(at, out, n) : 0; }

    // What a device keeps while it plays the clip: gone once every copy of
    // the clip is, so a sound ends with its clip.
    std::weak_ptr<const Source> Share() const { return source_; }

private:
    std::string name_;
    std::shared_ptr<Source> source_;
};

}  // namespace gp
