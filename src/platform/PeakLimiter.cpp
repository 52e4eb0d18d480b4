#include "platform/PeakLimiter.h"

#include <algorithm>
#include <cmath>

namespace gp {

PeakLimiter::PeakLimiter(int sampleRate)
    : release_(1.0f - std::exp(-1.0f / (kReleaseSeconds * float(std::max(1, sampleRate))))) {
    held_.fill(1.0f);
}

void PeakLimiter::Process(float* samples, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        const float x = samples[i];
        const float size = std::fabs(x);
        counters_.loudest = std::max(counters_.loudest, size);
        // The least gain any sample of the look-ahead needs; the held gain
        // comes back up from it slowly, never above it.
        const float needed = size > kCeiling ? kCeiling / size : 1.0f;
        const size_t capacity = needs_.size();
        while (needsCount_ > 0 && needs_[needsFront_].sample + kLookAhead < sample_) {
            needsFront_ = (needsFront_ + 1) % capacity;
            --needsCount_;
        }
        while (needsCount_ > 0 && needs_[(needsFront_ + needsCount_ - 1) % capacity].gain >= needed) --needsCount_;
        needs_[(needsFront_ + needsCount_) % capacity] = {sample_, needed};
        ++needsCount_;
        ++sample_;
        hold_ = std::min(needs_[needsFront_].gain, hold_ + (1.0f - hold_) * release_);
        // The mean of the last kLookAhead held gains: no step in the gain,
        // and never above what any sample still waiting needs.
        heldSum_ += double(hold_) - double(held_[at_]);
        held_[at_] = hold_;
        const float gain = std::min(1.0f, float(heldSum_ / kLookAhead));
        const float out = delay_[at_] * gain;
        delay_[at_] = x;
        at_ = (at_ + 1) % kLookAhead;
        if (gain < 0.999f) ++counters_.limited;
        if (std::fabs(out) > 1.0f) ++counters_.clipped;
        samples[i] = std::clamp(out, -1.0f, 1.0f);
    }
    counters_.samples += n;
}

}  // namespace gp
