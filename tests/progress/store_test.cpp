// The gem shop: a trade of 15 gems for 3 bubbles, the result shown for 3
// seconds before the page closes, too few gems, a confirmation with no item
// chosen, the last chosen item kept between openings, the gem video, and a
// purchase in a level refreshing its lamp.
#include "platform/Context.h"
#include "progress/store.h"

#include <gtest/gtest.h>

#include "platform/RecordingServices.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "rules/Lamp.h"
#include "services/ads.h"
#include "support/MapHarness.h"

namespace gp {
namespace {

// The shop page is driven as a player would use it: an offer is chosen, the trade confirmed, and
// the gems, stocks and visible panels checked. The chosen code stays in the store object between
// the two steps, and a trade can't succeed without it. Most tests run on the map with a recording
// ad network; the last two compare a purchase inside a level, where lamps show the stocks, with
// one on the map.
class ShopTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The ad network is handed over through the harness's set-up callback, so the game uses
        // the recording one that the tests control.
        h = std::make_unique<test::MapHarness>(12, [this](Context& game) { game.SetAds(&network); });
        page = h->scene->Find("Canvas")->Find("store");
        ASSERT_NE(page, nullptr);
        shop = page->GetComponent<store>();
        keys::gem.Set(h->game.prefs(), 15);
    }
    // The game is torn down here while the ad network it was given still exists.
    void TearDown() override { h.reset(); }
    void Open() {
        page->SetActive(true);
        h->Frames(1);
    }
    // Presses an offer by its code ("LB") and confirms the trade.
    void Buy(const std::string& code) {
        shop->prePurchasePop(page->Find("Panel/Buy" + code));
        h->Frames(1);
        Confirm();
    }
    // Goes through the button's click event, so the button's link to the trade is tested as well.
    void Confirm() {
        page->Find("prePurchase/Panel/makePurchase")->GetComponent<UIButton>()->onClick.Invoke();
        h->Frames(1);
    }
    // A panel counts as shown only if its parents are active too. A path that isn't found counts
    // as hidden.
    bool Shown(const std::string& path) {
        GameObject* o = page->Find(path);
        return o && o->activeInHierarchy();
    }

    RecordingAdNetwork network;
    std::unique_ptr<test::MapHarness> h;
    GameObject* page = nullptr;
    store* shop = nullptr;
};

TEST_F(ShopTest, FifteenGemsBuyThreeWaterBubblesAndThePageClosesThreeSecondsLater) {
    Open();
    shop->prePurchasePop(page->Find("Panel/BuyLB"));
    EXPECT_TRUE(Shown("prePurchase"));
    EXPECT_EQ(shop->whichBubble, "LB");
    EXPECT_EQ(page->Find("prePurchase/Panel/item")->GetComponent<UIImage>()->sprite->name(), "shop_item_LB")
        << "the confirmation shows the item chosen";
    Confirm();
    EXPECT_EQ(keys::gem.Get(h->game.prefs()), 0);
    EXPECT_EQ(keys::totalWater.Get(h->game.prefs()), 1 + 3) << "the map's stock initialiser gave one water bubble";
    EXPECT_EQ(keys::totalTriple.Get(h->game.prefs()), 0);
    EXPECT_TRUE(Shown("afterPurchase"));
    EXPECT_FALSE(Shown("prePurchase"));
    EXPECT_EQ(page->Find("afterPurchase/Panel/quantity")->GetComponent<UIText>()->text, "3");
    // With the frame run by Confirm this is just under 3 s after the trade, and the next 0.2 s
    // goes past it.
    h->Seconds(2.9f);
    EXPECT_TRUE(page->activeSelf());
    h->Seconds(0.2f);
    EXPECT_FALSE(page->activeSelf()) << "the page closes";
    // The panel's own flag is checked because Shown would be false anyway under a closed page.
    // Left on, the old result would reappear at the next opening.
    EXPECT_FALSE(page->Find("afterPurchase")->activeSelf());
}

TEST_F(ShopTest, FourteenGemsBuyNothingAndTheQuestionStaysOpen) {
    keys::gem.Set(h->game.prefs(), 14);
    Open();
    Buy("CB");
    EXPECT_EQ(keys::gem.Get(h->game.prefs()), 14);
    EXPECT_EQ(keys::totalTriple.Get(h->game.prefs()), 0);
    EXPECT_FALSE(Shown("afterPurchase"));
    EXPECT_TRUE(Shown("prePurchase"));
    EXPECT_EQ(page->Find("prePurchase/Panel/Note")->GetComponent<UIText>()->text, "You need 15 gems");
}

