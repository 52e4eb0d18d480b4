// The splash: the run's fresh start at once, the menu four seconds later.
#include <gtest/gtest.h>

#include "core/PrefKeys.h"
#include "services/OutsideServices.h"
#include "support/SceneHarness.h"

namespace gp {
namespace {

// Fills the saved keys with leftovers of an earlier run, opens the splash and checks which are
// reset at once and which survive. It then steps to either side of the four-second mark, where the
// scene changes and levelForAd is cleared.
TEST(splash, ResetsTheRunAndOpensTheMenuAfterFourSeconds) {
    test::SceneHarness h;
    keys::levelForAd.Set(5);
    keys::levelLogNo.Set(2);
    keys::rateShown.Set("shown");
    keys::bannerShown.Set("true");
    // The three stocks stand below, at and above zero, to show that only the negative one is
    // changed.
    keys::totalTriple.Set(-3);
    keys::totalLeaf.Set(0);
    keys::totalWater.Set(2);
    keys::gameRated.Set(1);
    h.Open("splash");

    EXPECT_EQ(keys::bannerShown.Get(), "false");
    EXPECT_EQ(keys::levelLogNo.Get(), 0);
    EXPECT_EQ(keys::rateShown.Get(), "notShown") << "the invitation may come once more in this run";
    EXPECT_EQ(keys::totalTriple.Get(), 0) << "a stock below zero becomes zero";
    EXPECT_EQ(keys::totalLeaf.Get(), 0);
    EXPECT_EQ(keys::totalWater.Get(), 2) << "a real stock is kept";
    EXPECT_EQ(keys::gameRated.Get(), 1) << "a rating is for good";
    ASSERT_NE(OutsideServices::Instance(), nullptr);
    EXPECT_TRUE(OutsideServices::Instance()->launched());
    EXPECT_EQ(h.reminders.Scheduled().size(), 1u) << "the daily reminder";

    h.Seconds(3.9f);
    EXPECT_EQ(h.scene->activeSceneName(), "splash");
    EXPECT_EQ(keys::levelForAd.Get(), 5) << "stored when the splash moves on";
    // 3.9 s and 0.2 s make 4.1 s, just past the change.
    h.Seconds(0.2f);
    EXPECT_EQ(h.scene->activeSceneName(), "menu");
    EXPECT_EQ(keys::levelForAd.Get(), 0);
}

}  // namespace
}  // namespace gp
