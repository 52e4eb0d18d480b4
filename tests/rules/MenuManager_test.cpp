// The screen switcher over a level: the continue offer made once per load
// of the scene, the game-over screen's life, the win screen after its delay
// with the reward pop-up of the reward levels, the interstitial and share
// page schedule, and the pause pages.
#include <gtest/gtest.h>

#include "core/GameStateStore.h"
#include "rules/PlayerProfile.h"
#include "platform/Context.h"
#include "core/LevelData.h"
#include "core/LevelEditorBase.h"
#include "platform/RecordingServices.h"
#include "platform/UIButton.h"
#include "platform/UIText.h"
#include "progress/InitScript.h"
#include "core/PrefKeys.h"
#include "rules/AnimationManager.h"
#include "rules/Lamp.h"
#include "rules/MenuManager.h"
#include "support/GameHarness.h"

namespace gp {
namespace {

// Drives the screen switcher through a loaded game scene: a test sets the game status, steps the
// harness, then reads which screens under Canvas are active, the counters and the status that came
// out. Open builds the scene and must run before the other helpers, which use the harness it
// stores. Delays are checked by stepping just short of them or just past them. The level's LIMIT
// 0/10 is where the expected limit of 10 comes from, and a paid or watched continue raises it to
// 15.
const char* kLevel = "MODE 0\nSIZE 11/20\nLIMIT 0/10\nCOLOR LIMIT 3\nSTARS 20/500/900\n1 1 2 2 3 3 1 1 2 2 3\n";

class SwitcherTest : public ::testing::Test {
protected:
    // A new game, its adverts from `network` when one is given.
    void Open(int level = 9, AdNetwork* network = nullptr) {
        h.reset();
        game = std::make_unique<Context>();
        if (network) game->SetAds(network);
        h = std::make_unique<test::GameHarness>(*game, kLevel, level);
        h->Frames(200);
        ASSERT_EQ(GameStateStore::Of(h->game).Get(), GameState::Playing);
    }
    void TearDown() override {
        h.reset();
    }
    bool Shown(const char* name) {
        GameObject* o = h->scene->Find(std::string("Canvas/") + name);
        return o && o->activeInHierarchy();
    }
    AnimationManager* Buttons(const char* screen) {
        GameObject* o = h->scene->Find("Canvas")->Find(screen);
        return o ? o->GetComponent<AnimationManager>() : nullptr;
    }
    RecordingAdNetwork adverts;  // outlives the game that shows through it
    std::unique_ptr<Context> game;
    std::unique_ptr<test::GameHarness> h;
};

TEST_F(SwitcherTest, TheContinueOfferComesOncePerLoadOfTheScene) {
    Open();
    GameStateStore::Of(h->game).Set(GameState::PreFailed);
    EXPECT_TRUE(Shown("PreFailedBanner"));
    EXPECT_TRUE(MenuManager::In(*h->scene)->preFailVideoSeen);
    EXPECT_TRUE(PlayerProfile::Of(h->game).LifeAtStake()) << "stored as the offer shows";
    const int gems = PlayerProfile::Of(h->game).Gems();
    Buttons("PreFailedBanner")->Play();  // continue for gems
    EXPECT_FALSE(PlayerProfile::Of(h->game).LifeAtStake()) << "a continue keeps it";
    EXPECT_FALSE(Shown("PreFailedBanner"));
    EXPECT_EQ(GameStateStore::Of(h->game).Get(), GameState::WaitAfterClose);
    EXPECT_EQ(PlayerProfile::Of(h->game).Gems(), gems - LevelEditorBase::In(*h->scene)->FailedCost);
    EXPECT_EQ(h->model().shotsLeft(), 10 + LevelEditorBase::In(*h->scene)->ExtraFailedMoves);
    h->Seconds(1.1f);
    EXPECT_EQ(GameStateStore::Of(h->game).Get(), GameState::Playing) << "play resumes a second later";

    // Out of shots again in the same scene: straight to the game-over screen.
    const int lives = PlayerProfile::Of(h->game).Lives();
    GameStateStore::Of(h->game).Set(GameState::PreFailed);
    EXPECT_FALSE(Shown("PreFailedBanner"));
    EXPECT_TRUE(Shown("MenuGameOver"));
    EXPECT_EQ(PlayerProfile::Of(h->game).Lives(), lives - 1);
    EXPECT_EQ(GameStateStore::Of(h->game).Get(), GameState::PreFailed)
        << "the switcher's GameOver is stored before the outer PreFailed";

    // A new load of the scene (a restart) makes the offer again.
    Buttons("MenuGameOver")->RestartLevel();
    h->Frames(200);
    GameStateStore::Of(h->game).Set(GameState::PreFailed);
    EXPECT_TRUE(Shown("PreFailedBanner"));
}

TEST_F(SwitcherTest, ContinuingTakesExactlyThePriceOrNothing) {
    Open();
    const int cost = LevelEditorBase::In(*h->scene)->FailedCost;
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
        PlayerProfile::Of(h->game).SetGems(c.gems);
        GameStateStore::Of(h->game).Set(GameState::PreFailed);
        Buttons("PreFailedBanner")->Play();
        EXPECT_EQ(PlayerProfile::Of(h->game).Gems(), c.left);
        EXPECT_EQ(keys::gem.Get(h->game.prefs()), c.left);
        EXPECT_EQ(Shown("PreFailedBanner"), !c.continues) << "too few gems: the offer stays open";
        EXPECT_EQ(h->model().shotsLeft(), c.continues ? 15 : 10);
    }
}

TEST_F(SwitcherTest, DecliningTheOfferOrWatchingTheVideo) {
    RecordingAdNetwork network;  // the advert controller of the scene uses it
    Open(9, &network);
    GameStateStore::Of(h->game).Set(GameState::PreFailed);
    Buttons("PreFailedBanner")->CloseMenu();
    EXPECT_EQ(GameStateStore::Of(h->game).Get(), GameState::GameOver);
    EXPECT_TRUE(Shown("MenuGameOver"));
    EXPECT_EQ(PlayerProfile::Of(h->game).Lives(), 4) << "declining costs the life";
    EXPECT_FALSE(PlayerProfile::Of(h->game).LifeAtStake());

    // The video button: the advert controller shows a rewarded video and
    // grants the continue once its reward is valid.
    h->scene->LoadSceneNow("game");
    h->Frames(200);
    network.SetReady(AdType::Rewarded, "default", true);
    network.videoEnd = RecordingAdNetwork::VideoEnd::ClosedEarly;
    GameStateStore::Of(h->game).Set(GameState::PreFailed);
    Buttons("PreFailedBanner")->gameObject()->Find("Panel/showRewardVideo")->GetComponent<UIButton>()->onClick.Invoke();
    h->Frames(2);
    EXPECT_TRUE(Shown("PreFailedBanner")) << "a video closed early grants nothing";
    EXPECT_EQ(h->model().shotsLeft(), 10);
    network.SetReady(AdType::Rewarded, "default", true);
    network.videoEnd = RecordingAdNetwork::VideoEnd::Validated;
    MenuManager::In(*h->scene)->showRewardVideo();
    h->Frames(2);
    EXPECT_FALSE(Shown("PreFailedBanner"));
    EXPECT_EQ(h->model().shotsLeft(), 15);
    EXPECT_EQ(GameStateStore::Of(h->game).Get(), GameState::WaitAfterClose);
    EXPECT_FALSE(PlayerProfile::Of(h->game).LifeAtStake()) << "the video's continue keeps the life";
    EXPECT_EQ(PlayerProfile::Of(h->game).Lives(), 4);
    h.reset();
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
        keys::reward(c.level).Set(h->game.prefs(), c.granted);
        GameStateStore::Of(h->game).Set(GameState::WinMenu);
        h->Seconds(1.9f);
        EXPECT_FALSE(Shown("MenuComplete"));
        h->Seconds(0.2f);
        EXPECT_EQ(Shown("RewardPopup"), c.popup);
        // The level reward covers the win screen while it shows.
        EXPECT_EQ(Shown("MenuComplete"), !c.popup);
    }
}

