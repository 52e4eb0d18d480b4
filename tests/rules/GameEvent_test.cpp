// The game state: entry actions, listeners and the order a change runs in.
#include <gtest/gtest.h>

#include <vector>

#include "core/GameStateStore.h"
#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "rules/GameEvent.h"

namespace gp {
namespace {

class GameEventTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock is reset before the holder is created, so the timing in each test starts from
        // the same point.
        Time::Reset();
        holder = scene.CreateObject("GameEvent")->AddComponent<GameEvent>();
    }
    // Listeners capture locals of the test body by reference, and those are gone by now. Removing
    // them by id makes sure that no later change calls into them.
    void TearDown() override {
        for (int id : listeners) GameStateStore::Of(scene.context()).OnStatus.Remove(id);
    }
    // Remembers the id for TearDown; a listener added directly to OnStatus would not be removed
    // there.
    int Listen(std::function<void(GameState)> fn) {
        int id = GameStateStore::Of(scene.context()).OnStatus.Add(std::move(fn));
        listeners.push_back(id);
        return id;
    }
    Scene scene;
    GameEvent* holder = nullptr;
    std::vector<int> listeners;
};

// A change is announced before it is stored, so a listener that calls Get sees the state being
// left. Three calls give two entries, because the second Playing is no change.
TEST_F(GameEventTest, ListenersReadTheOldStateAndTheSameStateRaisesNothing) {
    std::vector<std::pair<GameState, GameState>> seen;  // (told, read)
    Listen([&](GameState s) { seen.emplace_back(s, GameStateStore::Of(scene.context()).Get()); });
    GameStateStore::Of(scene.context()).Set(GameState::Playing);
    GameStateStore::Of(scene.context()).Set(GameState::Playing);
    GameStateStore::Of(scene.context()).Set(GameState::BlockedGame);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(GameState::Playing, GameState::Loading));
    EXPECT_EQ(seen[1], std::make_pair(GameState::BlockedGame, GameState::Playing));
    EXPECT_EQ(GameStateStore::Of(scene.context()).Get(), GameState::BlockedGame);
}

TEST_F(GameEventTest, AChangeMadeByAListenerIsStoredFirst) {
    // The listener answers PreFailed with GameOver; the outer change stores last.
    Listen([this](GameState s) {
        if (s == GameState::PreFailed) GameStateStore::Of(scene.context()).Set(GameState::GameOver);
    });
    std::vector<GameState> order;
    Listen([&](GameState s) { order.push_back(s); });
    GameStateStore::Of(scene.context()).Set(GameState::PreFailed);
    // The first listener sets GameOver while PreFailed is still being announced. That inner change
    // runs completely, so the second listener hears GameOver first; then the outer announcement
    // reaches it with PreFailed, which is stored last and stays.
    EXPECT_EQ(order, (std::vector<GameState>{GameState::GameOver, GameState::PreFailed}));
    EXPECT_EQ(GameStateStore::Of(scene.context()).Get(), GameState::PreFailed);
}

TEST_F(GameEventTest, TutorialIsNeverStored) {
    std::vector<GameState> told;
    Listen([&](GameState s) { told.push_back(s); });
    std::vector<std::string> shown;
    holder->showScreen = [&](const std::string& screen) { shown.push_back(screen); };
    GameStateStore::Of(scene.context()).Set(GameState::PrePlayBanner);
    // Asking for Tutorial ends in Playing, both in the store and in what listeners hear, so no
    // listener can wait for Tutorial itself.
    GameStateStore::Of(scene.context()).Set(GameState::Tutorial);
    EXPECT_EQ(GameStateStore::Of(scene.context()).Get(), GameState::Playing);
    EXPECT_EQ(told.back(), GameState::Playing) << "listeners are told Playing";
    EXPECT_TRUE(shown.empty()) << "no level is being played: no tutorial";
    // The result is a screen index counted from 0, and -1 means the level has no tutorial, as for
    // level 4 or the invalid level 0.
    const std::pair<int, int> table[] = {{1, 0}, {2, 1}, {3, 2}, {10, 3}, {281, 9}, {4, -1}, {0, -1}};
    for (auto [level, screen] : table) EXPECT_EQ(GameEvent::TutorialScreenFor(level), screen) << level;
}

