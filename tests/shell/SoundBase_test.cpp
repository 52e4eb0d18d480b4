// The sound table: every slot filled, and a limited clip starts once in
// its short window however often it is asked for.
#include <gtest/gtest.h>

#include <set>

#include "content/SoundSynth.h"
#include "core/SoundBase.h"
#include "support/SceneHarness.h"

namespace gp {
namespace {

// The audio device keeps a list of the clips it was asked to play, so counting by name tells how
// often one of them really started.
int Plays(const RecordingAudioDevice& audio, const std::string& clip) {
    int n = 0;
    for (auto& p : audio.Played())
        if (p.clip == clip) ++n;
    return n;
}

TEST(SoundBase, EverySlotHoldsItsOwnClips) {
    test::SceneHarness h;
    h.Open("splash");
    SoundBase* table = SoundBase::In(*h.scene);
    ASSERT_NE(table, nullptr);
    std::set<std::string> names;
    // Every slot is checked against the synthesizer's own variant count, so a slot left out of the
    // table or only partly filled is named in the failure.
    for (const std::string& slot : synth::SlotNames()) {
        const auto* list = table->List(slot);
        ASSERT_NE(list, nullptr) << slot;
        EXPECT_EQ(int(list->size()), synth::VariantCount(slot)) << slot;
        for (const AudioClip& c : *list) {
            EXPECT_FALSE(c.Empty()) << slot;
            names.insert(c.Name());
        }
    }
    EXPECT_EQ(table->Clip("no such slot"), nullptr) << "a missing clip is not played";
    table->PlaySound(nullptr);
    // The set folds equal names together: if ten slots held one clip each and two shared it, nine
    // names would remain and the check would fail.
    EXPECT_GE(names.size(), synth::SlotNames().size());
}

TEST(SoundBase, PlayLimitSoundTwiceInOneFramePlaysOnce) {
    test::SceneHarness h;
    h.Open("splash");
    SoundBase* table = SoundBase::In(*h.scene);
    table->audioSource->volume = 1;
    const AudioClip* pop = table->Clip("pops");
    ASSERT_NE(pop, nullptr);
    // Drops what opening the splash may have played, so the counts below start from zero.
    h.audio.Clear();
    table->PlayLimitSound(pop);
    table->PlayLimitSound(pop);
    table->PlayLimitSound(table->Clip("hit"));
    EXPECT_EQ(Plays(h.audio, "pops"), 1);
    EXPECT_EQ(Plays(h.audio, "hit"), 1) << "another clip has its own window";
    // At 60 frames a second a frame lasts about 0.017 s, which outlasts the 0.01 s window.
    h.Frames(1);
    EXPECT_TRUE(table->clipsPlaying.empty()) << "the window is 0.01 s";
    table->PlayLimitSound(pop);
    EXPECT_EQ(Plays(h.audio, "pops"), 2) << "the next frame may start it again";
}

}  // namespace
}  // namespace gp
