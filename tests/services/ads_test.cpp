// The advert controller: start-up through the network, the banner that
// stays, interstitials and videos that are not ready, the reward granted
// once to the purpose its caller marked, and the interstitial and share
// page schedule over the wins of a run.
#include "core/GameStateStore.h"
#include "platform/Context.h"
#include "services/ads.h"

#include <gtest/gtest.h>

#include "core/LevelData.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RecordingServices.h"
#include "platform/Scene.h"
#include "rules/GameEvent.h"
#include "services/ServiceSettings.h"
#include "services/map_reward.h"
#include "support/GameHarness.h"

namespace gp {
namespace {

// Runs the advert controller against a recording network that lists each call and ends videos the
// way a test asks. A caller marks a purpose on the controller and calls showVideo; the network's
// answer only sets flags, and the next tick grants the reward and clears the mark. That is why the
// tests step a frame between showing and checking. The last tests cover the win schedule, which
// needs no scene, and a continue video in a real game.
class AdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::PrepareHeadless(scene.context()));
        ServiceSettings::Load(scene.context());
        scene.context().SetAds(&network);
        controller = scene.CreateObject("ads")->AddComponent<ads>();
        scene.Tick(1.f / 60);  // Start: the network is initialised
    }
    // Uses controller, so a test that destroys it has to store its replacement there. The network
    // is declared before the scene and is still alive at this point.
    void TearDown() override {
        scene.Destroy(controller->gameObject());
        scene.Tick(1.f / 60);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Tick(1.f / 60);
    }
    int Gems() { return scene.context().prefs().GetInt("gem", 0); }

    RecordingAdNetwork network;
    Scene scene;
    ads* controller = nullptr;
};

// The recorder finishes loads at once, so the whole start fits in one frame. The banner is shown
// three times: for itself, after the interstitial has loaded and after the video has loaded.
TEST_F(AdsTest, StartUpLoadsEveryKindAndShowsTheBanner) {
    EXPECT_EQ(ads::In(scene), controller);
    EXPECT_EQ(network.calls,
              (std::vector<std::string>{"Initialise", "RequestBanner default", "ShowBanner default bottom",
                                        "LoadInterstitial default", "ShowBanner default bottom",
                                        "LoadRewarded default", "ShowBanner default bottom"}))
        << "every advert that becomes available shows the banner again";
    EXPECT_EQ(network.lastInit.privacyLawApplies, Consent::Undetermined);
    EXPECT_TRUE(network.lastInit.userId.empty());
    EXPECT_FALSE(network.lastInit.appKey.empty()) << "the application key comes from the settings";
    // A second controller gives way to the first.
    scene.CreateObject("ads")->AddComponent<ads>();
    // The newcomer gets one frame to find the first controller and remove itself.
    Frames(1);
    EXPECT_EQ(ads::In(scene), controller);
    EXPECT_EQ(scene.FindObjectsOfType<ads>().size(), 1u);
}

TEST_F(AdsTest, ConfigurationFailureLoadsNothing) {
    // The controller from SetUp has to be gone first, or the new one would give way to it and
    // never initialise the network.
    scene.Destroy(controller->gameObject());
    Frames(1);
    network.calls.clear();
    network.failConfiguration = true;
    LogCapture log;
    controller = scene.CreateObject("ads")->AddComponent<ads>();
    Frames(1);
    EXPECT_EQ(network.calls, std::vector<std::string>{"Initialise"});
    EXPECT_FALSE(log.Errors().empty()) << "the failure is logged; the game plays on without adverts";
}

TEST_F(AdsTest, NotReadyRequestsOnlyStartALoad) {
    network.SetReady(AdType::Interstitial, "default", false);
    // With both kinds failing, the loads that the requests start leave the adverts not ready. That
    // shows that a request without a ready advert does not show one later by itself.
    network.failing = {AdType::Interstitial, AdType::Rewarded};
    network.SetReady(AdType::Rewarded, "default", false);
    network.calls.clear();
    controller->showInter();
    controller->showVideo();
    EXPECT_EQ(network.calls, (std::vector<std::string>{"LoadInterstitial default", "LoadRewarded default"}))
        << "nothing is shown, a load starts, and the player may ask again";
    network.calls.clear();
    network.failing.clear();
    // This call finds nothing ready and only loads, which now succeeds at once. The second call
    // shows the advert, hence a count of one for two requests.
    controller->showInter();  // loads, and now it is ready
    controller->showInter();
    EXPECT_EQ(network.Count("ShowInterstitial default"), 1);
}

