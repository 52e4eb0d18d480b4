// Share links: only a link whose host is the game's link domain rewards
// the player who arrives through it, once; the share page gives the
// sharer 5 gems 5 seconds after sharing, even if the page was closed.
#include <gtest/gtest.h>

#include "platform/Context.h"
#include "platform/DeepLinks.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RecordingServices.h"
#include "platform/Scene.h"
#include "platform/UIButton.h"
#include "platform/UIText.h"
#include "services/OutsideServices.h"
#include "services/ServiceSettings.h"
#include "services/dynamicLink.h"
#include "support/GameHarness.h"

namespace gp {
namespace {

// Drives the share page and the link handling through their two ways to gems: arriving by a link
// and sharing one. A received link only stores "referal"; OfferArrivalReward reads it and opens
// the page in collect mode, and collectGems pays. Sharing starts a five-second wait that runs with
// the scene's ticks and pays whether or not the page is still there. The tests follow both through
// the "gem" pref and the active state of the page's objects, and move the clock to reach another
// day.
class ShareLinksTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::PrepareHeadless(scene.context()));
        ServiceSettings::Load(scene.context());
        scene.context().SetShareSheet(&sheet);
        services = scene.CreateObject("OutsideServices")->AddComponent<OutsideServices>();
        BuildPage();
        scene.Tick(1.f / 60);
    }
    // Builds the page in share mode and closed, with Collect and the pop-up hidden. A second call
    // points the fixture's fields at a new set of objects, which a test needs after changing
    // scenes.
    void BuildPage() {
        page = scene.CreateObject("sharePage");
        share = scene.CreateObject("shareLink", page);
        share->AddComponent<UIButton>();
        collect = scene.CreateObject("collectGems", page);
        collect->SetActive(false);
        auto* text = scene.CreateObject("Description", page)->AddComponent<UIText>("Share and earn");
        pop = scene.CreateObject("collectPop");
        pop->SetActive(false);
        link = page->AddComponent<dynamicLink>();
        link->shareBtn = share->ref();
        link->collectBtn = collect->ref();
        link->description = text->ref<UIText>();
        link->collectPop = pop->ref();
        page->SetActive(false);
    }
    void Seconds(float s) {
        // Adding a half rounds to the nearest frame, so a product just below a whole number does
        // not lose one. 4.9 seconds are 294 frames and 0.2 seconds are 12.
        for (int i = 0; i < int(s * 60 + 0.5f); ++i) scene.Tick(1.f / 60);
    }
    int Gems() { return scene.context().prefs().GetInt("gem", 0); }
    std::string Domain() { return ServiceSettings::Of(scene.context()).deepLinkDomain(); }

    RecordingShareSheet sheet;
    Scene scene;
    OutsideServices* services = nullptr;
    GameObject *page = nullptr, *share = nullptr, *collect = nullptr, *pop = nullptr;
    dynamicLink* link = nullptr;
};

TEST_F(ShareLinksTest, OnlyTheGamesOwnHostCounts) {
    const std::string d = Domain();
    struct Case {
        std::string link;
        bool ours;
    };
    // The scheme may be in capitals and the host may end in the root dot. The foreign links carry
    // the domain in each place a plain text search would find it: query, path, user name before
    // the @, front or back part of a longer host, and fragment. A bare domain has no scheme and so
    // does not count.
    const Case cases[] = {
        {ServiceSettings::Of(scene.context()).shareLink(), true},
        {"https://" + d + "/anything?x=1", true},
        {"HTTPS://" + d + "./", true},
        {"https://evil.example/?next=" + d, false},
        {"https://evil.example/" + d, false},
        {"https://" + d + "@evil.example/", false},
        {"https://" + d + ".evil.example/", false},
        {"https://evil" + d + "/", false},
        {"https://evil.example/#" + d, false},
        {d, false},
        {"", false},
    };
    LogCapture log;
    for (const Case& c : cases) {
        EXPECT_EQ(OutsideServices::IsGameLink(c.link, d), c.ours) << c.link;
        // Each link overwrites the stored value, so a foreign link that follows a good one sets
        // "referal" back to "false".
        OutsideServices::OnLinkReceived(scene.context(), c.link);
        EXPECT_EQ(scene.context().prefs().GetString("referal"), c.ours ? "true" : "false") << c.link;
    }
}

