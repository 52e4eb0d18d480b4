// The background music as a player hears it: three different pieces, each
// a tune that moves (not a drone), at a level under the effects, never
// clipped, never silent, and going round its loop without a click.
#include "content/MusicSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <set>
#include <thread>

#include "content/ContentCache.h"
#include "content/MusicLibrary.h"
#include "support/RunBinary.h"

namespace gp {
namespace {

// The strongest pitch (MIDI 60 to 95, the tunes' range) in a window.
int StrongestPitch(const std::vector<int16_t>& s, size_t at, size_t n) {
    int best = -1;
    double bestPower = 0;
    for (int p = 60; p < 96; ++p) {
        const double w = 2 * 3.14159265358979 * 440 * std::pow(2.0, (p - 69) / 12.0) / AudioClip::SampleRate;
        const double c = 2 * std::cos(w);
        double s1 = 0, s2 = 0;
        for (size_t i = 0; i < n; ++i) {
            const double hann = 0.5 - 0.5 * std::cos(2 * 3.14159265358979 * double(i) / double(n - 1));
            const double s0 = s[at + i] * hann + c * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        const double power = s1 * s1 + s2 * s2 - c * s1 * s2;
        if (power > bestPower) {
            bestPower = power;
            best = p;
        }
    }
    return best;
}

TEST(MusicSynth, TheScoresReadCleanly) {
    EXPECT_EQ(synth::MusicScoreProblems(), std::vector<std::string>{});
    std::set<std::pair<float, int>> feels;
    for (const auto& m : synth::MusicTracks()) feels.insert({m.bpm, m.beatsPerBar});
    EXPECT_EQ(feels.size(), 3u) << "each piece has a tempo and metre of its own";
    for (const char* name : {"menu", "map", "game"}) EXPECT_NE(synth::FindMusic(name), nullptr) << name;
    EXPECT_TRUE(synth::RenderMusic("lullaby").empty());
}

// The pieces as the game gets them: rendered on a worker the first time,
// and kept in the cache for the next run.
TEST(MusicSynth, EachPieceIsATuneUnderTheEffectsThatLoopsWithoutAClick) {
    test::TempDir dir;
    content::UseContentCache(dir.path().string());
    EXPECT_TRUE(content::MusicPiece("menu").Empty()) << "music is off until the game turns it on";
    struct MusicOn {
        MusicOn() { content::EnableMusic(true); }
        ~MusicOn() { content::EnableMusic(false); }
    } on;
    std::vector<std::vector<int>> melodies;
    for (const auto& m : synth::MusicTracks()) {
        SCOPED_TRACE(m.name);
        AudioClip clip;
        for (int i = 0; i < 24000 && (clip = content::MusicPiece(m.name)).Empty(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_FALSE(clip.Empty()) << "rendered on the worker";
        EXPECT_EQ(clip.Name(), "music/" + m.name);
        EXPECT_TRUE(clip.InFile() && clip.Samples().empty()) << "played from the cache file, not held in memory";
        std::vector<int16_t> s(clip.SampleCount());
        ASSERT_EQ(clip.Read(0, s.data(), s.size()), m.Samples());
        EXPECT_TRUE(content::MusicPiece(m.name).InFile()) << "asked again, the same";
        const auto file = dir.path() / content::ContentGeneration() / ("music-" + m.name + ".cache");
        ASSERT_TRUE(std::filesystem::exists(file)) << "kept for the next run";
        EXPECT_GE(std::filesystem::file_size(file), s.size() * 2);
        EXPECT_NEAR(double(s.size()) / AudioClip::SampleRate, m.Seconds(), 1e-3);
        EXPECT_GT(m.Seconds(), 40) << "long enough not to tire";

        double energy = 0;
        int peak = 0;
        for (int16_t v : s) {
            energy += double(v) * v;
            peak = std::max(peak, std::abs(int(v)));
        }
        const double rms = std::sqrt(energy / double(s.size())) / 32768;
        EXPECT_GT(rms, 0.05);
        EXPECT_LT(rms, 0.12) << "background music sits under the effects";
        EXPECT_LE(peak, int(0.52 * 32768)) << "room for the effects on top, nothing clipped";

        // Never a quiet stretch: every half second carries sound.
        const size_t half = AudioClip::SampleRate / 2;
        for (size_t at = 0; at + half <= s.size(); at += half) {
            double e = 0;
            for (size_t i = at; i < at + half; ++i) e += double(s[i]) * s[i];
            ASSERT_GT(std::sqrt(e / double(half)) / 32768, 0.01) << "silence at " << double(at) / half / 2 << " s";
        }

        // The step across the seam is like the steps around it.
        const size_t near = AudioClip::SampleRate / 50;
        int around = 0;
        for (size_t i = 1; i < near; ++i) {
            around = std::max(around, std::abs(int(s[i]) - int(s[i - 1])));
            around = std::max(around, std::abs(int(s[s.size() - i]) - int(s[s.size() - i - 1])));
        }
        EXPECT_LE(std::abs(int(s.front()) - int(s.back())), around + 1) << "a click at the loop point";

        // A melody: the strongest pitch of each beat moves, over many notes.
        const size_t beat = size_t(AudioClip::SampleRate * 60.0 / m.bpm);
        std::vector<int> line;
        for (size_t at = 0; at + 4096 <= s.size(); at += beat) line.push_back(StrongestPitch(s, at, 4096));
        std::set<int> classes;
        int changes = 0;
        for (size_t i = 0; i < line.size(); ++i) {
            classes.insert(line[i] % 12);
            if (i && line[i] != line[i - 1]) ++changes;
        }
        EXPECT_GE(classes.size(), 6u) << "the tune walks a scale";
        EXPECT_GT(changes, int(line.size()) / 3) << "not a drone";
        melodies.push_back(line);
    }
    ASSERT_EQ(melodies.size(), 3u);
    EXPECT_NE(melodies[0], melodies[1]);
    EXPECT_NE(melodies[1], melodies[2]);
}

}  // namespace
}  // namespace gp
