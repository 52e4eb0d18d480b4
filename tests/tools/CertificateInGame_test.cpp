// The wins the certificates record are the wins the game plays: a
// certificate's steps carried out in the game scene, through the player's
// own input (the pointer pressed at each aim and let go, the swap button,
// the lamps), bring the scene's level through the very states of the hash
// table, shot by shot, to its win. The effects stream is reseeded for
// each level apart from how the game seeds it: what only looks never
// decides a win.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/Context.h"
#include "support/GameHarness.h"
#include "tools/Certificate.h"
#include "tools/PlaySteps.h"
#include "tools/ScriptedPlayer.h"

namespace gp {
namespace {

std::string AssetText(const std::string& path) {
    std::ifstream in(std::string(GLIMMERPOP_TEST_ASSETS) + "/" + path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Opened as a player opens it, whatever the game's own random source has
// drawn before, every shipped level meets the very bubbles its certificate
// was proven on (the game's stream once set them, and no player met the
// proven sequence), and the certificate's shots win it through the table's
// states.
TEST(CertificateInGame, ShotByShotTheSceneReachesTheStatesOfTheHashTable) {
    HashTable table;
    std::string error;
    ASSERT_TRUE(ParseHashTable(AssetText(kHashTablePath), kHashTablePath, table, error)) << error;
    int levels = 0;
    // Every shipped level.
    for (int level = 1; level <= 300; ++level) {
        Certificate c;
        ASSERT_TRUE(ParseCertificate(AssetText(CertificatePath(level)), CertificatePath(level), level, c, error)) << error;
        ScriptedPlayer player;
        ASSERT_TRUE(test::PrepareHeadless(player.context(), /*seed=*/0xC0FFEEull * uint64_t(level)));
        for (int i = 0; i < level % 7; ++i) player.context().gameRandom().NextU64();  // a stream that has moved on
        ASSERT_TRUE(player.Open(level, std::nullopt, error)) << error;
        player.context().effectsRandom().Seed(0x5EED0000ull + uint64_t(level) * 7919u);
        std::vector<uint64_t> hashes;
        for (const PlayStep& step : c.steps) {
            ASSERT_TRUE(player.WaitReady()) << "level " << level << ": the level ended before " << step.word;
            ShotResult shot;
            std::string why;
            ASSERT_TRUE(TakeStep(player, step, &shot, why)) << "level " << level << ": " << step.word << ": " << why;
            if (step.IsShot()) hashes.push_back(shot.hash);
        }
        EXPECT_EQ(CompareHashes(table, level, hashes), "") << "level " << level;
        ASSERT_NE(player.model(), nullptr);
        EXPECT_EQ(player.model()->state(), PlayState::Won) << "level " << level;
        player.SettleEnd();
        EXPECT_EQ(player.state(), GameState::WinMenu) << "level " << level << ": on to the win screen";
        ++levels;
    }
    EXPECT_EQ(levels, 300);
}

}  // namespace
}  // namespace gp
