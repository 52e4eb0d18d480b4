// The main menu's music and sound switches: what the save data says on
// entry, and a press.
#include <gtest/gtest.h>

#include "platform/Context.h"
#include "platform/AudioSource.h"
#include "platform/UIImage.h"
#include "core/PrefKeys.h"
#include "shell/soundEffectManager.h"
#include "shell/soundManager.h"
#include "support/SceneHarness.h"

namespace gp {
namespace {

// The button must carry a UIImage; its alpha is how the switch shows its state, 0.5 for off and 1
// for on.
float Alpha(GameObject* button) { return button->GetComponent<UIImage>()->color().a; }

// Each row ties a stored key to its button and the player it mutes. The key is written before the
// menu opens, so the first checks cover what is read on entry. The two clicks then go from off to
// on and back, and after each the mute, the opacity and the stored text must agree.
TEST(MenuSoundSwitch, AStoredOffStartsMutedAtHalfOpacityAndAPressTurnsItOn) {
    const struct {
        const char* what;
        const keys::StringKey& key;
        const char* button;
        const char* player;
    } cases[] = {{"music", keys::MusicStatus, "TopBar/musicBtn", "MenuTheme"},
                 {"sound", keys::soundEffect, "TopBar/soundBtn", "MenuEffects"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::SceneHarness h;
        keys::story.Set(h.game.prefs(), "told");
        c.key.Set(h.game.prefs(), "false");
        h.Open("menu");
        GameObject* button = h.Ui(c.button);
        AudioSource* player = h.scene->Find(c.player)->GetComponent<AudioSource>();
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(player->mute) << "the player starts muted";
        EXPECT_FLOAT_EQ(Alpha(button), 0.5f) << "the switch shows off";
        h.Click(button);
        EXPECT_FALSE(player->mute);
        EXPECT_FLOAT_EQ(Alpha(button), 1.f);
        EXPECT_EQ(c.key.Get(h.game.prefs()), "true");
        h.Click(button);
        EXPECT_TRUE(player->mute);
        EXPECT_FLOAT_EQ(Alpha(button), 0.5f);
        EXPECT_EQ(c.key.Get(h.game.prefs()), "false");
    }
}

TEST(MenuSoundSwitch, TheMenuSoundSwitchSilencesTheMenusClicks) {
    test::SceneHarness h;
    keys::story.Set(h.game.prefs(), "told");
    // The other sound setting is on, so silence here can come only from the menu's own switch.
    keys::Sound.Set(h.game.prefs(), 1);
    keys::soundEffect.Set(h.game.prefs(), "false");
    h.Open("menu");
    // Emptying the record leaves only what the next click plays.
    h.audio.Clear();
    h.Click(h.Ui("TopBar/musicBtn"));
    for (auto& p : h.audio.Played()) EXPECT_NE(p.clip, "click") << "the menu's effects are off";
    h.Click(h.Ui("TopBar/soundBtn"));
    // The press on the sound switch may itself have been recorded, so it is dropped before the
    // click that counts.
    h.audio.Clear();
    h.Click(h.Ui("TopBar/musicBtn"));
    bool clicked = false;
    for (auto& p : h.audio.Played()) clicked |= p.clip == "click";
    EXPECT_TRUE(clicked) << "switched on again, the menu clicks";
}

}  // namespace
}  // namespace gp
