// The stock initialiser stores the three stocks and refills empty water.
#include <gtest/gtest.h>

#include "platform/Scene.h"
#include "core/PrefKeys.h"
#include "progress/inventory.h"
#include "support/GameHarness.h"

namespace gp {
namespace {

// Puts an inventory component into a new scene for each row of starting stocks, runs one frame and
// reads the stored keys back.
TEST(inventory, StoresTheStocksAndGivesOneWaterWhenItIsEmpty) {
    ASSERT_TRUE(test::PrepareHeadless());
    struct Case {
        int water, leaf, triple;
        int waterAfter;
    } cases[] = {{0, 0, 0, 1}, {3, 2, 1, 3}, {0, 4, 0, 1}};
    for (auto c : cases) {
        Prefs::Current().DeleteAll();
        keys::totalWater.Set(c.water);
        keys::totalTriple.Set(c.triple);
        // A leaf of 0 is left unset, so in the first row the key can exist afterwards only if the
        // component wrote it.
        if (c.leaf) keys::totalLeaf.Set(c.leaf);
        Scene scene;
        scene.CreateObject("inventory")->AddComponent<inventory>();
        scene.RunFrames(1);
        EXPECT_EQ(keys::totalWater.Get(), c.waterAfter);
        EXPECT_TRUE(keys::totalLeaf.Has()) << "an absent stock is stored as 0";
        EXPECT_EQ(keys::totalLeaf.Get(), c.leaf);
        EXPECT_EQ(keys::totalTriple.Get(), c.triple);
    }
}

}  // namespace
}  // namespace gp
