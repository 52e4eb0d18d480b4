// The daily gift's panel: it shows when a gift is due and stores nothing
// then; its tiles show what each day gives; today's tile fills the pop-up
// and collecting takes the gift once. (The rules of the cycle:
// tests/rules/DailyGift_test.cpp.)
#include "platform/Context.h"
#include "progress/dailyReward.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include "core/PrefKeys.h"
#include "platform/Clock.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Sprite.h"
#include "platform/Scene.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "support/GameHarness.h"

namespace gp {
namespace {

// A daily gift panel is run headless against stored preferences and a simulated clock. Open builds
// a new panel and runs one frame, after which a test reads the tiles or calls selectReward and
// collectReward. The panels of one test share the scene's preferences and clock, so each opening
// sees what earlier ones collected. To reach another day a test must move the clock or store an
// earlier collection time.
constexpr double kHour = 3600;

class DailyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::PrepareHeadless(scene.context()));
        // The fixed start makes the stored time predictable: a gift collected now is stamped
        // 20250301100000.
        scene.context().clock().UseSimulated(*Clock::Parse("2025-03-01T10:00:00"));
    }
    void TearDown() override {
        scene.context().clock().UseSimulated(*Clock::Parse(Clock::kDefaultStart));
        scene.context().prefs().DeleteAll();
    }
    // A panel as the map has it: the panel, its welcome, nine day buttons
    // and the pop-up's picture and texts. It runs at the next frame.
    dailyReward* Open() {
        GameObject* root = scene.CreateObject("DailyReward");
        auto* d = root->AddComponent<dailyReward>();
        // The welcome and its background start inactive, so finding them active later proves that
        // the panel switched them on.
        d->rewardBonus = scene.CreateObject("rewardBonus", root, false)->ref();
        d->bg = scene.CreateObject("bg", root, false)->ref();
        // The buttons are named from 1 but stored from index 0. Their children must be called
        // "item" and "Amount", since Tile looks them up by those names.
        for (int i = 1; i <= 9; ++i) {
            GameObject* b = scene.CreateObject("dayBtn" + std::to_string(i), root);
            b->AddComponent<UIButton>();
            scene.CreateObject("item", b)->AddComponent<UIImage>();
            scene.CreateObject("Amount", b)->AddComponent<UIText>();
            d->dayBtn.push_back(b->ref());
        }
        // The sprite's name records which stock was asked for, with null standing for gems. The
        // loader yields no image, so the tests compare names and need no picture.
        d->pictureOf = [](const keys::IntKey* stock) {
            auto picture = Sprite::CreateLazy(1, 1, [] { return std::shared_ptr<const Image>(); });
            picture->SetName(stock ? stock->name() : "gems");
            return picture;
        };
        d->item = scene.CreateObject("item", root)->AddComponent<UIImage>()->ref<UIImage>();
        d->description = scene.CreateObject("description", root)->AddComponent<UIText>()->ref<UIText>();
        d->popQuantity = scene.CreateObject("popQuantity", root)->AddComponent<UIText>()->ref<UIText>();
        // Every reference has to be set before this tick, as the panel fills its tiles and decides
        // on the offer during it.
        scene.Tick(1.f / 60);
        return d;
    }
    // An unset reference counts as not shown. Only the object's own flag is read, not its
    // parents'.
    static bool Shown(const Ref<GameObject>& r) { return r.get() && r->activeSelf(); }
    // What tile `day` shows: its picture's name and its amount.
    static std::string Tile(dailyReward* d, int day) {
        GameObject* tile = d->dayBtn[size_t(day - 1)].get();
        const auto& sprite = tile->Find("item")->GetComponent<UIImage>()->sprite;
        return (sprite ? sprite->name() : "?") + " " + tile->Find("Amount")->GetComponent<UIText>()->text;
    }
    // Returns the day of the single tile that can be pressed, 0 if there is none, and a negative
    // count if there are several: tiles 3 and 4 together give -2, which can't be mistaken for a
    // day.
    static int Interactive(dailyReward* d) {
        int day = 0, count = 0;
        for (size_t i = 0; i < d->dayBtn.size(); ++i)
            if (d->dayBtn[i]->GetComponent<UIButton>()->interactable) {
                day = int(i) + 1;
                ++count;
            }
        return count == 1 ? day : -count;
    }
    Scene scene;
};

