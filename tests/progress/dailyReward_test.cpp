// The daily reward: who is offered it, the day cycle by the hours since the
// last day change (read from the engine's clock), day 9, the cycle's
// restart, which stock a bubble gift fills, and the stored date.
#include "platform/Context.h"
#include "progress/dailyReward.h"

#include <gtest/gtest.h>

#include "core/PrefKeys.h"
#include "platform/Clock.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "support/GameHarness.h"

namespace gp {
namespace {

constexpr double kHour = 3600;

class DailyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::PrepareHeadless(scene.context()));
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
        d->rewardBonus = scene.CreateObject("rewardBonus", root, false)->ref();
        d->bg = scene.CreateObject("bg", root, false)->ref();
        for (int i = 1; i <= 9; ++i) {
            GameObject* b = scene.CreateObject("dayBtn" + std::to_string(i), root);
            b->AddComponent<UIButton>();
            d->dayBtn.push_back(b->ref());
            d->quantity.push_back(i * 10);
        }
        d->item = scene.CreateObject("item", root)->AddComponent<UIImage>()->ref<UIImage>();
        d->description = scene.CreateObject("description", root)->AddComponent<UIText>()->ref<UIText>();
        d->popQuantity = scene.CreateObject("popQuantity", root)->AddComponent<UIText>()->ref<UIText>();
        scene.Tick(1.f / 60);
        return d;
    }
    static bool Shown(const Ref<GameObject>& r) { return r.get() && r->activeSelf(); }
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

TEST_F(DailyTest, OnlyPlayersBeyondLevelTwentyAreOffered) {
    keys::OpenLevel.Set(scene.context().prefs(), 20);
    dailyReward* d = Open();
    EXPECT_FALSE(Shown(d->rewardBonus));
    EXPECT_EQ(keys::dailyRewardTime.Get(scene.context().prefs()), "0") << "nothing is stored either";

    keys::OpenLevel.Set(scene.context().prefs(), 21);
    d = Open();
    EXPECT_TRUE(Shown(d->rewardBonus)) << "the first offer";
    EXPECT_TRUE(Shown(d->bg));
    EXPECT_EQ(keys::dailyRewardTime.Get(scene.context().prefs()), "20250301100000");
    EXPECT_EQ(Interactive(d), 1) << "day 1";
    EXPECT_EQ(d->descriptions.size(), 9u);
    d->selectReward();
    EXPECT_EQ(d->description->text, "YOU GOT 2 CRYSTAL BUBBLES");
    EXPECT_EQ(d->popQuantity->text, "10");
    d->collectReward();
    EXPECT_EQ(keys::totalTriple.Get(scene.context().prefs()), 2) << "at level 21 bubbles go to the triple stock";
}

TEST_F(DailyTest, TheCycleMovesByWholeDaysSinceTheLastDayChange) {
    const struct {
        int dayBefore;  // 0: never stored
        double hours;
        bool shown;
        int dayAfter;
    } cases[] = {
        {3, 23, false, 3}, {3, 25, true, 4}, {3, 47.9, true, 4}, {3, 49, true, 1},
        {0, 25, true, 1},  {9, 25, true, 1}, {3, 24 * 30 + 5, true, 1},
    };
    for (auto c : cases) {
        SCOPED_TRACE(std::to_string(c.dayBefore) + " after " + std::to_string(c.hours) + " h");
        scene.context().prefs().DeleteAll();
        keys::OpenLevel.Set(scene.context().prefs(), 30);
        if (c.dayBefore) keys::currentDay.Set(scene.context().prefs(), c.dayBefore);
        const double changed = scene.context().clock().Now();
        keys::dailyRewardTime.Set(scene.context().prefs(), dailyReward::EncodeDate(changed));
        scene.context().clock().Jump(c.hours * kHour);
        dailyReward* d = Open();
        EXPECT_EQ(Shown(d->rewardBonus), c.shown);
        EXPECT_FALSE(Shown(d->bg));
        EXPECT_EQ(dailyReward::CurrentDay(scene.context().prefs()), c.dayAfter);
        EXPECT_EQ(Interactive(d), c.dayAfter);
        EXPECT_EQ(keys::dailyRewardTime.Get(scene.context().prefs()), dailyReward::EncodeDate(c.shown ? scene.context().clock().Now() : changed))
            << "the day change is stored only when the day moves";
        scene.context().clock().Jump(-c.hours * kHour);
    }
}

