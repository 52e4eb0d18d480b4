#pragma once
// Keeps a mix of sounds inside full scale without the crackle of clipping.
// Sounds that overlap add up; where their sum would pass the ceiling the
// limiter turns the whole mix down just enough, starting a little ahead
// of the peak (it hears kLookAhead samples before it lets them out) and
// coming back up over a fraction of a second. A mix that stays under the
// ceiling passes unchanged, only that many samples later.
#include <array>
#include <cstddef>
#include <cstdint>

namespace gp {

class PeakLimiter final {
public:
    static constexpr float kCeiling = 0.89f;   // the loudest output, of full scale (-1 dBFS)
    static constexpr int kLookAhead = 64;      // samples (1.5 ms at 44100 per second)
    static constexpr float kReleaseSeconds = 0.08f;

    explicit PeakLimiter(int sampleRate = 44100);

    // Limits `n` samples in place (full scale is 1); each comes out
    // kLookAhead samples later than it went in.
    void Process(float* samples, size_t n);

    struct Counters {
        uint64_t samples = 0;   // samples processed
        uint64_t limited = 0;   // of them, turned down
        uint64_t clipped = 0;   // of them, still past full scale when they came out (cut)
        float loudest = 0;      // the loudest sample that came in, of full scale
    };
    const Counters& counters() const { return counters_; }

private:
    float release_;                        // share of the way back up per sample
    std::array<float, kLookAhead> delay_{};  // the samples waiting to come out
    std::array<float, kLookAhead> held_{};   // the last kLookAhead held gains, for smoothing
    double heldSum_ = kLookAhead;          // their sum
    size_t at_ = 0;                        // ring position of both
    // The gains the samples in the look-ahead need, lowest first: a queue
    // in which each entry needs less than the ones after it (sample number,
    // gain), so its front is the least over the window.
    struct Need {
        uint64_t sample;
        float gain;
    };
    std::array<Need, kLookAhead + 1> needs_{};
    size_t needsFront_ = 0, needsCount_ = 0;
    float hold_ = 1;                       // the held gain, at most the window's least
    uint64_t sample_ = 0;                  // samples seen
    Counters counters_;
};

}  // namespace gp