TEST_F(GameEventTest, WaitAfterCloseResumesAfterOneSecondEachTimeUnlessPausedMeanwhile) {
    // Counted in frames of a sixtieth of a second, the first request is due at frame 60 and the
    // second, made at frame 30, at frame 90. Frame 59 must still wait.
    GameStateStore::Of(scene.context()).Set(GameState::Pause);
    GameStateStore::Of(scene.context()).Set(GameState::WaitAfterClose);
    scene.RunFrames(30);
    // Listeners hear nothing when the state stays the same, but the entry action runs again, hence
    // two routines.
    GameStateStore::Of(scene.context()).Set(GameState::WaitAfterClose);  // same state: a second resume is scheduled
    EXPECT_EQ(scene.RoutineCount(), 2u);
    scene.RunFrames(29);
    EXPECT_EQ(GameStateStore::Of(scene.context()).Get(), GameState::WaitAfterClose);
    scene.RunFrames(1);  // one second after the first request
    EXPECT_EQ(GameStateStore::Of(scene.context()).Get(), GameState::Playing);
    GameStateStore::Of(scene.context()).Set(GameState::Pause);
    // These frames reach frame 90, when the second resume would have fired; the state must still
    // be Pause.
    scene.RunFrames(30);
    EXPECT_EQ(GameStateStore::Of(scene.context()).Get(), GameState::Pause) << "the pause calls off the resume still pending";
}

TEST_F(GameEventTest, ReturningToTheMapAfterAWin) {
    Prefs& prefs = scene.context().prefs();
    prefs.DeleteAll();
    std::vector<std::string> screens, events;
    int selected = 0;
    // The hooks only record what would be opened, so the decisions can be tested without a map or
    // any screens.
    holder->showScreen = [&](const std::string& s) { screens.push_back(s); };
    holder->selectLevel = [&](int level) { selected = level; };
    RulesSetup::Of(scene.context()).analytics = [&](const std::string& e, const std::string&, int) { events.push_back(e); };
    holder->mapLevelCount = [] { return 60; };

    prefs.SetInt("OpenLevel", 50);
    GameStateStore::Of(scene.context()).Set(GameState::Map);
    EXPECT_TRUE(events.empty()) << "nothing happens without a won level";

    // The state has to leave Map first, so that the next Set is a real change into it.
    GameStateStore::Of(scene.context()).Set(GameState::Playing);
    prefs.SetInt("Won", 1);
    prefs.SetInt("levelForAd", 2);
    GameStateStore::Of(scene.context()).Set(GameState::Map);
    // The default of 1 makes this strict: 0 comes back only if it was really stored, and a deleted
    // key would fail.
    EXPECT_EQ(prefs.GetInt("Won", 1), 0);
    EXPECT_EQ(selected, 51) << "the next level's screen opens";
    // Level 50 reaches both milestones at once, so both are reported on a single return.
    EXPECT_EQ(events, (std::vector<std::string>{"Over10Level", "Over50Level"}));

    GameStateStore::Of(scene.context()).Set(GameState::Playing);
    prefs.SetInt("Won", 1);
    GameStateStore::Of(scene.context()).Set(GameState::Map);
    EXPECT_EQ(events.size(), 2u) << "each milestone once";

    GameStateStore::Of(scene.context()).Set(GameState::Playing);
    // 60 equals the map's level count, so there is no level 61 to select. The reset of selected to
    // 0 shows that none was chosen.
    prefs.SetInt("OpenLevel", 60);
    prefs.SetInt("Won", 1);
    selected = 0;
    GameStateStore::Of(scene.context()).Set(GameState::Map);
    EXPECT_EQ(screens.back(), "CongratulationsMenu") << "the last level of the map was won";
    EXPECT_EQ(selected, 0);
    prefs.DeleteAll();
}

TEST_F(GameEventTest, ASecondHolderRemovesItself) {
    GameObject* other = scene.CreateObject("GameEvent2");
    other->AddComponent<GameEvent>();
    // A frame has to run for the second holder to be gone. The first must stay the one that
    // GameEvent::In returns.
    scene.Tick(1.f / 60);
    EXPECT_EQ(GameEvent::In(scene), holder);
    EXPECT_EQ(scene.Find("GameEvent2"), nullptr);
}

}  // namespace
}  // namespace gp