TEST_F(DailyTest, ThePanelShowsAGiftDueAndStoresNothingUntilItIsCollected) {
    Prefs& prefs = scene.context().prefs();
    keys::OpenLevel.Set(prefs, 20);
    dailyReward* d = Open();
    EXPECT_FALSE(Shown(d->rewardBonus)) << "no gifts up to level 20";
    EXPECT_EQ(Interactive(d), 0);

    keys::OpenLevel.Set(prefs, 21);
    d = Open();
    EXPECT_TRUE(Shown(d->rewardBonus)) << "the first gift";
    EXPECT_TRUE(Shown(d->bg));
    EXPECT_EQ(Interactive(d), 1) << "day 1";
    EXPECT_EQ(keys::dailyRewardTime.Get(prefs), "0") << "nothing is stored at the offer";
    EXPECT_FALSE(keys::currentDay.Has(prefs));
    // Selecting only fills the pop-up. The stock and the stored day stay as they were, which is
    // why the next opening still offers day 1.
    d->selectReward();
    EXPECT_EQ(d->description->text, "YOU GOT 2 CRYSTAL BUBBLES");
    EXPECT_EQ(d->popQuantity->text, "2");
    EXPECT_EQ(d->item->sprite->name(), "totalTriple");

    d = Open();
    EXPECT_TRUE(Shown(d->rewardBonus)) << "a gift shown and not collected is offered again";
    d->collectReward();
    EXPECT_EQ(keys::totalTriple.Get(prefs), 2) << "at level 21 bubbles go to the triple stock";
    EXPECT_EQ(keys::currentDay.Get(prefs), 1);
    EXPECT_EQ(keys::dailyRewardTime.Get(prefs), "20250301100000");
    // The second call comes from the same panel with the clock standing still, so a repeated press
    // must not add another 2.
    d->collectReward();
    EXPECT_EQ(keys::totalTriple.Get(prefs), 2) << "collected once per offer";
    EXPECT_FALSE(Shown(Open()->rewardBonus)) << "and once a day";
}

TEST_F(DailyTest, EachTileShowsWhatItsDayGives) {
    Prefs& prefs = scene.context().prefs();
    keys::OpenLevel.Set(prefs, 30);
    keys::currentDay.Set(prefs, 1);
    // Day 1 is stored as collected exactly 24 hours ago, which makes day 2 the one due.
    keys::dailyRewardTime.Set(prefs, DailyGift::EncodeDate(scene.context().clock().Now() - 24 * kHour));
    dailyReward* d = Open();
    ASSERT_EQ(Interactive(d), 2);
    const char* shown[] = {"totalTriple x2", "totalTriple x3", "gems x5",  "totalTriple x4", "totalTriple x5",
                           "gems x10",       "totalTriple x7", "totalTriple x8", "gems x50"};
    for (int day = 1; day <= 9; ++day) EXPECT_EQ(Tile(d, day), shown[day - 1]) << "day " << day;
    d->selectReward();
    EXPECT_EQ(d->item->sprite->name(), "totalTriple") << "day 2 shows the triple bubbles it gives";
    d->collectReward();
    // Day 2 is the second entry above, "totalTriple x3", so the empty stock grows to 3.
    EXPECT_EQ(keys::totalTriple.Get(prefs), 3);
    EXPECT_EQ(keys::totalWater.Get(prefs), 0);

    // From level 81 a day's bubbles may go to any stock: its tile says which.
    keys::OpenLevel.Set(prefs, 90);
    // Twelve openings go beyond the nine tiles, so the offer must continue after the last day,
    // with exactly one tile open each time.
    for (int i = 0; i < 12; ++i) {
        // The jump comes before Open because the panel judges whether a gift is due when it first
        // runs.
        scene.context().clock().Jump(24 * kHour);
        d = Open();
        const int today = Interactive(d);
        ASSERT_GE(today, 1);
        const auto before = std::make_tuple(keys::totalTriple.Get(prefs), keys::totalLeaf.Get(prefs),
                                            keys::totalWater.Get(prefs), keys::gem.Get(prefs));
        // The tile is read before collecting: the kind it promised must be the kind then given,
        // not one drawn again.
        const std::string tile = Tile(d, today);
        d->collectReward();
        const auto after = std::make_tuple(keys::totalTriple.Get(prefs), keys::totalLeaf.Get(prefs),
                                           keys::totalWater.Get(prefs), keys::gem.Get(prefs));
        // The stock that changed names the gift. If none of the three bubble stocks did, the gift
        // is taken to be gems.
        const std::string given = std::get<0>(after) != std::get<0>(before) ? "totalTriple"
                                  : std::get<1>(after) != std::get<1>(before) ? "totalLeaf"
                                  : std::get<2>(after) != std::get<2>(before) ? "totalWater"
                                                                              : "gems";
        // Only the part before the space is compared, so "totalLeaf x4" becomes "totalLeaf".
        EXPECT_EQ(tile.substr(0, tile.find(' ')), given) << "day " << today;
    }
}

}  // namespace
}  // namespace gp
