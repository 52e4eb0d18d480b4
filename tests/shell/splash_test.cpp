// The splash: the run's fresh start at once, the menu four seconds later.
#include <gtest/gtest.h>

#include "platform/Context.h"
#include "core/PrefKeys.h"
#include "services/OutsideServices.h"
#include "support/SceneHarness.h"

namespace gp {
namespace {

TEST(splash, ResetsTheRunAndOpensTheMenuAfterFourSeconds) {
    test::SceneHarness h;
    // Everything is stored before the splash opens, because the reset happens as it starts. Each
    // value that must be reset differs from its fresh one, so a skipped reset shows up.
    keys::levelForAd.Set(h.game.prefs(), 5);
    keys::levelLogNo.Set(h.game.prefs(), 2);
    keys::rateShown.Set(h.game.prefs(), "shown");
    keys::bannerShown.Set(h.game.prefs(), "true");
    // The three stocks cover both sides of the limit and the limit itself: -3 is raised to 0,
    // while 0 and 2 stay as they are.
    keys::totalTriple.Set(h.game.prefs(), -3);
    keys::totalLeaf.Set(h.game.prefs(), 0);
    keys::totalWater.Set(h.game.prefs(), 2);
    keys::gameRated.Set(h.game.prefs(), 1);
    h.Open("splash");

    EXPECT_EQ(keys::bannerShown.Get(h.game.prefs()), "false");
    EXPECT_EQ(keys::levelLogNo.Get(h.game.prefs()), 0);
    EXPECT_EQ(keys::rateShown.Get(h.game.prefs()), "notShown") << "the invitation may come once more in this run";
    EXPECT_EQ(keys::totalTriple.Get(h.game.prefs()), 0) << "a stock below zero becomes zero";
    EXPECT_EQ(keys::totalLeaf.Get(h.game.prefs()), 0);
    EXPECT_EQ(keys::totalWater.Get(h.game.prefs()), 2) << "a real stock is kept";
    EXPECT_EQ(keys::gameRated.Get(h.game.prefs()), 1) << "a rating is for good";
    ASSERT_NE(OutsideServices::In(*h.scene), nullptr);
    EXPECT_TRUE(OutsideServices::In(*h.scene)->launched());
    EXPECT_EQ(h.reminders.Scheduled().size(), 1u) << "the daily reminder";

    // The two waits straddle the four seconds: at 3.9 s the splash must still be up, and at 4.1 s
    // the menu must have replaced it. The ad counter changes only with that move.
    h.Seconds(3.9f);
    EXPECT_EQ(h.scene->activeSceneName(), "splash");
    EXPECT_EQ(keys::levelForAd.Get(h.game.prefs()), 5) << "stored when the splash moves on";
    h.Seconds(0.2f);
    EXPECT_EQ(h.scene->activeSceneName(), "menu");
    EXPECT_EQ(keys::levelForAd.Get(h.game.prefs()), 0);
}

}  // namespace
}  // namespace gp
