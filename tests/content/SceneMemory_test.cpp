// What a scene made goes when it closes: after a scene change, drawn by the
// real software renderer at the default window's size, the new scene holds
// the very pictures and textures it holds when it is opened straight (none
// of the old scene's own), and the pictures both scenes draw are taken over,
// not made again.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "platform/Context.h"
#include "core/PrefKeys.h"
#include "platform/Renderer.h"
#include "platform/Sprite.h"
#include "platform/SpriteLibrary.h"
#include "progress/LevelReachedEventArgs.h"
#include "support/GameHarness.h"

namespace gp {
namespace {

// Long enough for the textures a scene first makes at the pictures' own
// sizes to have gone, however the renderer's purges fall.
constexpr float kSeconds = 5;

struct Held {
    std::vector<std::string> pictures;  // sprites holding their pixels
    std::map<std::string, std::weak_ptr<const Image>> pixels;
    std::vector<const Image*> textured;  // pictures the renderer holds textures for
};

// A returning player with the first seven levels won, as measure-window's
// player path has it.
void Profile(Prefs& prefs) {
    for (int n = 1; n < 8; ++n) keys::StarsCount(n).Set(prefs, 1);
    keys::story.Set(prefs, "told");
    keys::OpenLevel.Set(prefs, 8);
}

class SceneMemory : public ::testing::Test {
protected:
    // A game of that player, heard by the test's silent device.
    void Prepare(Context& game) {
        ASSERT_TRUE(test::PrepareHeadless(game));
        Profile(game.prefs());
        game.SetAudio(&audio);
    }

    // What the library and the renderer hold now.
    static Held Now(const Renderer& renderer) {
        Held held;
        held.pictures = SpriteLibrary::WithPixels();
        held.textured = renderer.PicturesWithTextures();
        for (const std::string& picture : held.pictures)
            held.pixels[picture] = SpriteLibrary::Get(picture)->imagePtr();
        return held;
    }
    // Opens `name` in `scene` (the pre-level screen of level 8 when it is the
    // map, as a player leaves the map) and draws `seconds` of frames; `first`
    // is what is held once its first frame is drawn.
    static Held Show(Scene& scene, Renderer& renderer, const std::string& name, float seconds, Held* first = nullptr) {
        if (scene.activeSceneName().empty()) {
            scene.LoadSceneNow(name);
        } else {
            scene.LoadScene(name);
            Frame(scene, renderer);
        }
        if (name == "mapNew") LevelSelection::Of(scene.context()).Invoke(nullptr, LevelReachedEventArgs(8));
        Frame(scene, renderer);
        if (first) *first = Now(renderer);
        for (int i = 1; i < int(seconds * 60); ++i) Frame(scene, renderer);
        return Now(renderer);
    }
    // Every texture is of a picture a sprite of the scene holds.
    static void ExpectTexturesOfHeldPictures(const Held& held) {
        std::set<const Image*> shown;
        for (const auto& [picture, pixels] : held.pixels) shown.insert(pixels.lock().get());
        for (const Image* textured : held.textured)
            EXPECT_TRUE(shown.count(textured)) << "a texture of a picture no sprite holds";
    }
    static void Frame(Scene& scene, Renderer& renderer) {
        Input::BeginFrame();
        scene.Tick(1.f / 60, [&] { renderer.Draw(scene); });
    }

    RecordingAudioDevice audio{16};
};

TEST_F(SceneMemory, AfterASceneChangeTheNewSceneHoldsWhatItHoldsOpenedStraight) {
    const struct {
        const char* from;
        const char* to;
    } changes[] = {{"menu", "mapNew"}, {"mapNew", "game"}, {"game", "mapNew"}};
    for (const auto& c : changes) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        Held straight, before, first, after;
        {
            Context game;
            Prepare(game);
            Scene scene(game);
            auto renderer = Renderer::CreateOffscreen(540, 960);
            ASSERT_NE(renderer, nullptr);
            straight = Show(scene, *renderer, c.to, kSeconds);
        }
        {
            Context game;
            Prepare(game);
            Scene scene(game);
            auto renderer = Renderer::CreateOffscreen(540, 960);
            before = Show(scene, *renderer, c.from, kSeconds);
            after = Show(scene, *renderer, c.to, kSeconds, &first);
        }
        EXPECT_EQ(after.pictures, straight.pictures);
        ExpectTexturesOfHeldPictures(first);
        ExpectTexturesOfHeldPictures(after);
        int shared = 0;
        for (const auto& [picture, pixels] : before.pixels) {
            if (after.pixels.count(picture)) {
                ++shared;
                EXPECT_EQ(pixels.lock(), after.pixels[picture].lock()) << picture << " was made again";
            } else {
                EXPECT_TRUE(pixels.expired()) << picture << " outlived the scene that showed it";
            }
        }
        EXPECT_GT(shared, 0) << "the scenes share no picture: the test shows nothing";
    }
}

}  // namespace
}  // namespace gp
