// The settings page's switches show the stored music and sound settings
// each time the page opens, and the sound's sets the effects' level.
#include <gtest/gtest.h>

#include "platform/Context.h"
#include "core/PrefKeys.h"
#include "platform/AudioSource.h"
#include "rules/AnimationManager.h"
#include "rules/MenuManager.h"
#include "support/SceneHarness.h"

namespace gp {
namespace {

// One map scene serves all four rows, so each row writes both settings before it opens the page
// and closes the page at the end, which makes the next row a fresh opening.
TEST(AudioSettingsUI, TheOffMarksAndTheEffectsLevelFollowTheSaveData) {
    const struct {
        float music;
        int sound;
        bool musicOff, soundOff;
        float decibels;
    } cases[] = {{0, 0, true, true, -80}, {1, 1, false, false, 1}, {1, 0, false, true, -80}, {0, 1, true, false, 1}};
    test::SceneHarness h;
    keys::Lauched.Set(h.game.prefs(), 1);
    h.Open("mapNew");
    GameObject* settings = MenuManager::In(*h.scene)->MenuSettings.get();
    ASSERT_NE(settings, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.music) + "/" + std::to_string(c.sound));
        keys::Music.Set(h.game.prefs(), c.music);
        keys::Sound.Set(h.game.prefs(), c.sound);
        // The stored values must be in place before this call. No frame runs between it and the
        // checks, so the marks and the level have to be right as soon as the page is active.
        settings->SetActive(true);
        EXPECT_EQ(settings->Find("Panel/MusicOn/Off")->activeSelf(), c.musicOff);
        EXPECT_EQ(settings->Find("Panel/SoundOn/Off")->activeSelf(), c.soundOff);
        float db = 0;
        ASSERT_TRUE(AudioMixer::GetFloat(h.game.audio(), "soundVolume", db));
        // The level depends on the sound setting alone: music 1 with sound 0 gives -80, and music
        // 0 with sound 1 gives 1.
        EXPECT_EQ(db, c.decibels);
        settings->SetActive(false);
    }
}

}  // namespace
}  // namespace gp
