#pragma once
// Builds the game scene headless from a few lines of level text, in a game
// of its own (a context with an empty save store), so a test can step
// frames and look at the board, the score and the state.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "bubbles/Ball.h"
#include "bubbles/BoardBuilder.h"
#include "content/Content.h"
#include "core/ItemTable.h"
#include "core/LevelRecord.h"
#include "platform/Camera.h"
#include "platform/Context.h"
#include "platform/Input.h"
#include "platform/Physics.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/RecordingAudioDevice.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "model/LevelModel.h"
#include "play/LevelSession.h"
#include "rules/GameEvent.h"
#include "rules/MenuManager.h"

namespace gp::test {

// The content, and a game's item table and random streams, for tests that
// drive the game themselves.
inline bool PrepareHeadless(Context& game, uint64_t seed = 7) {
    Time::Reset();
    Input::Reset();
    game.SeedRandom(seed);
    if (!ItemTable::Load(game, Resources::AssetsDir())) return false;
    RegisterGameContent();
    return true;
}

// Frames of 1/60 s, with the input of each frame applied first, as the
// game's loop runs them.
inline void PlayFrames(Scene& scene, int n) {
    for (int i = 0; i < n; ++i) {
        Input::BeginFrame();
        scene.Tick(1.f / 60);
    }
}

class GameHarness {
public:
    // `levelText` is served as "Levels/<level>"; every other level reads
    // from the shipped assets.
    // `itemTable`, when given, replaces the shipped item table for this run.
    // A level that cannot be read fails the test unless `mustLoad` is false.
    explicit GameHarness(std::string levelText = {}, int level = 1, uint64_t seed = 7, std::string itemTable = {},
                         bool mustLoad = true)
        : own_(std::make_unique<Context>()), game(*own_) {
        Init(std::move(levelText), level, seed, std::move(itemTable), mustLoad);
    }
    // The same in a game the test made (its outside services set first).
    explicit GameHarness(Context& context, std::string levelText = {}, int level = 1, uint64_t seed = 7)
        : game(context) {
        Init(std::move(levelText), level, seed, {}, true);
    }
private:
    void Init(std::string levelText, int level, uint64_t seed, std::string itemTable, bool mustLoad) {
        text_ = std::move(levelText);
        Time::Reset();
        Input::Reset();
        game.SeedRandom(seed);
        game.SetAudio(&audio);
        if (itemTable.empty())
            ItemTable::Load(game, Resources::AssetsDir());
        else
            ItemTable::LoadFromString(game, itemTable);
        RegisterGameContent();
        std::string served = text_;
        int lv = level;
        LevelTexts::Of(game).load = [served, lv](const std::string& path,
                                                 std::string& error) -> std::optional<std::string> {
            if (!served.empty() && path == "Levels/" + std::to_string(lv)) return served;
            return Resources::LoadText(path, &error);
        };
        game.prefs().SetInt("OpenLevel", level);
        scene = std::make_unique<Scene>(game);
        Scene* s = scene.get();
        scene->physics().screenToWorld = [s](Vector2 p) { return Camera::ScreenToWorldMain(*s, p).xy(); };
        scene->LoadSceneNow("game");
        // A board from a few lines of text is about the board: the tutorial
        // screens of the level number it is served as stay away.
        if (MenuManager* m = MenuManager::In(*scene))
            for (auto& screen : m->MenuTutorial) screen = {};
        scene->Tick(1.f / 60);  // the controller and the builder start
        if (mustLoad && scene->Find("ErrorCanvas")) ADD_FAILURE() << "the level of the test could not be read";
    }

public:
    ~GameHarness() {
        scene.reset();
        game.SetAudio(nullptr);
    }
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    void Frames(int n) { PlayFrames(*scene, n); }
    void Seconds(float s) { Frames(int(s * 60 + 0.5f)); }
    LevelSession& session() { return *LevelSession::In(*scene); }
    const LevelModel& model() { return session().model(); }
    BoardBuilder& board() { return *scene->Find("-Meshes")->GetComponent<BoardBuilder>(); }
    // The bubble drawn in a cell.
    Ball* BallAt(int r, int c) { return board().At({r, c}); }
    // The item-table index of the bubble the model has in a cell, 0 when empty.
    int CodeAt(int r, int c) { return model().board().At({r, c}).kind; }

    Prefs& prefs() { return game.prefs(); }

private:
    std::unique_ptr<Context> own_;
    std::string text_;

public:
    RecordingAudioDevice audio{0};
    Context& game;
    std::unique_ptr<Scene> scene;
};

}  // namespace gp::test
