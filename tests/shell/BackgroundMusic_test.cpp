// The scenes' music: it loops in the music group once its piece is ready,
// and the switches reach it.
#include <gtest/gtest.h>

#include <cmath>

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
        BackgroundMusic::pieces = [&pieces](const std::string& t) { return pieces.Ask(t); };
        keys::story.Set("told");
        keys::Lauched.Set(1);
        keys::Music.Set(c.volume);
        h.Open(c.scene);
        h.Frames(10);
        const PlayedSound* played = Loop(h.audio, c.piece);
        ASSERT_NE(played, nullptr);
        EXPECT_EQ(played->group, AudioGroup::Music);
        EXPECT_FLOAT_EQ(played->volume, c.volume) << "the music switch of the map and a level";
        EXPECT_TRUE(h.scene->Find(c.player)->GetComponent<BackgroundMusic>()->playing());
        RegisterGameContent();  // the game's own pieces again
    }
}

}  // namespace
}  // namespace gp