// The marks set before a video and what its single reward must do. With both marks set the shop
// takes it: 10 gems and not 20, and the map's pop-up stays hidden.
struct GrantCase {
    const char* name;
    bool forGems, forMapGems;
    int gems;           // "gem" after the grant
    bool shopConfirmed;  // showAndHideGemWon called
    bool mapPopup;       // the map's pop-up shown
};

TEST_F(AdsTest, OneRewardGoesToThePurposeMarkedFirst) {
    const GrantCase cases[] = {
        {"shop and map", true, true, 10, true, false},
        {"map", false, true, 10, false, true},
    };
    for (const GrantCase& c : cases) {
        // Gems, pop-up, marks and recorded calls are set afresh for each case, because the
        // controller and the network are shared by the whole loop.
        SCOPED_TRACE(c.name);
        scene.context().prefs().SetInt("gem", 0);
        GameObject* popup = scene.CreateObject("afterMapReward");
        popup->SetActive(false);
        bool confirmed = false;
        controller->showAndHideGemWon = [&](GameObject*) { confirmed = true; };
        controller->videoForGems = c.forGems;
        controller->videoForMapGems = c.forMapGems;
        controller->afterMapReward = popup->ref();
        network.calls.clear();
        controller->showVideo();
        // Checked before any tick: the video has already ended, but granting is left to the
        // controller's next frame.
        EXPECT_EQ(Gems(), 0) << "the notification only sets flags";
        Frames(1);
        EXPECT_EQ(Gems(), c.gems);
        EXPECT_EQ(confirmed, c.shopConfirmed);
        EXPECT_EQ(popup->activeSelf(), c.mapPopup);
        EXPECT_FALSE(controller->videoForGems || controller->videoForMapGems) << "the marks went with the video";
        EXPECT_EQ(network.Count("LoadRewarded default"), 1) << "the next video is loaded";
        // An approval that was not cleared would pay again in one of these frames.
        Frames(5);
        EXPECT_EQ(Gems(), c.gems) << "granted once";
        if (c.mapPopup) {
            // Five frames have passed since the grant, so waiting the full time from here ends
            // just after the pop-up's own time is over.
            Frames(int(ads::kMapRewardSeconds * 60));
            EXPECT_FALSE(popup->activeSelf()) << "the map's pop-up hides itself again";
        }
        controller->videoForGems = controller->videoForMapGems = false;
        scene.Destroy(popup);
        Frames(1);
    }
}

// The callback belongs to the caller and may throw. The exception must not leave the tick, the 10
// gems must be stored all the same, and the mark must be cleared so that a later video does not
// pay for it.
TEST_F(AdsTest, AFailingShopConfirmationStillGivesTheGems) {
    LogCapture log;
    controller->showAndHideGemWon = [](GameObject*) { throw std::runtime_error("the shop is gone"); };
    controller->videoForGems = true;
    controller->showVideo();
    Frames(1);
    EXPECT_EQ(Gems(), 10);
    EXPECT_FALSE(controller->videoForGems);
}

// A mark that outlived its video would turn the next one, shown for a continue, into 10 gems. So
// the mark goes with the request however the video ends, even if it was never shown.
TEST_F(AdsTest, AVideoClosedEarlyInvalidOrNotReadyLeavesNothingForTheNextOne) {
    enum class End { ClosedEarly, Invalid, NotReady };
    for (End end : {End::ClosedEarly, End::Invalid, End::NotReady}) {
        SCOPED_TRACE(int(end));
        scene.context().prefs().SetInt("gem", 0);
        network.videoEnd = end == End::Invalid ? RecordingAdNetwork::VideoEnd::Invalid
                                               : RecordingAdNetwork::VideoEnd::ClosedEarly;
        network.SetReady(AdType::Rewarded, "default", end != End::NotReady);
        controller->videoForGems = true;
        controller->showVideo();
        // Several frames, so that a reward granted late would show up too.
        Frames(3);
        EXPECT_EQ(Gems(), 0);
        EXPECT_FALSE(controller->videoForGems) << "the mark went with that video";
        EXPECT_EQ(controller->shownFor(), ads::Purpose::None);
        EXPECT_FALSE(controller->rewardApproved);
        // The next video is the continue offer's: it pays its moves, not gems.
        network.videoEnd = RecordingAdNetwork::VideoEnd::Validated;
        network.SetReady(AdType::Rewarded, "default", true);
        LogCapture quiet;
        controller->showVideo();
        // A video shown without any mark counts as one for the continue offer, so a lost mark
        // changes what the player gets.
        EXPECT_EQ(controller->shownFor(), ads::Purpose::Continue);
        Frames(1);
        EXPECT_EQ(Gems(), 0) << "no gems for a continue";
    }
    // And a gem video after those pays its gems.
    network.SetReady(AdType::Rewarded, "default", true);
    controller->videoForGems = true;
    controller->showVideo();
    Frames(1);
    EXPECT_EQ(Gems(), 10);
}

