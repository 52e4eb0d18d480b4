// The desktop's advert network: loads that take time or fail, full-screen
// cards with a countdown, a close button once it has run out, the reward
// reported only for a rewarded card seen to the end, and the banner strip.
#include "platform/HouseAdNetwork.h"

#include <gtest/gtest.h>

#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/UIText.h"

namespace gp {
namespace {

// The network's events are collected into plain counters and lists, so that a test can check what
// was reported, how often and, by looking between calls to Seconds, when.
class HouseAdNetworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Time and Input are static state shared by all tests, so leftovers from the one before
        // are cleared first.
        Time::Reset();
        Input::Reset();
        settings.cards = {{"", "First card", "one"}, {"", "Second card", "two"}};
        network = std::make_unique<HouseAdNetwork>(settings);
        network->ShowIn(&scene);
        network->onConfigurationLoaded.Add([this] { ++configured; });
        network->onAdAvailable.Add([this](const AdEvent& e) { available.push_back(e); });
        network->onAdNotAvailable.Add([this](const AdEvent& e) { failed.push_back(e); });
        network->onRewardValidated.Add([this](const AdReward& r) { rewards.push_back(r); });
    }
    // The network goes while the scene it shows in still exists.
    void TearDown() override {
        network.reset();
    }
    // Runs whole frames at 60 a second, rounded to the nearest: 0.6 s is 36 frames and 0.05 s is
    // 3. BeginFrame comes before each Tick, so input injected between calls is taken up by the
    // first of these frames.
    void Seconds(float s) {
        for (int i = 0; i < int(s * 60 + 0.5f); ++i) {
            Input::BeginFrame();
            scene.Tick(1.f / 60);
        }
    }
    // Gives null while there is no overlay, so a caller must check or be sure that something has
    // been shown.
    GameObject* Part(const std::string& path) { return network->Overlay() ? network->Overlay()->Find(path) : nullptr; }

    Scene scene;
    HouseAdNetwork::Settings settings;
    std::unique_ptr<HouseAdNetwork> network;
    int configured = 0;
    std::vector<AdEvent> available, failed;
    std::vector<AdReward> rewards;
};

TEST_F(HouseAdNetworkTest, ConfigurationAndLoadsTakeTheirTime) {
    network->Initialise({});
    EXPECT_EQ(configured, 0) << "the answer comes later, as a network's does";
    Seconds(0.6f);
    EXPECT_EQ(configured, 1);
    network->LoadRewarded("default");
    Seconds(0.5f);
    EXPECT_FALSE(network->IsRewardedReady("default")) << "half-way through the load it is not ready";
    // The two checks bracket the load time: not ready after 0.5 s, ready after about 1.1 s. The
    // other tests wait 1.1 s for that reason.
    Seconds(0.6f);
    EXPECT_TRUE(network->IsRewardedReady("default"));
    ASSERT_EQ(available.size(), 1u);
    EXPECT_EQ(available[0].type, AdType::Rewarded);
    EXPECT_EQ(available[0].tag, "default");
    network->LoadRewarded("default");
    Seconds(1.2f);
    EXPECT_EQ(available.size(), 1u) << "a second load of a ready advert changes nothing";
}

TEST_F(HouseAdNetworkTest, FailingTypesAreNeverReady) {
    // Changed on the live network after construction, so the list must be looked at when a load
    // runs. The banner asked for beside it shows that a failure stays with its own type.
    network->settings().failing = {AdType::Interstitial};
    network->LoadInterstitial("default");
    network->RequestBanner("default");
    Seconds(1.2f);
    EXPECT_FALSE(network->IsInterstitialReady("default"));
    EXPECT_TRUE(network->IsBannerReady("default"));
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].type, AdType::Interstitial);
    EXPECT_FALSE(failed[0].error.empty());
    network->ShowInterstitial("default");
    EXPECT_FALSE(network->Showing()) << "an advert that is not ready shows nothing";
}

TEST_F(HouseAdNetworkTest, RewardedCardCountsDownThenRewardsOnClose) {
    // Initialise is not called here or in the later tests: loading works without it.
    network->LoadRewarded("default");
    Seconds(1.1f);
    network->ShowRewarded("default");
    ASSERT_TRUE(network->Showing());
    EXPECT_FALSE(network->IsRewardedReady("default")) << "a shown advert must be loaded again";
    // This pointer is used again after Close, which holds because closing hides the card and does
    // not destroy it.
    GameObject* card = Part("Card");
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->activeSelf());
    EXPECT_EQ(card->Find("Title")->GetComponent<UIText>()->text, "First card");
    EXPECT_FALSE(card->Find("Close")->activeSelf()) << "no close button during the countdown";
    EXPECT_TRUE(card->Find("Timer")->activeSelf());
    network->Close();
    EXPECT_TRUE(network->Showing()) << "closing is not possible before the countdown ends";
    // With 2 s gone the timer shows 3, so the countdown is about 5 s; the 3.1 s that follow carry
    // it just past the end.
    Seconds(2);
    EXPECT_EQ(card->Find("Timer/Seconds")->GetComponent<UIText>()->text, "3");
    Seconds(3.1f);
    EXPECT_TRUE(card->Find("Close")->activeSelf());
    EXPECT_FALSE(card->Find("Skip")->activeSelf());
    EXPECT_TRUE(rewards.empty()) << "the reward is reported when the card is closed";
    network->Close();
    EXPECT_FALSE(network->Showing());
    EXPECT_FALSE(card->activeSelf());
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_TRUE(rewards[0].valid);
    EXPECT_EQ(rewards[0].tag, "default");
}

