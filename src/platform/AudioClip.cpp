#include "platform/AudioClip.h"

namespace gp {

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples)
    : name_(std::move(name)), shared_(std::make_shared<Shared>()) {
    shared_->samples = std::move(samples);
}

const std::vector<int16_t>& AudioClip::Samples() const {
    static const std::vector<int16_t> none;
    return shared_ ? shared_->samples : none;
}

float AudioClip::Seconds() const {
    return static_cast<float>(Samples().size()) / static_cast<float>(SampleRate);
}

AudioClipHandle* AudioClip::Handle(uint64_t owner) const {
    if (!shared_ || shared_->handleOwner != owner) return nullptr;
    return shared_->handle.get();
}

void AudioClip::SetHandle(uint64_t owner, std::shared_ptr<AudioClipHandle> handle) const {
    if (!shared_) return;
    shared_->handleOwner = owner;
    shared_->handle = std::move(handle);
}

}  // namespace gp