TEST_F(ShopTest, AConfirmationWithNoItemChosenChargesAndShowsNothing) {
    Open();
    // 40 gems would cover the price, so only the missing item can be what stops the trade.
    keys::gem.Set(h->game.prefs(), 40);
    shop->makePurchase();
    h->Frames(1);
    EXPECT_EQ(keys::gem.Get(h->game.prefs()), 40) << "no item has been chosen since the game started";
    EXPECT_FALSE(Shown("afterPurchase"));
    // A picture whose name ends in no code.
    shop->whichBubble = "em";
    shop->makePurchase();
    EXPECT_EQ(keys::gem.Get(h->game.prefs()), 40);
    EXPECT_EQ(keys::totalTriple.Get(h->game.prefs()) + keys::totalLeaf.Get(h->game.prefs()), 0);
    // A matched code still costs 15.
    Buy("FB");
    // 40 - 15 = 25, which also confirms that the two refused attempts cost nothing.
    EXPECT_EQ(keys::gem.Get(h->game.prefs()), 25);
    EXPECT_EQ(keys::totalLeaf.Get(h->game.prefs()), 3);
}

TEST_F(ShopTest, TheLastChosenItemIsKeptWhenThePageOpensAgain) {
    keys::gem.Set(h->game.prefs(), 45);
    Open();
    Buy("CB");
    h->Seconds(3.1f);
    ASSERT_FALSE(page->activeSelf());
    Open();
    // No offer is pressed after reopening, so this trade relies on the "CB" kept from before. Two
    // trades take 45 to 15 gems and bring 2 x 3 = 6 bubbles.
    shop->makePurchase();
    EXPECT_EQ(keys::totalTriple.Get(h->game.prefs()), 6);
    EXPECT_EQ(keys::gem.Get(h->game.prefs()), 15);
}

TEST_F(ShopTest, TheGemVideoPaysTenGemsAndShowsTheResult) {
    keys::gem.Set(h->game.prefs(), 2);
    Open();
    // The rewarded ad must be ready before the button is pressed, or there would be no video to
    // pay out.
    network.SetReady(AdType::Rewarded, "default", true);
    page->Find("Panel/watchVideoForGems")->GetComponent<UIButton>()->onClick.Invoke();
    // The ads service holds on to the page that asked. The payment is checked two frames later: 2
    // + 10 = 12 gems.
    EXPECT_EQ(ads::In(*h->scene)->storePage.get(), page);
    h->Frames(2);
    EXPECT_EQ(keys::gem.Get(h->game.prefs()), 12);
    EXPECT_TRUE(Shown("afterPurchase"));
    EXPECT_EQ(page->Find("afterPurchase/Panel/quantity")->GetComponent<UIText>()->text, "10");
    EXPECT_EQ(page->Find("afterPurchase/Panel/item")->GetComponent<UIImage>()->sprite->name(), "icon_gem");
    h->Seconds(3.1f);
    EXPECT_FALSE(page->activeSelf());
}

TEST(ShopInALevel, APurchaseRefreshesTheLampOfItsStockAtOnce) {
    test::GameHarness h;
    h.Frames(200);
    GameObject* page = h.scene->Find("StoreCanvas")->Find("store");
    ASSERT_NE(page, nullptr) << "a level has the shop, over its screens";
    auto* shop = page->GetComponent<store>();
    ASSERT_NE(shop->water.get(), nullptr) << "it knows the level's lamps";
    UIText* count = shop->water->quantity.get();
    ASSERT_NE(count, nullptr);
    // The lamp's starting text is kept because the level may begin with some water; the check is
    // on the gain of 3.
    const std::string before = count->text;
    keys::gem.Set(h.game.prefs(), 30);
    page->SetActive(true);
    shop->prePurchasePop(page->Find("Panel/BuyLB"));
    // No frame runs between the trade and the checks, so the lamp has to be updated within this
    // call.
    shop->makePurchase();
    EXPECT_EQ(count->text, std::to_string(keys::totalWater.Get(h.game.prefs()))) << "the water lamp shows the new stock at once";
    EXPECT_EQ(count->text, std::to_string(std::stoi(before) + 3));
    // The other lamp must keep its count, as only water was bought.
    EXPECT_EQ(shop->triple->quantity->text, "0");
    EXPECT_EQ(keys::gem.Get(h.game.prefs()), 15);
}

TEST(ShopInALevel, APurchaseOnTheMapChangesTheStockOnly) {
    test::MapHarness h(12);
    GameObject* page = h.scene->Find("Canvas")->Find("store");
    auto* shop = page->GetComponent<store>();
    EXPECT_EQ(shop->water.get(), nullptr) << "the map has no lamps";
    keys::gem.Set(h.game.prefs(), 15);
    // The stock is read rather than assumed, since the map may already have given some water. The
    // trade must go through although the lamp reference is null.
    const int water = keys::totalWater.Get(h.game.prefs());
    page->SetActive(true);
    shop->prePurchasePop(page->Find("Panel/BuyLB"));
    shop->makePurchase();
    EXPECT_EQ(keys::totalWater.Get(h.game.prefs()), water + 3);
    EXPECT_EQ(keys::gem.Get(h.game.prefs()), 0);
}

}  // namespace
}  // namespace gp
