#pragma once
// Builds the game scene headless from a few lines of level text, so a test
// can step frames and look at the board, the score and the state.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "bubbles/Ball.h"
#include "bubbles/BoardBuilder.h"
#include "content/Content.h"
#include "core/ItemTable.h"
#include "core/LevelData.h"
#include "platform/Camera.h"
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

// Content and item table for tests that drive the game themselves.
inline bool PrepareHeadless(uint64_t seed = 7) {
    Time::Reset();
    Input::Reset();
    Random::Game().Seed(seed);
    Prefs::Current().DeleteAll();
    if (!ItemTable::LoadCurrent(Resources::AssetsDir())) return false;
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
        : text_(std::move(levelText)) {
        Time::Reset();
        Input::Reset();
        Random::Game().Seed(seed);
        Prefs::Current().DeleteAll();
        AudioDevice::SetCurrent(&audio);
        if (itemTable.empty())
            ItemTable::LoadCurrent(Resources::AssetsDir());
        else
            ItemTable::LoadCurrentFromString(itemTable);
        RegisterGameContent();
        std::string served = text_;
        int lv = level;
        LevelData::loadText = [served, lv](const std::string& path, std::string& error) -> std::optional<std::string> {
            if (!served.empty() && path == "Levels/" + std::to_string(lv)) return served;
            return Resources::LoadText(path, &error);
        };
        Prefs::Current().SetInt("OpenLevel", level);
        scene = std::make_unique<Scene>();
        Scene::SetCurrent(scene.get());
        scene->physics().screenToWorld = [](Vector2 p) { return Camera::ScreenToWorldMain(p).xy(); };
        scene->LoadSceneNow("game");
        // A board from a few lines of text is about the board: the tutorial
        // screens of the level number it is served as stay away.
        if (MenuManager* m = MenuManager::Instance())
            for (auto& screen : m->MenuTutorial) screen = {};
        scene->Tick(1.f / 60);  // the controller and the builder start
        if (mustLoad && scene->Find("ErrorCanvas")) ADD_FAILURE() << "the level of the test could not be read";
    }
    ~GameHarness() {
        scene.reset();
        ItemTable::LoadCurrent(Resources::AssetsDir());
        AudioDevice::SetCurrent(nullptr);
        Prefs::Current().DeleteAll();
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

    RecordingAudioDevice audio{0};
    std::unique_ptr<Scene> scene;

private:
    std::string text_;
};

}  // namespace gp::test
