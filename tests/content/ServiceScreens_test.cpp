// The back key over the desktop's outside services: the leaderboard's
// screen closes alone, and while a house advert card shows the key is the
// card's, never the screen's below it.
#include "platform/Context.h"
#include "content/ServiceScreens.h"

#include <gtest/gtest.h>

#include "core/GameStateStore.h"
#include "core/PrefKeys.h"
#include "services/dynamicLink.h"
#include "support/GameHarness.h"
#include "support/RunBinary.h"
#include "support/SceneHarness.h"

namespace gp {
namespace {

content::DesktopServiceOptions Options(const test::TempDir& dir) {
    content::DesktopServiceOptions o;
    o.dataDir = dir.path().string();
    o.saveFile = (dir.path() / "services.db").string();
    o.adLoadSeconds = 0.1f;
    return o;
}

TEST(ServiceScreensBackKey, TheLeaderboardClosesAloneAndTheNextPressIsTheMenus) {
    test::TempDir dir;
    Context game;
    content::DesktopServiceSet services(game, Options(dir));  // outlives the scene, as in the game
    test::SceneHarness h(game);
    services.ShowIn(h.scene.get());
    keys::story.Set(h.game.prefs(), "told");
    h.Open("menu");
    for (int i = 0; i < 2 && !h.scene->Find("LeaderboardScreen"); ++i) {
        h.Click(h.Ui("Pages/menuPage/Front/showLeaderBoard"));  // signs in first, then shows
        h.Seconds(0.3f);
    }
    ASSERT_NE(h.scene->Find("LeaderboardScreen"), nullptr);
    h.Key(KeyCode::Escape);
    EXPECT_EQ(h.scene->Find("LeaderboardScreen"), nullptr) << "the back key closes the leaderboard";
    EXPECT_FALSE(h.Shown("ratePage")) << "and does nothing else";
    EXPECT_FALSE(h.Shown("exitPage"));
    h.Key(KeyCode::Escape);
    EXPECT_TRUE(h.Shown("ratePage")) << "the next press is the menu's again";
}

// Each card, with its countdown running and run out: what the back key
// does to it, and that the map under it never sees the key.
TEST(ServiceScreensBackKey, AnAdvertCardTakesTheBackKeyFromTheMap) {
    struct Case {
        const char* what;
        AdType type;
        float waited;      // seconds the card has shown before the press
        bool stillShown;   // after the press
        bool rewarded;
    };
    const Case cases[] = {
        {"an interstitial counting down cannot be skipped", AdType::Interstitial, 1.0f, true, false},
        {"an interstitial whose countdown ran out closes", AdType::Interstitial, 3.5f, false, false},
        {"a rewarded card counting down is skipped, with no reward", AdType::Rewarded, 1.0f, false, false},
        {"a rewarded card seen to the end closes with its reward", AdType::Rewarded, 5.5f, false, true},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        Context game;
        content::DesktopServiceSet services(game, Options(dir));  // outlives the scene, as in the game
        test::SceneHarness h(game);
        services.ShowIn(h.scene.get());
        HouseAdNetwork& ads = services.adverts();
        int rewards = 0;
        ads.onRewardValidated.Add([&](const AdReward& r) { rewards += r.valid; });
        h.Open("mapNew");
        h.Seconds(0.5f);
        if (c.type == AdType::Interstitial) {
            ads.LoadInterstitial("map");
            h.Seconds(0.3f);
            ASSERT_TRUE(ads.IsInterstitialReady("map")) << c.what;
            ads.ShowInterstitial("map");
        } else {
            ads.LoadRewarded("map");
            h.Seconds(0.3f);
            ASSERT_TRUE(ads.IsRewardedReady("map")) << c.what;
            ads.ShowRewarded("map");
        }
        ASSERT_TRUE(ads.Showing()) << c.what;
        h.Seconds(c.waited);
        h.Key(KeyCode::Escape);
        EXPECT_EQ(ads.Showing(), c.stillShown) << c.what;
        EXPECT_EQ(rewards, c.rewarded ? 1 : 0) << c.what;
        h.Frames(2);
        EXPECT_EQ(h.scene->activeSceneName(), "mapNew") << c.what << ": the map did not go back to the menu";
    }
}

TEST(ServiceScreensBackKey, ACardOverALevelTakesTheBackKeyFromIt) {
    test::TempDir dir;
    Context game;
    content::DesktopServiceSet services(game, Options(dir));
    HouseAdNetwork& ads = services.adverts();
    test::GameHarness h(game);
    services.ShowIn(h.scene.get());
    h.Seconds(8);  // the opening scroll and the goal banner
    ASSERT_EQ(GameStateStore::Of(h.game).Get(), GameState::Playing);
    ads.LoadInterstitial("level");
    h.Seconds(0.3f);
    ads.ShowInterstitial("level");
    ASSERT_TRUE(ads.Showing());
    h.Seconds(1);
    Input::InjectKey(KeyCode::Escape, true);
    h.Frames(1);
    Input::InjectKey(KeyCode::Escape, false);
    h.Frames(1);
    EXPECT_TRUE(ads.Showing()) << "the countdown runs on";
    EXPECT_EQ(GameStateStore::Of(h.game).Get(), GameState::Playing) << "the level under the card is not paused";
}

// The share page closes by the back key wherever it opens: over the map
// (the map stays), and over a won level (its win screen shows again).
TEST(ServiceScreensBackKey, TheSharePageClosesByTheBackKeyOnTheMapAndOverAWin) {
    for (const char* where : {"mapNew", "game"}) {
        SCOPED_TRACE(where);
        test::SceneHarness h;
        keys::story.Set(h.game.prefs(), "told");
        h.Open(where);
        h.Seconds(1);
        GameObject* page = h.Ui("sharePage");
        ASSERT_EQ(page, nullptr) << "hidden until asked for";
        GameObject* hidden = nullptr;
        for (auto& o : h.scene->objects())
            if (o->name == "sharePage") hidden = o.get();
        ASSERT_NE(hidden, nullptr);
        hidden->GetComponent<dynamicLink>()->ShowShareMode();
        h.Frames(2);
        ASSERT_TRUE(h.Shown("sharePage"));
        h.Key(KeyCode::Escape);
        EXPECT_FALSE(h.Shown("sharePage")) << "the back key closes it";
        EXPECT_EQ(h.scene->activeSceneName(), where) << "and does nothing else";
        EXPECT_NE(GameStateStore::Of(h.game).Get(), GameState::Pause);
    }
}

// In a level, the back key on a pop-up (the gem shop a lamp opens) closes
// that pop-up and does not pause the level under it as well.
TEST(ServiceScreensBackKey, APopUpOverALevelTakesTheBackKeyFromItsPause) {
    test::GameHarness h;
    h.Seconds(8);  // the opening scroll and the goal banner
    ASSERT_EQ(GameStateStore::Of(h.game).Get(), GameState::Playing);
    GameObject* shop = nullptr;
    for (auto& o : h.scene->objects())
        if (o->name == "store") shop = o.get();
    ASSERT_NE(shop, nullptr);
    shop->SetActive(true);  // as an empty lamp opens it
    h.Seconds(0.5f);
    Input::InjectKey(KeyCode::Escape, true);
    h.Frames(1);
    Input::InjectKey(KeyCode::Escape, false);
    h.Frames(1);
    EXPECT_FALSE(shop->activeSelf()) << "the back key closes the shop";
    EXPECT_EQ(GameStateStore::Of(h.game).Get(), GameState::Playing) << "and play goes on, not paused";
    Input::InjectKey(KeyCode::Escape, true);
    h.Frames(1);
    Input::InjectKey(KeyCode::Escape, false);
    h.Frames(1);
    EXPECT_EQ(GameStateStore::Of(h.game).Get(), GameState::Pause) << "the next press pauses";
}

}  // namespace
}  // namespace gp