TEST_F(HouseAdNetworkTest, SkippedRewardedCardReportsNothing) {
    network->LoadRewarded("default");
    Seconds(1.1f);
    network->ShowRewarded("default");
    Seconds(2);
    network->Skip();
    EXPECT_FALSE(network->Showing());
    // Runs on past the point where the full countdown would have ended, so a reward reported late
    // would be caught.
    Seconds(5);
    EXPECT_TRUE(rewards.empty());
}

TEST_F(HouseAdNetworkTest, InterstitialClosesThroughItsButtonAndCardsTakeTurns) {
    Input::SetScreenSize({540, 960});
    network->LoadInterstitial("default");
    Seconds(1.1f);
    network->ShowInterstitial("default");
    EXPECT_FALSE(Part("Card/Skip")->activeSelf()) << "an interstitial has nothing to skip to";
    // Enough for an interstitial, whose countdown is shorter than the rewarded card's.
    Seconds(3.1f);
    // Click the close button through the pointer path, as a player would.
    GameObject* close = Part("Card/Close");
    ASSERT_TRUE(close->activeInHierarchy());
    // The position is relative to Card but is used as a canvas position, so moving Card away from
    // the canvas's centre would send this click elsewhere.
    const Vector3 p = close->localPosition();
    const Vector2 screen = Canvas::ReferenceToScreen({p.x, p.y}, {540, 960});
    // Press and release are given frames of their own, as a click needs the button seen down
    // before it is seen up.
    Input::InjectMouseButton(0, true, screen);
    Seconds(0.05f);
    Input::InjectMouseButton(0, false, screen);
    Seconds(0.05f);
    EXPECT_FALSE(network->Showing());
    EXPECT_TRUE(rewards.empty()) << "an interstitial grants nothing";
    // The turn is kept between shows: loading again moves on to the second card and does not start
    // over.
    network->LoadInterstitial("default");
    Seconds(1.1f);
    network->ShowInterstitial("default");
    EXPECT_EQ(Part("Card/Title")->GetComponent<UIText>()->text, "Second card");
}

// Shown, the banner keeps its strip clear of the game (the game's canvases
// and cameras lay out above it) and gives it back when it goes; the
// banner's own canvas is laid out on the whole screen.
TEST_F(HouseAdNetworkTest, BannerStripSitsAtTheBottomOnceShownAndTheGameKeepsClearOfIt) {
    network->ShowBanner("default", BannerPosition::Bottom);
    EXPECT_FALSE(network->BannerShown()) << "a banner not loaded is not shown";
    EXPECT_EQ(Canvas::ReservedBottom(), 0) << "no banner, no strip";
    network->RequestBanner("default");
    Seconds(1.1f);
    network->ShowBanner("default", BannerPosition::Bottom);
    GameObject* banner = Part("Banner");
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->activeSelf());
    // Positions count from the canvas's centre with y upwards. The bottom edge is at minus half
    // the height, and half a banner more puts its lower side on that edge.
    EXPECT_FLOAT_EQ(banner->localPosition().y, -Canvas::kReferenceHeight / 2 + settings.bannerHeight / 2);
    EXPECT_TRUE(network->Overlay()->GetComponent<Canvas>()->wholeScreen);
    EXPECT_EQ(Canvas::ReservedBottom(), settings.bannerHeight);
    const Rect area = Canvas::LayoutArea({540, 960});
    // A 540 by 960 screen has half a pixel to each reference unit, so the strip takes bannerHeight
    // / 2 pixels.
    EXPECT_FLOAT_EQ(area.y + area.height, 960 - settings.bannerHeight / 2) << "the game ends where the banner starts";
    Scene::RegisterScene("elsewhere", [](Scene&) {});
    scene.LoadScene("elsewhere");
    // Gives the scene change a few frames to happen before the banner is looked for.
    Seconds(0.1f);
    EXPECT_TRUE(Part("Banner") && Part("Banner")->activeSelf()) << "the banner outlives scene changes";
    EXPECT_EQ(Canvas::ReservedBottom(), settings.bannerHeight);
    // The reserved strip is static in Canvas, so it would squeeze every later layout if the
    // network did not return it on destruction.
    network.reset();
    EXPECT_EQ(Canvas::ReservedBottom(), 0) << "the strip goes back with the banner";
}

}  // namespace
}  // namespace gp
