// The level session's gate and a level's end: a release over the screens
// is the screens', and the shortest levels are played to their end with
// the launcher never showing more bubbles than shots left.
#include <gtest/gtest.h>

#include "platform/Context.h"
#include "model/LevelModel.h"
#include "support/GameHarness.h"
#include "tools/ScriptedPlayer.h"

namespace gp {
namespace {

TEST(Rules, AReleaseOverTheScreensFiresNothing) {
    ScriptedPlayer player;
    ASSERT_TRUE(test::PrepareHeadless(player.context()));
    std::string error;
    ASSERT_TRUE(player.Open(1, "MODE 0\nSIZE 11/20\nLIMIT 0/20\nCOLOR LIMIT 2\nSTARS 10/20/30\n1 1 2 2 1 1 2 2 1 1 2\n", error));
    ASSERT_TRUE(player.WaitReady());
    // Just under 6 in the world, but on the top bar.
    ShotResult r = player.Shoot({0.165f, 5.97f, 0});
    EXPECT_EQ(r.limit, 20);
}

TEST(Rules, ShortLevelsArePlayedToTheirEnd) {
    const std::string top = "MODE 0\nSIZE 11/20\nCOLOR LIMIT 3\nSTARS 10/20/30\n1 2 3 1 2 3 1 2 3 1 2\n";
    const std::string round = "MODE 1\nSIZE 11/20\nCOLOR LIMIT 3\nSTARS 10/20/30\n0 0 0 0 0 33 0 0 0 0 0\n";
    for (const std::string& base : {top, round})
        for (int shots : {1, 2}) {
            ScriptedPlayer player;
            ASSERT_TRUE(test::PrepareHeadless(player.context()));
            std::string error;
            const std::string what = base.substr(0, 6) + ", " + std::to_string(shots) + " shot(s)";
            ASSERT_TRUE(player.Open(1, base + "LIMIT 0/" + std::to_string(shots) + "\n", error)) << error;
            for (int i = 0; i < shots; ++i) {
                ASSERT_TRUE(player.WaitReady()) << what << ": shot " << i + 1 << " can be fired";
                EXPECT_LE(player.model()->LauncherCount(), shots - i) << what;
                player.Shoot({-2.5f, 4.5f, 0});
            }
            player.SettleEnd();
            EXPECT_EQ(player.state(), GameState::PreFailed) << what;
            EXPECT_EQ(player.shotsFired(), shots) << what;
            EXPECT_EQ(player.model()->shotsLeft(), 0) << what;
        }
}

}  // namespace
}  // namespace gp
