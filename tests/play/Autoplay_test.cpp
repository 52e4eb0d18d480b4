// Every shipped level can be won, with at least one star, by a player who
// reads the board: the autoplayer proves it on every build.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Resources.h"
#include "support/GameHarness.h"
#include "tools/Autoplayer.h"

namespace gp {
namespace {

class ShippedLevel : public ::testing::TestWithParam<int> {};

TEST_P(ShippedLevel, IsWonByTheAutoplayerWithAStar) {
    ASSERT_TRUE(test::PrepareHeadless(1));
    std::string error;
    AutoplayResult r = Autoplay(GetParam(), std::nullopt, 1, error);
    ASSERT_TRUE(error.empty()) << error;
    EXPECT_TRUE(r.won) << r.ToJson();
    EXPECT_GE(r.stars, 1) << r.ToJson();
    EXPECT_EQ(r.state, GameState::WinMenu);
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevel, ::testing::Range(1, 13));

TEST(ShippedLevels, AreNumberedWithoutGaps) {
    int n = 0;
    while (std::filesystem::exists(Resources::AssetsDir() + "/Levels/" + std::to_string(n + 1) + ".txt")) ++n;
    EXPECT_EQ(n, 12) << "the autoplayer test covers levels 1 to 12";
}

}  // namespace
}  // namespace gp