// What a win invites to, by the levels won in the run: an interstitial, the
// share page or the rating invitation, at most one, and only once the win
// screen has been seen and closed (they came before the stars, one after
// another); the game goes on to the map after it.
TEST_F(SwitcherTest, AWinInvitesToOneThingAtMostAndOnlyOnceItsScreenIsClosed) {
    enum Invite { None, Advert, Share, Rating };
    const struct {
        int before;
        bool loads;
        Invite invite;
    } cases[] = {{0, false, None},  {1, true, Advert}, {2, false, Rating},
                 {4, false, Share}, {5, true, Advert}, {9, true, Advert}};
    for (auto c : cases) {
        SCOPED_TRACE(c.before);
        Open();
        int loads = 0, shows = 0;
        MenuManager::In(*h->scene)->loadInter = [&] { ++loads; };
        MenuManager::In(*h->scene)->showInter = [&] { ++shows; };
        keys::levelForAd.Set(h->game.prefs(), c.before);
        keys::rateShown.Set(h->game.prefs(), "notShown");
        GameStateStore::Of(h->game).Set(GameState::BlockedGame);
        GameStateStore::Of(h->game).Set(GameState::Playing);
        EXPECT_EQ(loads, c.loads ? 1 : 0) << "the interstitial loads as play starts";
        GameStateStore::Of(h->game).Set(GameState::WinMenu);
        h->Seconds(2.1f);
        ASSERT_TRUE(Shown("MenuComplete"));
        EXPECT_EQ(shows, 0) << "nothing before the stars";
        EXPECT_FALSE(Shown("sharePage"));
        EXPECT_FALSE(Shown("ratePage"));
        EXPECT_EQ(keys::levelForAd.Get(h->game.prefs()), c.before + 1);
        Buttons("MenuComplete")->CloseMenu();
        EXPECT_EQ(shows, c.invite == Advert ? 1 : 0);
        EXPECT_EQ(Shown("sharePage"), c.invite == Share);
        EXPECT_EQ(Shown("ratePage"), c.invite == Rating);
        // The map comes after the invitation, or at once.
        const bool page = c.invite == Share || c.invite == Rating;
        h->Frames(2);
        EXPECT_EQ(Shown("Loading"), !page);
        if (page) {
            h->scene->Find("Canvas")->Find(c.invite == Share ? "sharePage" : "ratePage")->SetActive(false);
            h->Frames(2);
            EXPECT_TRUE(Shown("Loading")) << "on to the map once it closed";
        }
    }
}

