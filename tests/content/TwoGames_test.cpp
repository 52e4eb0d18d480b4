// Two whole games in one process: each a context of its own (save file,
// clock, random streams, profile, state store, boosters) and a game scene
// on it, playing a different level from a different seed, ticked in turn
// frame by frame. Each ends exactly as the same game played alone: the
// level model after every step, the sounds it made, the state it ended in
// and every value it wrote into its own save file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/GameStateStore.h"
#include "core/PrefKeys.h"
#include "platform/Context.h"
#include "platform/Input.h"
#include "platform/Prefs.h"
#include "platform/RecordingAudioDevice.h"
#include "platform/Scene.h"
#include "play/LevelSession.h"
#include "support/GameHarness.h"
#include "support/RunBinary.h"
#include "tools/Certificate.h"
#include "tools/PlaySteps.h"
#include "tools/ScriptedPlayer.h"

namespace gp {
namespace {

// One game: a level won by its certificate's steps, taken through the
// level session as soon as a shot is possible, in its own save folder.
class Game {
public:
    Game(int level, const std::string& folder) : level_(level) {
        std::ifstream in(std::string(GLIMMERPOP_TEST_ASSETS) + "/" + CertificatePath(level), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        EXPECT_TRUE(ParseCertificate(text.str(), CertificatePath(level), level, certificate_, error)) << error;
        EXPECT_TRUE(test::PrepareHeadless(game_, certificate_.seed));
        savePath_ = Prefs::FilePathIn(folder);
        EXPECT_TRUE(game_.prefs().Open(savePath_));
        game_.SetAudio(&audio_);
        keys::OpenLevel.Set(game_.prefs(), level);
        scene_ = std::make_unique<Scene>(game_);
        scene_->onEndOfFrame = [this] { game_.prefs().FlushIfDirty(); };
        scene_->LoadSceneNow("game");
        LevelSession::In(*scene_)->seed = certificate_.seed;
    }
    ~Game() {
        scene_.reset();
        game_.SetAudio(nullptr);
    }

    // One frame, then the next step when a shot is possible. False once
    // the game has nothing more to do (its win screen is up).
    bool Frame() {
        if (Done()) return false;
        Input::BeginFrame();
        scene_->Tick(1.f / 60);
        if (next_ < certificate_.steps.size() && ScriptedPlayer::ShotPossible(*scene_)) {
            LevelSession& session = *LevelSession::In(*scene_);
            hashes_.push_back(session.model().Hash());
            const PlayStep& step = certificate_.steps[next_++];
            bool taken = false;
            switch (step.kind) {
                case PlayStep::Kind::Shot: taken = session.Release(StepAim(session.model(), step)); break;
                case PlayStep::Kind::Swap: taken = session.Swap(); break;
                case PlayStep::Kind::Lamp: taken = session.UseLamp(step.lamp) == nullptr; break;
                case PlayStep::Kind::Boost: taken = false; break;  // certificates buy nothing
            }
            EXPECT_TRUE(taken) << "level " << level_ << ": " << step.word;
        }
        if (++frames_ > 60 * 600) ADD_FAILURE() << "level " << level_ << " never reached its win screen";
        return true;
    }
    bool Done() { return frames_ > 60 * 600 || GameStateStore::Of(game_).Get() == GameState::WinMenu; }

    // What the game came to; the save file as it holds it once closed.
    struct Outcome {
        std::vector<uint64_t> hashes;  // the model before each step, and at the end
        std::vector<std::string> sounds;
        GameState state = GameState::Loading;
        std::map<std::string, std::string> saved;
    };
    Outcome Finish() {
        Outcome out;
        out.hashes = hashes_;
        out.hashes.push_back(LevelSession::In(*scene_)->model().Hash());
        for (const PlayedSound& p : audio_.Played()) out.sounds.push_back(p.clip);
        out.state = GameStateStore::Of(game_).Get();
        scene_.reset();
        game_.prefs().Close();
        Prefs file;
        EXPECT_TRUE(file.Open(savePath_));
        for (const std::string& key : file.Keys()) {
            switch (file.TypeOf(key)) {
                case Prefs::Type::Int: out.saved[key] = std::to_string(file.GetInt(key)); break;
                case Prefs::Type::Float: out.saved[key] = std::to_string(file.GetFloat(key)); break;
                default: out.saved[key] = file.GetString(key); break;
            }
        }
        return out;
    }

private:
    int level_;
    Certificate certificate_;
    Context game_;
    RecordingAudioDevice audio_{0};
    std::string savePath_;
    std::unique_ptr<Scene> scene_;
    size_t next_ = 0;
    int frames_ = 0;
    std::vector<uint64_t> hashes_;
};

TEST(TwoGames, PlayedInTurnInOneProcessEachEndsAsItDoesAlone) {
    // A level freeing pets and a round field, each from its own seed.
    const int levelA = 5, levelB = 17;
    test::TempDir dir;

    Game aloneA(levelA, dir / "aloneA");
    while (aloneA.Frame()) {
    }
    const Game::Outcome expectedA = aloneA.Finish();
    Game aloneB(levelB, dir / "aloneB");
    while (aloneB.Frame()) {
    }
    const Game::Outcome expectedB = aloneB.Finish();

    Game a(levelA, dir / "a"), b(levelB, dir / "b");
    int together = 0;  // frames in which both games were still playing
    for (bool moreA = true, moreB = true; moreA || moreB;) {
        moreA = a.Frame();
        moreB = b.Frame();
        together += moreA && moreB;
    }
    const Game::Outcome playedA = a.Finish(), playedB = b.Finish();

    EXPECT_GT(together, 300) << "the two games were under way side by side for seconds";
    EXPECT_EQ(expectedA.state, GameState::WinMenu);
    EXPECT_EQ(expectedB.state, GameState::WinMenu);
    EXPECT_EQ(expectedA.saved.at("Level.005.StarsCount"), playedA.saved.at("Level.005.StarsCount"));
    EXPECT_EQ(playedA.saved.count("Level.017.StarsCount"), 0u) << "one game's win is not in the other's save file";
    EXPECT_EQ(playedB.saved.count("Level.005.StarsCount"), 0u);
    EXPECT_EQ(playedA.hashes, expectedA.hashes) << "the level model, step by step";
    EXPECT_EQ(playedB.hashes, expectedB.hashes);
    EXPECT_EQ(playedA.sounds, expectedA.sounds);
    EXPECT_EQ(playedB.sounds, expectedB.sounds);
    EXPECT_EQ(playedA.saved, expectedA.saved) << "every value of its save file";
    EXPECT_EQ(playedB.saved, expectedB.saved);
}

}  // namespace
}  // namespace gp
