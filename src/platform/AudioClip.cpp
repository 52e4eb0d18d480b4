/*
 * Gives samples in memory and samples in a file the same Read, by keeping both behind one shared
 * Source whose count bounds every read.
 */
#include "platform/AudioClip.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace gp {

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples)
    : name_(std::move(name)), source_(std::make_shared<Source>()) {
    source_->count_ = samples.size();
    source_->samples_ = std::move(samples);
}

AudioClip::AudioClip(std::string name, std::shared_ptr<const ReadOnlyFile> file, uint64_t offset, size_t count)
    : name_(std::move(name)), source_(std::make_shared<Source>()) {
    source_->file_ = std::move(file);
    source_->offset_ = offset;
    // Without a file the count is zero, so the clip is empty and Read returns early.
    source_->count_ = source_->file_ ? count : 0;
}

const std::vector<int16_t>& AudioClip::Samples() const {
    static const std::vector<int16_t> none;
    return source_ ? source_->samples_ : none;
}

float AudioClip::Seconds() const { return static_cast<float>(SampleCount()) / static_cast<float>(SampleRate); }

size_t AudioClip::Source::Read(size_t at, int16_t* out, size_t n) const {
    // Also keeps the subtraction below from wrapping: with 100 samples, asking for 20 at 90 gives
    // 10.
    if (at >= count_) return 0;
    n = std::min(n, count_ - at);
    if (!file_) {
        std::memcpy(out, samples_.data() + at, n * sizeof(int16_t));
        return n;
    }
    const size_t bytes = file_->ReadAt(offset_ + uint64_t(at) * 2, out, n * 2);
    // A short read may end inside a sample; 7 bytes count as 3 samples.
    n = bytes / 2;
    // The file holds little-endian samples, as the game writes them.
    if constexpr (std::endian::native == std::endian::big)
        for (size_t i = 0; i < n; ++i) out[i] = int16_t(uint16_t(out[i]) >> 8 | uint16_t(out[i]) << 8);
    return n;
}

}  // namespace gp
