/*
 * Judges synthesised sounds by numbers instead of by ear. Small measuring functions reduce a clip
 * to one figure for loudness, pitch, brightness, noisiness or timing, and the tests compare those
 * figures with limits or between clips. Spectrum() feeds both Centroid() and Flatness() through
 * Fft(), while EveryClip() synthesises the whole catalogue anew for the tests that must hold for
 * any slot. The tests share no clips, so they can run in any order.
 */
#include "content/SoundSynth.h"

#include "platform/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace gp {
namespace {

constexpr float FullScale = 32767.0f;

float Peak(const AudioClip& clip) {
    int peak = 0;
    for (int16_t s : clip.Samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return static_cast<float>(peak) / FullScale;
}

// The sum is a double because two full-scale squares of 2^30 already overflow an int. The clip
// must not be empty, or this divides zero by zero.
float Rms(const AudioClip& clip) {
    double sum = 0;
    for (int16_t s : clip.Samples()) sum += double(s) * s;
    return static_cast<float>(std::sqrt(sum / double(clip.Samples().size())) / FullScale);
}

// Sign changes per sample: twice the frequency of a plain tone, over the
// sample rate.
float ZeroCrossingRate(const AudioClip& clip) {
    const auto& s = clip.Samples();
    int crossings = 0;
    // Zero counts as positive, so touching it from above is no crossing: {5, 0, -3, 2} has two
    // crossings in four samples, a rate of 0.5.
    for (size_t i = 1; i < s.size(); ++i) crossings += (s[i - 1] < 0) != (s[i] < 0);
    return static_cast<float>(crossings) / static_cast<float>(s.size());
}

// In-place radix-2 transform without scaling. The length must be a power of two, because the bit
// reversal and the doubling passes both rely on halving it evenly.
void Fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        // j counts in step with i but with its bits mirrored, carrying from the top bit downwards:
        // for n = 8, i = 1, 2, 3 gives j = 4, 2, 6. The test i < j swaps a pair once; without it
        // the second visit would undo the first.
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        auto w = std::polar(1.0, -2.0 * std::numbers::pi / double(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> wk = 1;
            for (size_t k = 0; k < len / 2; ++k, wk *= w) {
                auto u = a[i + k], v = a[i + k + len / 2] * wk;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

// The power spectrum summed over windows of the whole clip.
std::vector<double> Spectrum(const AudioClip& clip) {
    constexpr size_t N = 1024;
    std::vector<double> power(N / 2, 0.0);
    const auto& s = clip.Samples();
    // Windows overlap by half, so 2048 samples give three, at 0, 512 and 1024. A remainder that
    // fills no further window is left out, and a clip under 1024 samples leaves the bins at zero,
    // which makes the ratios below undefined.
    for (size_t start = 0; start + N <= s.size(); start += N / 2) {
        std::vector<std::complex<double>> frame(N);
        // The Hann taper brings both ends of the frame to zero; a hard cut would smear a pure tone
        // over many bins and raise its flatness.
        for (size_t i = 0; i < N; ++i)
            frame[i] = s[start + i] * (0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * double(i) / double(N - 1)));
        Fft(frame);
        for (size_t k = 0; k < N / 2; ++k) power[k] += std::norm(frame[k]);
    }
    return power;
}

// The 1024 must match N in Spectrum(), or the frequencies shift.
double BinHz(size_t k) { return double(k) * AudioClip::SampleRate / 1024.0; }

double Centroid(const AudioClip& clip) {
    auto power = Spectrum(clip);
    double weighted = 0, total = 0;
    for (size_t k = 1; k < power.size(); ++k) {
        weighted += power[k] * BinHz(k);
        total += power[k];
    }
    return weighted / total;
}

// Near 0 for a tone, much higher for noise: the geometric over the
// arithmetic mean of the power between 200 Hz and 8 kHz.
double Flatness(const AudioClip& clip) {
    auto power = Spectrum(clip);
    double logSum = 0, sum = 0;
    int bins = 0;
    for (size_t k = 1; k < power.size(); ++k) {
        if (BinHz(k) < 200 || BinHz(k) > 8000) continue;
        // The small addend keeps the logarithm finite for an empty bin. Powers of 1 and 100 give
        // 10 / 50.5, about 0.2, while equal powers give 1.
        logSum += std::log(power[k] + 1e-9);
        sum += power[k];
        ++bins;
    }
    return std::exp(logSum / bins) / (sum / bins);
}

// When the clip is loud, on average: early for a struck sound, middle for
// a held one.
double TimeCentroid(const AudioClip& clip) {
    double weighted = 0, total = 0;
    const auto& s = clip.Samples();
    for (size_t i = 0; i < s.size(); ++i) {
        weighted += double(s[i]) * s[i] * double(i);
        total += double(s[i]) * s[i];
    }
    return weighted / total / AudioClip::SampleRate;
}

struct SlotClip {
    std::string slot;
    int variant;
    AudioClip clip;
};

std::vector<SlotClip> EveryClip() {
    std::vector<SlotClip> all;
    for (auto& slot : synth::SlotNames())
        for (int v = 0; v < synth::VariantCount(slot); ++v) all.push_back({slot, v, synth::Make(slot, v)});
    return all;
}

TEST(SoundSynth, TheSlotsAreTheSoundTable) {
    const std::vector<std::pair<std::string, int>> table = {
        {"click", 1}, {"powerup_click", 3}, {"powerup_fill", 1}, {"combo", 6}, {"swish", 3},
        {"bug", 1}, {"bugDissapier", 1}, {"pops", 1}, {"boiling", 1}, {"hit", 1},
        {"kreakWheel", 1}, {"spark", 1}, {"winSound", 1}, {"gameOver", 1}, {"scoringStar", 1},
        {"scoring", 1}, {"alert", 1}, {"aplauds", 1}, {"OutOfMoves", 1}, {"Boom", 1},
        {"black_hole", 1}, {"coins", 1}, {"lightning", 1}, {"baby", 3}, {"character", 3},
        {"bubble_cannon", 1}, {"leaf", 1}, {"wave", 1}};
    std::vector<std::string> names;
    for (auto& [slot, variants] : table) {
        names.push_back(slot);
        EXPECT_EQ(synth::VariantCount(slot), variants) << slot;
    }
    // Order counts here, as vectors compare element by element; the capital P below shows that
    // lookup heeds case.
    EXPECT_EQ(synth::SlotNames(), names);
    EXPECT_EQ(synth::VariantCount("Pops"), 0);
}

TEST(SoundSynth, ClipsAreNamedAfterSlotAndVariant) {
    EXPECT_EQ(synth::Make("pops").Name(), "pops");
    auto combos = synth::MakeAll("combo");
    ASSERT_EQ(combos.size(), 6u);
    EXPECT_EQ(combos[0].Name(), "combo/0");
    EXPECT_EQ(combos[5].Name(), "combo/5");
}

TEST(SoundSynth, EveryClipIsShortAudibleUnclippedAndFaded) {
    for (auto& [slot, variant, clip] : EveryClip()) {
        SCOPED_TRACE(clip.Name());
        const auto& s = clip.Samples();
        ASSERT_FALSE(clip.Empty());
        EXPECT_GE(clip.Seconds(), 0.04f);
        EXPECT_LE(clip.Seconds(), 1.6f);
        float peak = Peak(clip);
        EXPECT_NEAR(peak, 0.7f, 0.03f);
        EXPECT_GT(Rms(clip), 0.03f);
        // Both ends start from silence and ramp, so no clip clicks.
        EXPECT_LE(std::abs(s.front()), 0.01f * peak * FullScale);
        EXPECT_LE(std::abs(s.back()), 0.01f * peak * FullScale);
        // With a peak of 0.7 these samples must stay below about 6900, so a jump to full level
        // within eight samples of either end fails.
        for (size_t i = 0; i < 8; ++i) {
            EXPECT_LT(std::abs(s[i]), 0.3f * peak * FullScale) << "start " << i;
            EXPECT_LT(std::abs(s[s.size() - 1 - i]), 0.3f * peak * FullScale) << "end " << i;
        }
    }
}

TEST(SoundSynth, APopIsNotAClickIsNotASwish) {
    AudioClip pop = synth::Make("pops"), click = synth::Make("click");
    // A pop's body sits low; a click is a bright, tonal tick.
    EXPECT_LT(2.0 * Centroid(pop), Centroid(click));
    EXPECT_LT(ZeroCrossingRate(pop) * 3.0f, ZeroCrossingRate(click));
    for (auto& swish : synth::MakeAll("swish")) {
        SCOPED_TRACE(swish.Name());
        // A swish is noise, a click a tone; and a swish lasts.
        EXPECT_GT(Flatness(swish), 5.0 * Flatness(click));
        EXPECT_GT(swish.Seconds(), 3.0f * click.Seconds());
        EXPECT_LT(2.0 * Centroid(pop), Centroid(swish));
    }
}

TEST(SoundSynth, NoTwoSlotsSoundAlike) {
    // Length, loudness over time, zero crossings and spectral centroid:
    // clips of two different slots differ by at least 15 % in one of them.
    struct Measure {
        std::string name, slot;
        double seconds, loudAt, zcr, centroid;
    };
    std::vector<Measure> measures;
    for (auto& [slot, variant, clip] : EveryClip())
        measures.push_back(
            {clip.Name(), slot, clip.Seconds(), TimeCentroid(clip), ZeroCrossingRate(clip), Centroid(clip)});
    // The difference is taken relative to the larger value: 1.0 and 0.84 are apart, 1.0 and 0.86
    // are not.
    auto apart = [](double a, double b) { return std::abs(a - b) > 0.15 * std::max(a, b); };
    for (size_t i = 0; i < measures.size(); ++i)
        for (size_t j = i + 1; j < measures.size(); ++j) {
            auto& a = measures[i];
            auto& b = measures[j];
            if (a.slot == b.slot) continue;
            EXPECT_TRUE(apart(a.seconds, b.seconds) || apart(a.loudAt, b.loudAt) || apart(a.zcr, b.zcr) ||
                        apart(a.centroid, b.centroid))
                << a.name << " and " << b.name;
        }
}

TEST(SoundSynth, ComboRisesInPitchWithItsIndex) {
    auto combos = synth::MakeAll("combo");
    // Crossing rate stands in for pitch. Five steps of more than 5 % put the last combo at least
    // 27 % above the first.
    for (size_t i = 1; i < combos.size(); ++i)
        EXPECT_GT(ZeroCrossingRate(combos[i]), ZeroCrossingRate(combos[i - 1]) * 1.05f) << i;
}

TEST(SoundSynth, VariantsOfAListDiffer) {
    for (const char* slot : {"powerup_click", "swish", "baby", "character"}) {
        auto clips = synth::MakeAll(slot);
        for (size_t i = 1; i < clips.size(); ++i) EXPECT_NE(clips[i].Samples(), clips[0].Samples()) << clips[i].Name();
    }
}

TEST(SoundSynth, SynthesisIsDeterministic) {
    // The second synthesis runs after the whole catalogue was made, so random state carried from
    // clip to clip would show up as a difference.
    for (auto& [slot, variant, clip] : EveryClip())
        EXPECT_EQ(synth::Make(slot, variant).Samples(), clip.Samples()) << clip.Name();
}

TEST(SoundSynth, UnknownSlotOrVariantGivesAnEmptyClipAndSaysSo) {
    LogCapture log;
    EXPECT_TRUE(synth::Make("pop").Empty());
    // Combo variants run from 0 to 5, so 6 is the first one past the end.
    EXPECT_TRUE(synth::Make("combo", 6).Empty());
    EXPECT_TRUE(synth::Make("click", -1).Empty());
    EXPECT_TRUE(synth::MakeAll("pop").empty());
    EXPECT_TRUE(log.Contains("\"pop\""));
    EXPECT_TRUE(log.Contains("variant 6"));
    EXPECT_EQ(log.Errors().size(), 3u);
}

}  // namespace
}  // namespace gp
