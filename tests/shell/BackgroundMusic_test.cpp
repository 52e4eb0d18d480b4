// The scenes' music: it loops in the music group once its piece is ready,
// and the switches reach it.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Context.h"
#include "platform/AudioSource.h"
#include "core/PrefKeys.h"
#include "shell/BackgroundMusic.h"
#include "support/SceneHarness.h"

namespace gp {
namespace {

// A piece that is ready after a few asks, as one rendered on a worker is.
struct Pieces {
    int asks = 0;
    AudioClip Ask(const std::string& track) {
        if (++asks < 4) return {};
        std::vector<int16_t> samples(4410);
        for (size_t i = 0; i < samples.size(); ++i) samples[i] = int16_t(8000 * std::sin(0.06 * double(i)));
        return AudioClip("music/" + track, samples);
    }
};

const PlayedSound* Loop(const RecordingAudioDevice& audio, const std::string& clip) {
    for (auto& p : audio.Played())
        if (p.clip == clip && p.loop) return &p;
    return nullptr;
}

TEST(BackgroundMusic, EachSceneLoopsItsPieceInTheMusicGroupWithItsSwitch) {
    const struct {
        const char* scene;
        const char* piece;
        const char* player;
        float volume;  // the player's volume as the switches left it
    } cases[] = {{"menu", "music/menu", "MenuTheme", 1}, {"mapNew", "music/map", "Music", 1},
                 {"game", "music/game", "Music", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        test::SceneHarness h;
        Pieces pieces;
        MusicPieces::Of(h.game).piece = [&pieces](const std::string& t) { return pieces.Ask(t); };
        keys::story.Set(h.game.prefs(), "told");
        keys::Lauched.Set(h.game.prefs(), 1);
        keys::Music.Set(h.game.prefs(), c.volume);
        h.Open(c.scene);
        h.Frames(10);
        const PlayedSound* played = Loop(h.audio, c.piece);
        ASSERT_NE(played, nullptr);
        EXPECT_EQ(played->group, AudioGroup::Music);
        EXPECT_FLOAT_EQ(played->volume, c.volume) << "the music switch of the map and a level";
        EXPECT_TRUE(h.scene->Find(c.player)->GetComponent<BackgroundMusic>()->playing());
    }
}

// The splash starts the menu's waltz, which plays on into the menu without
// starting again, follows the menu's music switch there, and ends when the
// map (with its own piece) opens.
TEST(BackgroundMusic, TheSplashStartsTheMenusPieceAndItPlaysOnIntoTheMenu) {
    for (const bool musicOn : {true, false}) {
        SCOPED_TRACE(musicOn ? "music on" : "music switched off");
        test::SceneHarness h;
        Pieces pieces;
        MusicPieces::Of(h.game).piece = [&pieces](const std::string& t) { return pieces.Ask(t); };
        keys::story.Set(h.game.prefs(), "told");
        keys::Lauched.Set(h.game.prefs(), 1);
        keys::MusicStatus.Set(h.game.prefs(), musicOn ? "true" : "false");
        h.Open("splash");
        h.Frames(10);
        const PlayedSound* waltz = Loop(h.audio, "music/menu");
        ASSERT_NE(waltz, nullptr) << "the splash plays the menu's piece";
        const int voice = waltz->voice;
        EXPECT_EQ(h.scene->Find("MenuTheme")->GetComponent<AudioSource>()->mute, !musicOn);
        h.Seconds(5);
        ASSERT_EQ(h.scene->activeSceneName(), "menu");
        int starts = 0;
        for (auto& p : h.audio.Played()) starts += p.clip == "music/menu";
        EXPECT_EQ(starts, 1) << "it plays on, not from the start again";
        EXPECT_TRUE(h.audio.IsPlaying(voice));
        GameObject* theme = h.scene->Find("MenuTheme");
        ASSERT_NE(theme, nullptr);
        EXPECT_EQ(theme->GetComponent<AudioSource>()->mute, !musicOn) << "the menu's switch has it";
        EXPECT_EQ(h.scene->FindObjectsOfType<BackgroundMusic>().size(), 1u) << "one menu player, not two";
        h.scene->LoadScene("mapNew");
        h.Frames(10);
        EXPECT_FALSE(h.audio.IsPlaying(voice)) << "the waltz ends with the menu";
        EXPECT_EQ(h.scene->Find("MenuTheme"), nullptr);
        EXPECT_NE(Loop(h.audio, "music/map"), nullptr);
    }
}

}  // namespace
}  // namespace gp