TEST_F(ShareLinksTest, ArrivalIsRewardedOnceOnTheMenu) {
    LogCapture log;
    Log::SetVerbose(true);
    // Delivered before Launch on purpose: the link has to wait until the services subscribe. The
    // next one arrives with the subscription in place.
    scene.context().deepLinks().Deliver("https://evil.example/?next=" + Domain());
    services->Launch();
    EXPECT_TRUE(log.Contains("Received dynamic link https://evil.example/?next="))
        << "a link that came before anyone listened is delivered on subscription";
    EXPECT_EQ(scene.context().prefs().GetString("referal"), "false");
    EXPECT_FALSE(OutsideServices::OfferArrivalReward(scene.context(), link)) << "a spoofed link earns nothing";
    scene.context().deepLinks().Deliver(ServiceSettings::Of(scene.context()).shareLink());
    Log::SetVerbose(false);
    EXPECT_EQ(scene.context().prefs().GetString("referal"), "true");

    EXPECT_TRUE(OutsideServices::OfferArrivalReward(scene.context(), link));
    EXPECT_TRUE(page->activeSelf());
    EXPECT_EQ(link->description->text, "You received a reward \n 5 Gems");
    EXPECT_TRUE(collect->activeSelf());
    EXPECT_FALSE(share->activeSelf());
    EXPECT_FALSE(scene.context().prefs().HasKey("referalComplete")) << "nothing is stored at the offer";
    link->Hide();
    EXPECT_TRUE(OutsideServices::OfferArrivalReward(scene.context(), link)) << "closed before Collect: offered again";
    // Paying and setting "referalComplete" happen together here. Setting it at the offer would
    // cost a player who closes the page the reward, and leaving it unset would pay again at each
    // visit to the menu.
    link->collectGems();
    EXPECT_EQ(Gems(), 5);
    EXPECT_EQ(scene.context().prefs().GetString("referalComplete"), "true") << "stored with its gems";
    EXPECT_FALSE(page->activeSelf());
    EXPECT_TRUE(share->activeSelf()) << "back in share mode";
    EXPECT_FALSE(collect->activeSelf());
    EXPECT_FALSE(OutsideServices::OfferArrivalReward(scene.context(), link)) << "reopening the menu does not offer it again";
}

TEST_F(ShareLinksTest, SharingGivesFiveGemsFiveSecondsLater) {
    link->ShowShareMode();
    link->shareLink();
    ASSERT_EQ(sheet.shared.size(), 1u);
    EXPECT_EQ(sheet.shared[0].first, "Reward Share");
    EXPECT_EQ(sheet.shared[0].second,
              "Hi, I'm playing Glimmerpop, Join me and earn rewards!!" + ServiceSettings::Of(scene.context()).shareLink());
    EXPECT_FALSE(share->GetComponent<UIButton>()->interactable) << "one share at a time";
    // 294 frames stop six short of the five seconds, and the next 12 carry the total to 306, so
    // the payment must fall between the two checks.
    Seconds(4.9f);
    EXPECT_EQ(Gems(), 0);
    Seconds(0.2f);
    EXPECT_EQ(Gems(), 5);
    EXPECT_FALSE(page->activeSelf());
    EXPECT_TRUE(pop->activeSelf());
    EXPECT_TRUE(share->GetComponent<UIButton>()->interactable);
}

// The wait must not belong to the page: first the page is hidden during it, then destroyed, and
// both shares pay.
TEST_F(ShareLinksTest, ClosingThePageDoesNotLoseTheSharersGems) {
    link->ShowShareMode();
    link->shareLink();
    link->Hide();
    Seconds(5.2f);
    EXPECT_EQ(Gems(), 5);
    EXPECT_TRUE(pop->activeSelf());
    // A share pays once a day, so without this jump the second one would give nothing even with a
    // working wait.
    scene.context().clock().Jump(24 * 3600);  // the next day
    link->ShowShareMode();
    link->shareLink();
    // Page, share, collect and link must not be used after this, so only the balance is checked.
    scene.Destroy(page);  // the scene changes meanwhile
    Seconds(5.2f);
    EXPECT_EQ(Gems(), 10);
}

// A failed share does not use up the day, as the first good one afterwards still pays. What is
// limited is the payment, not the sharing: all three good shares reach the sheet.
TEST_F(ShareLinksTest, ASharePaysOnceADayAndNothingWhenItCouldNotBeHandedOver) {
    sheet.fails = true;
    link->ShowShareMode();
    link->shareLink();
    Seconds(5.2f);
    EXPECT_EQ(Gems(), 0) << "nothing reached the share sheet";
    EXPECT_TRUE(share->GetComponent<UIButton>()->interactable) << "the player may try again";
    sheet.fails = false;
    // Kept because the clock is set back below, and the next day has to be counted from here.
    const double start = scene.context().clock().Now();
    for (int i = 0; i < 3; ++i) {
        link->ShowShareMode();
        link->shareLink();
        Seconds(5.2f);
    }
    EXPECT_EQ(sheet.shared.size(), 3u);
    EXPECT_EQ(Gems(), 5) << "three shares the same day pay once";
    // A date that merely differs from the last paid one is not enough; it has to be later.
    // Otherwise turning the clock back and forth would pay each time.
    scene.context().clock().Jump(-2 * 24 * 3600);  // a clock set back: that day has not come again
    link->ShowShareMode();
    link->shareLink();
    Seconds(5.2f);
    EXPECT_EQ(Gems(), 5);
    scene.context().clock().Set(start + 24 * 3600);  // the next day
    link->ShowShareMode();
    link->shareLink();
    Seconds(5.2f);
    EXPECT_EQ(Gems(), 10);
}

TEST_F(ShareLinksTest, PageOverTheWinMenuHidesItWhileOpen) {
    // The share page after a win covers the level-complete menu.
    scene.LoadSceneNow("game");
    // Menu and page are created after the scene change so that they belong to the new scene. The
    // other tests leave menuWin unset, so the page also has to work without a menu to hide.
    GameObject* menu = scene.CreateObject("MenuComplete");
    BuildPage();
    link->menuWin = menu->ref();
    link->ShowShareMode();
    EXPECT_FALSE(menu->activeSelf());
    link->Hide();
    EXPECT_TRUE(menu->activeSelf());
}

}  // namespace
}  // namespace gp