// The button is given only its pop-up. It finds the controller, sets the map mark and shows the
// video itself, so one frame later the gems are there and the pop-up is open.
TEST_F(AdsTest, MapRewardButtonMarksItsPurpose) {
    GameObject* popup = scene.CreateObject("afterMapReward");
    popup->SetActive(false);
    auto* button = scene.CreateObject("Reward")->AddComponent<map_reward>();
    button->afterMapReward = popup->ref();
    button->showRewardVideo();
    Frames(1);
    EXPECT_EQ(Gems(), 10);
    EXPECT_TRUE(popup->activeSelf());
}

TEST(AdsSchedule, InterstitialsAndSharePageOverTheWinsOfARun) {
    // n is "levelForAd" when the win screen of the (n + 1)th won level opens.
    struct Win {
        int n;
        bool interstitial, sharePage;
    };
    // The two schedules are independent: at n = 1 both are due, at n = 4 only the share page and
    // at n = 5 only the interstitial. The interstitials in the table lie four wins apart: 1, 5, 9
    // and 13.
    const Win wins[] = {{0, false, false}, {1, true, true},  {2, false, false}, {3, false, false},
                        {4, false, true},  {5, true, false}, {9, true, false},  {13, true, false}};
    for (const Win& w : wins) {
        EXPECT_EQ(ads::InterstitialDue(w.n), w.interstitial) << "win " << w.n + 1;
        EXPECT_EQ(ads::SharePageDue(w.n), w.sharePage) << "win " << w.n + 1;
    }
}

TEST(AdsContinue, ContinueVideoGivesFiveShotsAndPlayResumes) {
    RecordingAdNetwork network;
    // The context is made here and not by the harness, so that the recording network is in place
    // before the scene creates its controller.
    Context game;
    game.SetAds(&network);
    test::GameHarness h(game);  // every scene brings the advert controller
    ads* controller = ads::In(*h.scene);
    ASSERT_NE(controller, nullptr);
    h.Frames(2);
    h.Seconds(8);  // the opening scroll and the goal banner
    ASSERT_EQ(GameStateStore::Of(game).Get(), GameState::Playing);
    // The shots have to run out before PreFailed is set, so that the count checked below comes
    // from the video and not from the start of the level.
    h.session().Develop(DevAction::RunOut);
    GameStateStore::Of(game).Set(GameState::PreFailed);
    GameObject* banner = h.scene->Find("Canvas/PreFailedBanner");  // the continue offer
    ASSERT_NE(banner, nullptr);
    // Compared with the later balance, since this test does not set the gems to a known number
    // first.
    const int gems = game.prefs().GetInt("gem", 0);
    controller->showVideo();  // the continue offer marks no purpose
    h.Frames(1);
    // The reward gives the shots, closes the offer and enters WaitAfterClose in the same frame.
    // Playing follows only after the wait, which the next 1.1 seconds cover.
    EXPECT_EQ(h.model().shotsLeft(), 5);
    EXPECT_EQ(GameStateStore::Of(game).Get(), GameState::WaitAfterClose);
    EXPECT_FALSE(banner->activeSelf());
    h.Seconds(1.1f);
    EXPECT_EQ(GameStateStore::Of(game).Get(), GameState::Playing) << "play resumes after the wait";
    EXPECT_EQ(game.prefs().GetInt("gem", 0), gems) << "and no gems";
}

}  // namespace
}  // namespace gp
