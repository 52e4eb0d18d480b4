// The stock initialiser stores the three stocks and refills empty water.
#include <gtest/gtest.h>

#include "platform/Context.h"
#include "platform/Scene.h"
#include "core/PrefKeys.h"
#include "progress/inventory.h"
#include "support/GameHarness.h"

namespace gp {
namespace {

// Each case stores starting stocks, runs the initialiser for one frame and reads the preferences
// back: water of 0 becomes 1, and other amounts stay.
TEST(inventory, StoresTheStocksAndGivesOneWaterWhenItIsEmpty) {
    struct Case {
        int water, leaf, triple;
        int waterAfter;
    } cases[] = {{0, 0, 0, 1}, {3, 2, 1, 3}, {0, 4, 0, 1}};
    for (auto c : cases) {
        Context game;
        ASSERT_TRUE(test::PrepareHeadless(game));
        keys::totalWater.Set(game.prefs(), c.water);
        keys::totalTriple.Set(game.prefs(), c.triple);
        // A leaf count of 0 is left unset rather than stored, so the Has check below can pass only
        // if the initialiser wrote the key itself.
        if (c.leaf) keys::totalLeaf.Set(game.prefs(), c.leaf);
        Scene scene(game);
        scene.CreateObject("inventory")->AddComponent<inventory>();
        scene.RunFrames(1);
        EXPECT_EQ(keys::totalWater.Get(scene.context().prefs()), c.waterAfter);
        EXPECT_TRUE(keys::totalLeaf.Has(scene.context().prefs())) << "an absent stock is stored as 0";
        EXPECT_EQ(keys::totalLeaf.Get(scene.context().prefs()), c.leaf);
        EXPECT_EQ(keys::totalTriple.Get(scene.context().prefs()), c.triple);
    }
}

}  // namespace
}  // namespace gp
