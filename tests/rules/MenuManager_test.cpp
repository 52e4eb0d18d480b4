// The screen switcher over a level: the continue offer made once per load
// of the scene, the game-over screen's life, the win screen after its delay
// with the reward pop-up of the reward levels, the interstitial and share
// page schedule, and the pause pages.
#include <gtest/gtest.h>

#include "core/LevelData.h"
#include "core/LevelEditorBase.h"
#include "platform/RecordingServices.h"
#include "platform/UIButton.h"
#include "progress/InitScript.h"
#include "core/PrefKeys.h"
#include "rules/AnimationManager.h"
#include "rules/MenuManager.h"
#include "support/GameHarness.h"

namespace gp {
namespace {

const char* kLevel = "MODE 0\nSIZE 11/20\nLIMIT 0/10\nCOLOR LIMIT 3\nSTARS 20/500/900\n1 1 2 2 3 3 1 1 2 2 3\n";

class SwitcherTest : public ::testing::Test {
protected:
    void Open(int level = 9) {
        h.reset();  // one game at a time: its class-wide holders go with it
        h = std::make_unique<test::GameHarness>(kLevel, level);
        h->Frames(200);
        ASSERT_EQ(GameEvent::GameStatus(), GameState::Playing);
    }
    void TearDown() override {
        h.reset();
        MenuManager::services = {};
    }
    bool Shown(const char* name) {
        GameObject* o = h->scene->Find(std::string("Canvas/") + name);
        return o && o->activeInHierarchy();
    }
    AnimationManager* Buttons(const char* screen) {
        GameObject* o = h->scene->Find("Canvas")->Find(screen);
        return o ? o->GetComponent<AnimationManager>() : nullptr;
    }
    std::unique_ptr<test::GameHarness> h;
};

TEST_F(SwitcherTest, TheContinueOfferComesOncePerLoadOfTheScene) {
    Open();
    GameEvent::SetGameStatus(GameState::PreFailed);
    EXPECT_TRUE(Shown("PreFailedBanner"));
    EXPECT_TRUE(MenuManager::Instance()->preFailVideoSeen);
    const int gems = InitScript::Gems;
    Buttons("PreFailedBanner")->Play();  // continue for gems
    EXPECT_FALSE(Shown("PreFailedBanner"));
    EXPECT_EQ(GameEvent::GameStatus(), GameState::WaitAfterClose);
    EXPECT_EQ(InitScript::Gems, gems - LevelEditorBase::THIS->FailedCost);
    EXPECT_EQ(h->model().shotsLeft(), 10 + LevelEditorBase::THIS->ExtraFailedMoves);
    h->Seconds(1.1f);
    EXPECT_EQ(GameEvent::GameStatus(), GameState::Playing) << "play resumes a second later";

    // Out of shots again in the same scene: straight to the game-over screen.
    const int lives = InitScript::Lifes;
    GameEvent::SetGameStatus(GameState::PreFailed);
    EXPECT_FALSE(Shown("PreFailedBanner"));
    EXPECT_TRUE(Shown("MenuGameOver"));
    EXPECT_EQ(InitScript::Lifes, lives - 1);
    EXPECT_EQ(GameEvent::GameStatus(), GameState::PreFailed)
        << "the switcher's GameOver is stored before the outer PreFailed";

    // A new load of the scene (a restart) makes the offer again.
    Buttons("MenuGameOver")->RestartLevel();
    h->Frames(200);
    GameEvent::SetGameStatus(GameState::PreFailed);
    EXPECT_TRUE(Shown("PreFailedBanner"));
}

TEST_F(SwitcherTest, ContinuingTakesExactlyThePriceOrNothing) {
    Open();
    const int cost = LevelEditorBase::THIS->FailedCost;
    ASSERT_GT(cost, 0);
    const struct {
        int gems;
        bool continues;
        int left;
    } cases[] = {{cost, true, 0}, {cost - 1, false, cost - 1}, {cost + 7, true, 7}};
    for (auto c : cases) {
        SCOPED_TRACE(c.gems);
        h->scene->LoadSceneNow("game");
        h->Frames(200);
        InitScript::SetGems(c.gems);
        GameEvent::SetGameStatus(GameState::PreFailed);
        Buttons("PreFailedBanner")->Play();
        EXPECT_EQ(InitScript::Gems, c.left);
        EXPECT_EQ(keys::Gems.Get(), c.left);
        EXPECT_EQ(Shown("PreFailedBanner"), !c.continues) << "too few gems: the offer stays open";
        EXPECT_EQ(h->model().shotsLeft(), c.continues ? 15 : 10);
    }
}

TEST_F(SwitcherTest, DecliningTheOfferOrWatchingTheVideo) {
    RecordingAdNetwork network;  // the advert controller of the scene uses it
    AdNetwork::SetCurrent(&network);
    Open();
    GameEvent::SetGameStatus(GameState::PreFailed);
    Buttons("PreFailedBanner")->CloseMenu();
    EXPECT_EQ(GameEvent::GameStatus(), GameState::GameOver);
    EXPECT_TRUE(Shown("MenuGameOver"));

    // The video button: the advert controller shows a rewarded video and
    // grants the continue once its reward is valid.
    h->scene->LoadSceneNow("game");
    h->Frames(200);
    network.SetReady(AdType::Rewarded, "default", true);
    network.videoEnd = RecordingAdNetwork::VideoEnd::ClosedEarly;
    GameEvent::SetGameStatus(GameState::PreFailed);
    Buttons("PreFailedBanner")->gameObject()->Find("Panel/showRewardVideo")->GetComponent<UIButton>()->onClick.Invoke();
    h->Frames(2);
    EXPECT_TRUE(Shown("PreFailedBanner")) << "a video closed early grants nothing";
    EXPECT_EQ(h->model().shotsLeft(), 10);
    network.SetReady(AdType::Rewarded, "default", true);
    network.videoEnd = RecordingAdNetwork::VideoEnd::Validated;
    MenuManager::Instance()->showRewardVideo();
    h->Frames(2);
    EXPECT_FALSE(Shown("PreFailedBanner"));
    EXPECT_EQ(h->model().shotsLeft(), 15);
    EXPECT_EQ(GameEvent::GameStatus(), GameState::WaitAfterClose);
    h.reset();
    AdNetwork::SetCurrent(nullptr);
}

TEST_F(SwitcherTest, TheWinScreenOpensTwoSecondsAfterTheWinWithTheRewardOfRewardLevels) {
    const struct {
        int level;
        const char* granted;
        bool popup;
    } cases[] = {{40, "false", true}, {100, "false", true}, {120, "false", false}, {140, "false", true},
                 {150, "false", false}, {140, "true", false}, {7, "false", false}};
    for (auto c : cases) {
        SCOPED_TRACE(c.level);
        Open(c.level);
        keys::reward(c.level).Set(c.granted);
        GameEvent::SetGameStatus(GameState::WinMenu);
        h->Seconds(1.9f);
        EXPECT_FALSE(Shown("MenuComplete"));
        h->Seconds(0.2f);
        EXPECT_EQ(Shown("RewardPopup"), c.popup);
        // The level reward covers the win screen while it shows.
        EXPECT_EQ(Shown("MenuComplete"), !c.popup);
    }
}

TEST_F(SwitcherTest, InterstitialsAndTheSharePageFollowTheLevelsWonInTheRun) {
    const struct {
        int before;
        bool loads, shows, share;
    } cases[] = {{0, false, false, false}, {1, true, true, true},  {2, false, false, false},
                 {4, false, false, true},  {5, true, true, false}, {9, true, true, false}};
    for (auto c : cases) {
        SCOPED_TRACE(c.before);
        Open();
        int loads = 0, shows = 0;
        MenuManager::services.loadInter = [&] { ++loads; };
        MenuManager::services.showInter = [&] { ++shows; };
        keys::levelForAd.Set(c.before);
        GameEvent::SetGameStatus(GameState::BlockedGame);
        GameEvent::SetGameStatus(GameState::Playing);
        EXPECT_EQ(loads, c.loads ? 1 : 0) << "the interstitial loads as play starts";
        GameEvent::SetGameStatus(GameState::WinMenu);
        EXPECT_EQ(shows, c.shows ? 1 : 0);
        EXPECT_EQ(Shown("sharePage"), c.share);
        EXPECT_EQ(keys::levelForAd.Get(), c.before + 1);
        MenuManager::services = {};
    }
}

TEST_F(SwitcherTest, PausingInvitesARatingOncePerRunThenShowsTheExitPage) {
    Open();
    GameEvent::SetGameStatus(GameState::Pause);
    EXPECT_TRUE(Shown("ratePage"));
    EXPECT_EQ(keys::rateShown.Get(), "shown");
    Buttons("ratePage")->CloseMenu();
    EXPECT_EQ(GameEvent::GameStatus(), GameState::WaitAfterClose);
    h->Seconds(1.1f);
    GameEvent::SetGameStatus(GameState::Pause);
    EXPECT_FALSE(Shown("ratePage"));
    EXPECT_TRUE(Shown("exitPage"));
    h->scene->Find("Canvas/exitPage")->SetActive(false);  // however it goes, play resumes
    EXPECT_EQ(GameEvent::GameStatus(), GameState::WaitAfterClose);

    // After rating, never again.
    keys::rateShown.Set("notShown");
    keys::gameRated.Set(1);
    h->Seconds(1.1f);
    GameEvent::SetGameStatus(GameState::Pause);
    EXPECT_TRUE(Shown("exitPage"));
}

TEST_F(SwitcherTest, GivingUpCostsALifeAndQuittingGivesOneBackUpToTheCap) {
    Open();
    InitScript::SetGems(InitScript::Gems);
    const int lives = InitScript::Lifes;
    ASSERT_EQ(lives, 5);
    GameEvent::SetGameStatus(GameState::Pause);
    Buttons("ratePage")->Quit();
    EXPECT_EQ(InitScript::Lifes, 5) << "Quit at full lives stays at the cap";
    h->Seconds(0.6f);
    EXPECT_EQ(h->scene->activeSceneName(), "mapNew");

    h->scene->LoadSceneNow("game");
    h->Frames(200);
    GameEvent::SetGameStatus(GameState::Pause);
    Buttons("exitPage")->LoseLifeAndGoMap();
    EXPECT_EQ(InitScript::Lifes, 4);
    EXPECT_TRUE(Shown("Loading"));
    h->Seconds(0.6f);
    EXPECT_EQ(h->scene->activeSceneName(), "mapNew");
    EXPECT_EQ(keys::totalStar.Get(), 0) << "the map counts the stars again";
}

}  // namespace
}  // namespace gp
