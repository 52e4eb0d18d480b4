// The game state: entry actions, listeners and the order a change runs in.
#include <gtest/gtest.h>

#include <vector>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "rules/BoostVariables.h"
#include "rules/GameEvent.h"

namespace gp {
namespace {

class GameEventTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Scene::SetCurrent(&scene);
        holder = scene.CreateObject("GameEvent")->AddComponent<GameEvent>();
    }
    void TearDown() override {
        for (int id : listeners) GameEvent::OnStatus.Remove(id);
        GameEvent::hooks = {};
    }
    int Listen(std::function<void(GameState)> fn) {
        int id = GameEvent::OnStatus.Add(std::move(fn));
        listeners.push_back(id);
        return id;
    }
    Scene scene;
    GameEvent* holder = nullptr;
    std::vector<int> listeners;
};

TEST_F(GameEventTest, ListenersReadTheOldStateAndTheSameStateRaisesNothing) {
    std::vector<std::pair<GameState, GameState>> seen;  // (told, read)
    Listen([&](GameState s) { seen.emplace_back(s, GameEvent::GameStatus()); });
    GameEvent::SetGameStatus(GameState::Playing);
    GameEvent::SetGameStatus(GameState::Playing);
    GameEvent::SetGameStatus(GameState::BlockedGame);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(GameState::Playing, GameState::Loading));
    EXPECT_EQ(seen[1], std::make_pair(GameState::BlockedGame, GameState::Playing));
    EXPECT_EQ(GameEvent::GameStatus(), GameState::BlockedGame);
}

TEST_F(GameEventTest, AChangeMadeByAListenerIsStoredFirst) {
    // The listener answers PreFailed with GameOver; the outer change stores last.
    Listen([](GameState s) {
        if (s == GameState::PreFailed) GameEvent::SetGameStatus(GameState::GameOver);
    });
    std::vector<GameState> order;
    Listen([&](GameState s) { order.push_back(s); });
    GameEvent::SetGameStatus(GameState::PreFailed);
    EXPECT_EQ(order, (std::vector<GameState>{GameState::GameOver, GameState::PreFailed}));
    EXPECT_EQ(GameEvent::GameStatus(), GameState::PreFailed);
}

TEST_F(GameEventTest, TutorialIsNeverStored) {
    std::vector<GameState> told;
    Listen([&](GameState s) { told.push_back(s); });
    int shownFor = -1;
    GameEvent::hooks.showTutorialForLevel = [&](int level) { shownFor = level; };
    GameEvent::SetGameStatus(GameState::PrePlayBanner);
    GameEvent::SetGameStatus(GameState::Tutorial);
    EXPECT_EQ(GameEvent::GameStatus(), GameState::Playing);
    EXPECT_EQ(told.back(), GameState::Playing) << "listeners are told Playing";
    EXPECT_NE(shownFor, -1);
}

TEST_F(GameEventTest, WaitAfterCloseResumesAfterOneSecondEachTime) {
    GameEvent::SetGameStatus(GameState::Pause);
    GameEvent::SetGameStatus(GameState::WaitAfterClose);
    scene.RunFrames(30);
    GameEvent::SetGameStatus(GameState::WaitAfterClose);  // same state: a second resume is scheduled
    EXPECT_EQ(scene.RoutineCount(), 2u);
    scene.RunFrames(29);
    EXPECT_EQ(GameEvent::GameStatus(), GameState::WaitAfterClose);
    scene.RunFrames(1);  // one second after the first request
    EXPECT_EQ(GameEvent::GameStatus(), GameState::Playing);
    GameEvent::SetGameStatus(GameState::Pause);
    scene.RunFrames(30);
    EXPECT_EQ(GameEvent::GameStatus(), GameState::Playing) << "the second resume fires too";
}

TEST_F(GameEventTest, GameOverAndWinResetTheBoosters) {
    for (GameState s : {GameState::GameOver, GameState::WinProccess}) {
        BoostVariables::AimBoost = true;
        BoostVariables::ExtraSwitchBallsBoost = true;
        GameEvent::SetGameStatus(s);
        EXPECT_FALSE(BoostVariables::AimBoost);
        EXPECT_FALSE(BoostVariables::ExtraSwitchBallsBoost);
        GameEvent::SetGameStatus(GameState::Playing);
    }
}

TEST_F(GameEventTest, ASecondHolderRemovesItself) {
    GameObject* other = scene.CreateObject("GameEvent2");
    other->AddComponent<GameEvent>();
    scene.Tick(1.f / 60);
    EXPECT_EQ(GameEvent::Instance(), holder);
    EXPECT_EQ(scene.Find("GameEvent2"), nullptr);
}

}  // namespace
}  // namespace gp