TEST_F(DailyTest, TheNextGiftIsDueADayAfterTheLastDayChangeNotAtMidnight) {
    keys::OpenLevel.Set(scene.context().prefs(), 30);
    Open();  // the first offer at 10:00
    scene.context().clock().Jump(14 * kHour + 60);  // the next morning, past midnight
    EXPECT_FALSE(Shown(Open()->rewardBonus));
    scene.context().clock().Jump(10 * kHour);  // 10:01 the next day
    EXPECT_TRUE(Shown(Open()->rewardBonus));
    EXPECT_EQ(dailyReward::CurrentDay(scene.context().prefs()), 1) << "the first day change after the first offer is day 1 again";
}

TEST_F(DailyTest, DayNineGivesFiftyGemsAndTheNextDayIsDayOne) {
    keys::OpenLevel.Set(scene.context().prefs(), 50);
    keys::currentDay.Set(scene.context().prefs(), 8);
    keys::dailyRewardTime.Set(scene.context().prefs(), dailyReward::EncodeDate(scene.context().clock().Now()));
    keys::gem.Set(scene.context().prefs(), 4);
    scene.context().clock().Jump(25 * kHour);
    dailyReward* d = Open();
    ASSERT_EQ(dailyReward::CurrentDay(scene.context().prefs()), 9);
    d->collectReward();
    EXPECT_EQ(keys::gem.Get(scene.context().prefs()), 54);
    scene.context().clock().Jump(25 * kHour);
    Open();
    EXPECT_EQ(dailyReward::CurrentDay(scene.context().prefs()), 1);
}

TEST_F(DailyTest, ABubbleGiftGoesToTheStocksOfTheLastChosenLevel) {
    const struct {
        int level;
        std::set<std::string> stocks;
    } cases[] = {{20, {}},
                 {30, {"totalTriple"}},
                 {61, {"totalTriple", "totalLeaf"}},
                 {80, {"totalTriple", "totalLeaf"}},
                 {81, {"totalTriple", "totalLeaf", "totalWater"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        scene.context().prefs().DeleteAll();
        keys::OpenLevel.Set(scene.context().prefs(), c.level);
        dailyReward* d = Open();
        std::set<std::string> filled;
        int total = 0;
        for (int i = 0; i < 60; ++i) d->getExtraBubbles(2);
        for (const keys::IntKey* k : {&keys::totalTriple, &keys::totalLeaf, &keys::totalWater}) {
            if (k->Get(scene.context().prefs()) > 0) filled.insert(k->name());
            total += k->Get(scene.context().prefs());
        }
        EXPECT_EQ(filled, c.stocks);
        EXPECT_EQ(total, c.stocks.empty() ? 0 : 120) << "every gift lands in one stock";
    }
}

TEST_F(DailyTest, TheStoredDateReadsBackAndAStrangeOneStartsTheCountAgain) {
    for (const char* when : {"2025-03-01T10:00:00", "0001-01-01T00:00:00", "2024-02-29T23:59:59"}) {
        const double t = *Clock::Parse(when);
        const std::string text = dailyReward::EncodeDate(t);
        EXPECT_NE(text, "0");
        EXPECT_EQ(dailyReward::DecodeDate(text), t) << when;
    }
    for (const char* bad : {"", "soon", "20251301100000", "-5", "2025030110000099"})
        EXPECT_FALSE(dailyReward::DecodeDate(bad).has_value()) << bad;

    keys::OpenLevel.Set(scene.context().prefs(), 30);
    keys::dailyRewardTime.Set(scene.context().prefs(), "soon");
    LogCapture log;
    dailyReward* d = Open();
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_NE(log.Warnings()[0].find("\"dailyRewardTime\" = \"soon\""), std::string::npos) << log.Warnings()[0];
    EXPECT_EQ(keys::dailyRewardTime.Get(scene.context().prefs()), "20250301100000");
    EXPECT_TRUE(Shown(d->rewardBonus)) << "counted as a first offer";
}

TEST_F(DailyTest, AClockSetBackDoesNotHoldTheGiftBackUntilItCatchesUp) {
    keys::OpenLevel.Set(scene.context().prefs(), 30);
    keys::currentDay.Set(scene.context().prefs(), 4);
    keys::dailyRewardTime.Set(scene.context().prefs(), dailyReward::EncodeDate(scene.context().clock().Now() + 200 * 24 * kHour));
    EXPECT_FALSE(Shown(Open()->rewardBonus));
    EXPECT_EQ(keys::dailyRewardTime.Get(scene.context().prefs()), dailyReward::EncodeDate(scene.context().clock().Now())) << "counted from now on";
    EXPECT_EQ(dailyReward::CurrentDay(scene.context().prefs()), 4);
    scene.context().clock().Jump(25 * kHour);
    EXPECT_TRUE(Shown(Open()->rewardBonus));
    EXPECT_EQ(dailyReward::CurrentDay(scene.context().prefs()), 5);
}

}  // namespace
}  // namespace gp