// The back key pauses a level every time: the pause page, never an
// invitation (the first pause of a run once opened the rating invitation).
TEST_F(SwitcherTest, PausingShowsThePausePageEveryTime) {
    Open();
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        GameStateStore::Of(h->game).Set(GameState::Pause);
        EXPECT_FALSE(Shown("ratePage"));
        EXPECT_TRUE(Shown("exitPage"));
        EXPECT_EQ(keys::rateShown.Get(h->game.prefs()), "notShown");
        h->scene->Find("Canvas/exitPage")->SetActive(false);  // however it goes, play resumes
        EXPECT_EQ(GameStateStore::Of(h->game).Get(), GameState::WaitAfterClose);
        h->Seconds(1.1f);
    }
}

// The back key does each screen's visible way on: the continue offer's
// "No, thanks", game over's Map, the win screen's Next (it did nothing on
// the three).
TEST_F(SwitcherTest, TheBackKeyGoesOnFromTheOfferGameOverAndTheWinScreen) {
    const struct {
        GameState state;
        const char* screen;
        const char* then;
    } cases[] = {{GameState::PreFailed, "PreFailedBanner", "MenuGameOver"},
                 {GameState::GameOver, "MenuGameOver", "Loading"},
                 {GameState::WinMenu, "MenuComplete", "Loading"}};
    for (auto c : cases) {
        SCOPED_TRACE(c.screen);
        Open();
        keys::levelForAd.Set(h->game.prefs(), 0);  // a win that invites to nothing
        GameStateStore::Of(h->game).Set(c.state);
        h->Seconds(2.5f);
        ASSERT_TRUE(Shown(c.screen));
        Input::InjectKey(KeyCode::Escape, true);
        h->Frames(1);
        Input::InjectKey(KeyCode::Escape, false);
        h->Frames(2);
        EXPECT_FALSE(Shown(c.screen));
        EXPECT_TRUE(Shown(c.then));
    }
}

// A lamp pressed once the level is decided opens nothing: the gem shop came
// over the win sequence and the level reward.
TEST_F(SwitcherTest, ALampPressedOnceTheLevelIsDecidedOpensNoShop) {
    Open();
    GameStateStore::Of(h->game).Set(GameState::WinProcess);
    h->Frames(2);
    for (GameObject* lamp : h->scene->Find("Canvas/Lamps")->children())
        if (auto* l = lamp->GetComponent<Lamp>()) l->OnClick();
    h->Frames(2);
    GameObject* shop = h->scene->Find("StoreCanvas/store");
    EXPECT_TRUE(shop == nullptr || !shop->activeInHierarchy());
}

