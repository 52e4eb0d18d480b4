// The game's own mix: what goes in comes out at its level, overlapping
// sounds are held under full scale without clipping, loops go round
// without a gap, and music read from a file sounds as it does in memory.
#include "platform/VoiceMixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/PeakLimiter.h"
#include "support/RunBinary.h"

namespace gp {
namespace {

constexpr size_t kBlock = 1024;
constexpr int kDelay = PeakLimiter::kLookAhead;

// `level` is a share of full scale: 0.6 peaks near 19660. It must not go above 1, or the rounded
// value would no longer fit in 16 bits.
std::vector<int16_t> Sine(size_t n, float level, float hz = 440.0f) {
    std::vector<int16_t> s(n);
    for (size_t i = 0; i < n; ++i)
        s[i] = int16_t(std::lround(level * 32767.0 * std::sin(2 * 3.14159265358979 * hz * double(i) / AudioClip::SampleRate)));
    return s;
}

// `frames` samples of the mix, rendered a block at a time as the device does.
std::vector<float> Render(VoiceMixer& mixer, size_t frames) {
    std::vector<float> out(frames);
    // The last block is cut to what is left: 9000 frames are eight blocks of 1024 and one of 808.
    for (size_t at = 0; at < frames; at += kBlock) mixer.Render(out.data() + at, std::min(kBlock, frames - at));
    return out;
}

// Looks at samples from `from` up to but not including `to`, which is cut to the length. An empty
// range gives 0.
float Peak(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
    float peak = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::fabs(s[i]));
    return peak;
}

// Everything comes out kHeadroom quieter than it went in, and kLookAhead
// samples later.
TEST(VoiceMixer, ASoundUnderTheCeilingComesOutAtItsLevel) {
    struct Case {
        const char* what;
        float volume, effectsGain;
        AudioGroup group;
        float heard;
    };
    const Case cases[] = {
        {"full volume", 1.0f, 1.0f, AudioGroup::Effects, 1.0f},
        {"half volume", 0.5f, 1.0f, AudioGroup::Effects, 0.5f},
        {"effects turned down", 1.0f, 0.25f, AudioGroup::Effects, 0.25f},
        {"effects off", 1.0f, 0.0f, AudioGroup::Effects, 0.0f},
        {"music does not hear the effects level", 0.5f, 0.0f, AudioGroup::Music, 0.5f},
    };
    const std::vector<int16_t> samples = Sine(8000, 0.6f);
    for (const Case& c : cases) {
        VoiceMixer mixer;
        mixer.SetEffectsGain(c.effectsGain);
        // The clip has to live through the render, as a voice ends when nobody holds its clip.
        AudioClip clip("tone", samples);
        mixer.Start(clip, c.volume, false, c.group);
        const std::vector<float> out = Render(mixer, 9000);
        for (size_t i = 0; i < samples.size(); i += 97)
            ASSERT_NEAR(out[i + kDelay], samples[i] / 32768.0f * VoiceMixer::kHeadroom * c.heard, 1e-4f) << c.what << " at " << i;
    }
}

TEST(VoiceMixer, OverlappingSoundsAreHeldUnderFullScaleWithoutClipping) {
    VoiceMixer mixer;
    std::vector<AudioClip> loud;
    // All clips are made before the first is started, because a growing vector may move its
    // elements.
    for (int i = 0; i < 8; ++i) loud.emplace_back("boom", Sine(22050, 0.9f, 110.0f * float(i + 1)));
    for (const AudioClip& clip : loud) mixer.Start(clip, 1.0f, false, AudioGroup::Effects);
    const std::vector<float> together = Render(mixer, 22050 + kDelay);
    EXPECT_LE(Peak(together), PeakLimiter::kCeiling + 1e-4f) << "eight loud sounds at once stay under the ceiling";
    EXPECT_GT(Peak(together), 0.8f) << "and are not made timid";
    EXPECT_GT(mixer.counters().loudest, 2.0f) << "their sum went far past full scale";
    EXPECT_GT(mixer.counters().limited, 0u);
    EXPECT_EQ(mixer.counters().clipped, 0u);
    EXPECT_GT(mixer.SumsPastFullScale(), 1000u) << "a mixer that only adds would have clipped them";

    // The gain is smooth: no step from one sample to the next larger than
    // the loudest sound's own steepest step.
    float steepest = 0;
    for (size_t i = 1; i < together.size(); ++i) steepest = std::max(steepest, std::fabs(together[i] - together[i - 1]));
    EXPECT_LT(steepest, 0.25f);

    // Once they are over, a quiet sound is heard at its own level again.
    AudioClip quiet("pops", Sine(44100, 0.3f));
    mixer.Start(quiet, 1.0f, false, AudioGroup::Effects);
    const std::vector<float> after = Render(mixer, 44100);
    // The first half is skipped so that the gain lowered for the loud sounds has time to come
    // back.
    EXPECT_NEAR(Peak(after, 22050, 44100), 0.3f * VoiceMixer::kHeadroom, 0.01f);
}

TEST(VoiceMixer, ALoopGoesRoundWithoutAGapAndAOneShotEnds) {
    VoiceMixer mixer;
    const std::vector<int16_t> samples = Sine(3000, 0.5f, 300.0f);  // shorter than a block
    AudioClip clip("loop", samples);
    int loop = mixer.Start(clip, 1.0f, true, AudioGroup::Music);
    // The clip is a temporary that dies at the end of this statement, so the voice has lost it
    // before anything is rendered.
    int shot = mixer.Start(AudioClip("shot", Sine(5000, 0.2f)), 1.0f, false, AudioGroup::Effects);
    EXPECT_FALSE(mixer.IsPlaying(shot)) << "a clip nobody holds any more has ended";
    mixer.Stop(shot);

    // Ten blocks are 10240 frames, so the 3000-sample loop passes its seam at 3000, 6000 and 9000.
    // There the modulo expects sample 0 to follow sample 2999 directly. Sound from the ended shot
    // would also break the match.
    const std::vector<float> out = Render(mixer, 10 * kBlock);
    for (size_t i = 0; i + kDelay < out.size(); i += 13)
        ASSERT_NEAR(out[i + kDelay], samples[i % samples.size()] / 32768.0f * VoiceMixer::kHeadroom, 1e-4f) << i;
    EXPECT_TRUE(mixer.IsPlaying(loop));

    // Of the 1500 samples the first block takes 1024 and the second the other 476, so the voice
    // ends within the second.
    AudioClip once("once", Sine(1500, 0.5f));
    int oneShot = mixer.Start(once, 1.0f, false, AudioGroup::Effects);
    Render(mixer, kBlock);
    EXPECT_TRUE(mixer.IsPlaying(oneShot)) << "still playing its end";
    Render(mixer, kBlock);
    EXPECT_FALSE(mixer.IsPlaying(oneShot));
    EXPECT_EQ(mixer.Playing(), 1);
}

TEST(VoiceMixer, AStopFadesOutOverOneBlock) {
    VoiceMixer mixer;
    // With a constant level a change in the output can come only from the fade; the samples of a
    // tone would rise and fall by themselves.
    AudioClip hum("hum", std::vector<int16_t>(44100, 16000));
    int voice = mixer.Start(hum, 1.0f, true, AudioGroup::Music);
    Render(mixer, 4 * kBlock);
    mixer.Stop(voice);
    EXPECT_FALSE(mixer.IsPlaying(voice)) << "stopped at once for the game";
    const std::vector<float> out = Render(mixer, 3 * kBlock);
    // The first kDelay samples were mixed before the stop and come out late, so the fade runs from
    // kDelay to kDelay + kBlock.
    for (size_t i = kDelay + 1; i < kBlock + kDelay; ++i) ASSERT_LE(out[i], out[i - 1] + 1e-6f) << "a fade, not a cut";
    EXPECT_LT(out[kBlock + kDelay - 1], 0.001f);
    EXPECT_EQ(Peak(out, kBlock + kDelay), 0.0f) << "then silence";
    EXPECT_EQ(mixer.Playing(), 0);
}

TEST(VoiceMixer, MusicReadFromAFilePlaysAsItDoesFromMemory) {
    test::TempDir dir;
    const std::vector<int16_t> samples = Sine(30000, 0.4f, 523.0f);
    const std::string path = dir / "piece.raw";
    const uint64_t offset = 32;  // a header before the samples, as in the cache
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::vector<char> header(offset, 'h');
        std::fwrite(header.data(), 1, header.size(), f);
        std::fwrite(samples.data(), 2, samples.size(), f);
        std::fclose(f);
    }
    std::string error;
    auto file = ReadOnlyFile::Open(path, error);
    ASSERT_NE(file, nullptr) << error;
    // The offset is in bytes and the length in samples: 30000 samples of two bytes fill bytes 32
    // to 60031.
    AudioClip inFile("music/piece", file, offset, samples.size());
    AudioClip inMemory("music/piece", samples);
    EXPECT_TRUE(inFile.InFile());
    EXPECT_TRUE(inFile.Samples().empty()) << "nothing of it held in memory";
    EXPECT_EQ(inFile.SampleCount(), samples.size());