// A button that cannot act says why and offers the way on (each looked
// active and did nothing): too few gems open the gem shop with how many
// more are needed, no video ready says so, no life left shows when the
// next comes and the refill, which takes its price or opens the shop.
TEST_F(SwitcherTest, AButtonThatCannotActSaysWhyAndOffersTheWayOn) {
    RecordingAdNetwork& network = adverts;
    Open(9, &network);
    GameObject* shop = h->scene->Find("StoreCanvas")->Find("store");
    ASSERT_NE(shop, nullptr);
    auto shopSays = [&] { return shop->Find("Panel/Words")->GetComponent<UIText>()->text; };
    const int cost = LevelEditorBase::In(*h->scene)->FailedCost;
    PlayerProfile::Of(h->game).SetGems(cost - 4);
    GameStateStore::Of(h->game).Set(GameState::PreFailed);
    Buttons("PreFailedBanner")->Play();
    h->Frames(2);
    EXPECT_EQ(shopSays().rfind("You need 4 more gems", 0), 0u) << shopSays();
    EXPECT_TRUE(Shown("PreFailedBanner")) << "the offer waits under the shop";
    EXPECT_TRUE(shop->activeInHierarchy());
    shop->SetActive(false);
    h->Frames(2);
    EXPECT_EQ(shopSays(), "Trade gems for power-up bubbles") << "the shop's own line again";

    // No video ready.
    network.SetReady(AdType::Rewarded, "default", false);
    Buttons("PreFailedBanner")->gameObject()->Find("Panel/showRewardVideo")->GetComponent<UIButton>()->onClick.Invoke();
    h->Frames(2);
    GameObject* notice = h->scene->Find("NoticeCanvas/Notice");
    ASSERT_NE(notice, nullptr) << "it says so";
    EXPECT_EQ(notice->Find("Words")->GetComponent<UIText>()->text, "No video is ready yet: try again in a moment");
    h->Seconds(3.5f);
    EXPECT_EQ(h->scene->Find("NoticeCanvas/Notice"), nullptr) << "for a moment";

    // No life left: Retry on game over.
    PlayerProfile::Of(h->game).SpendLife(PlayerProfile::Of(h->game).Lives() - 1);
    GameStateStore::Of(h->game).Set(GameState::GameOver);  // the level's life lost: none left
    h->Seconds(1);
    Buttons("MenuGameOver")->RestartLevel();
    h->Frames(30);
    ASSERT_TRUE(Shown("lifePop"));
    EXPECT_EQ(h->scene->Find("Canvas/lifePop/Panel/Timer")->GetComponent<UIText>()->text.rfind("Next life in ", 0), 0u);
    const int refill = LevelEditorBase::In(*h->scene)->CostIfRefill;
    GameObject* button = h->scene->Find("Canvas/lifePop/Panel/Refill");
    ASSERT_NE(button, nullptr);
    PlayerProfile::Of(h->game).SetGems(refill - 1);
    button->GetComponent<UIButton>()->onClick.Invoke();
    h->Frames(2);
    EXPECT_EQ(shopSays().rfind("You need 1 more gems", 0), 0u) << shopSays();
    EXPECT_EQ(PlayerProfile::Of(h->game).Lives(), 0);
    shop->SetActive(false);
    PlayerProfile::Of(h->game).SetGems(refill + 3);
    button->GetComponent<UIButton>()->onClick.Invoke();
    h->Frames(2);
    EXPECT_EQ(PlayerProfile::Of(h->game).Lives(), PlayerProfile::Of(h->game).LifeCap());
    EXPECT_EQ(keys::gem.Get(h->game.prefs()), 3) << "the price and the lives saved together";
    EXPECT_EQ(keys::Lifes.Get(h->game.prefs()), PlayerProfile::Of(h->game).LifeCap());
}

TEST_F(SwitcherTest, GivingUpCostsALifeAndQuittingGivesOneBackUpToTheCap) {
    Open();
    const int lives = PlayerProfile::Of(h->game).Lives();
    ASSERT_EQ(lives, 5);
    GameStateStore::Of(h->game).Set(GameState::Pause);
    Buttons("ratePage")->Quit();
    EXPECT_EQ(PlayerProfile::Of(h->game).Lives(), 5) << "Quit at full lives stays at the cap";
    h->Seconds(0.6f);
    EXPECT_EQ(h->scene->activeSceneName(), "mapNew");

    h->scene->LoadSceneNow("game");
    h->Frames(200);
    GameStateStore::Of(h->game).Set(GameState::Pause);
    Buttons("exitPage")->LoseLifeAndGoMap();
    EXPECT_EQ(PlayerProfile::Of(h->game).Lives(), 4);
    EXPECT_TRUE(Shown("Loading"));
    h->Seconds(0.6f);
    EXPECT_EQ(h->scene->activeSceneName(), "mapNew");
    EXPECT_EQ(keys::totalStar.Get(h->game.prefs()), 0) << "the map counts the stars again";
}

}  // namespace
}  // namespace gp