    VoiceMixer a, b;
    a.Start(inFile, 0.8f, true, AudioGroup::Music);
    b.Start(inMemory, 0.8f, true, AudioGroup::Music);
    // The match is exact, with no tolerance, so both ways must feed the mix the same samples. The
    // seams fall at 30000 and 60000.
    EXPECT_EQ(Render(a, 70000), Render(b, 70000)) << "the same, over the seam twice";

    // A file that comes up short ends the sound rather than stalling it.
    AudioClip cut("music/cut", file, offset, samples.size() + 5000);
    VoiceMixer c;
    // The clip claims 35000 samples and the file holds 30000. The voice loops, so it would not end
    // by itself; running dry within the 40000 frames is what ends it.
    int voice = c.Start(cut, 1.0f, true, AudioGroup::Music);
    Render(c, 40000);
    EXPECT_FALSE(c.IsPlaying(voice));
}

TEST(PeakLimiter, PassesAQuietMixUnchangedOnlyLater) {
    PeakLimiter limiter;
    std::vector<float> in(5000), out;
    for (size_t i = 0; i < in.size(); ++i) in[i] = 0.85f * float(std::sin(double(i) * 0.05));
    out = in;
    limiter.Process(out.data(), out.size());
    // The first kDelay outputs come before any input has passed through. The match is exact, so
    // the gain must stay at 1 throughout for a peak of 0.85.
    for (size_t i = kDelay; i < out.size(); ++i) ASSERT_EQ(out[i], in[i - kDelay]) << i;
    EXPECT_EQ(limiter.counters().limited, 0u);
    EXPECT_EQ(limiter.counters().samples, in.size());
}

}  // namespace
}  // namespace gp
