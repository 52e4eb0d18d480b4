// The tip panel of the goal banner, and the tip each level has.
#include <gtest/gtest.h>

#include "core/GameStateStore.h"
#include "platform/UIText.h"
#include "rules/Tutorial.h"
#include "support/GameHarness.h"

namespace gp {
namespace {

// Pins the number that TipFor gives for a level, with -1 for a level without a tip, then plays one
// level of each sort to see what the goal banner does with it. The second test listens for the
// first game status after the start, because by then the tip panel has been either hidden or
// filled in.
TEST(Tutorial, EachLevelHasItsTip) {
    const std::pair<int, int> table[] = {{1, 0},   {8, 7},   {9, -1},  {11, 8},  {15, 9}, {17, 10},
                                         {26, 11}, {41, 12}, {12, -1}, {0, -1},  {42, -1}};
    for (auto [level, tip] : table) EXPECT_EQ(Tutorial::TipFor(level), tip) << level;
}

TEST(Tutorial, ALevelWithoutATipGoesOnAtOnceAndOneWithATipShowsIt) {
    const char* level = "MODE 0\nSIZE 11/20\nLIMIT 0/10\nCOLOR LIMIT 3\nSTARS 20/500/900\n1 1 2 2 3 3 1 1 2 2 3\n";
    for (int n : {9, 41}) {
        SCOPED_TRACE(n);
        test::GameHarness h(level, n);
        GameObject* panel = h.scene->Find("Canvas")->Find("PrePlayBanner")->Find("Panel");
        ASSERT_NE(panel, nullptr);
        std::vector<GameState> told;
        int id = GameStateStore::Of(h.game).OnStatus.Add([&](GameState s) { told.push_back(s); });
        GameObject* tipBox = nullptr;
        for (GameObject* c : h.scene->Find("Canvas")->Find("PrePlayBanner")->children())
            if (c->GetComponent<Tutorial>()) tipBox = c;
        ASSERT_NE(tipBox, nullptr);
        // The cap of 400 frames turns a status that never comes into failed checks below instead
        // of an endless loop.
        for (int i = 0; i < 400 && told.empty(); ++i) h.Frames(1);  // until the banner shows
        h.Frames(2);
        // The listener writes to told, which is destroyed before the harness, so it must be
        // removed before the iteration ends.
        GameStateStore::Of(h.game).OnStatus.Remove(id);
        if (n == 9) {
            EXPECT_FALSE(tipBox->activeSelf()) << "no tip: the panel hides";
        } else {
            EXPECT_TRUE(tipBox->activeSelf());
            EXPECT_EQ(tipBox->GetComponent<Tutorial>()->label->text, "A light bubble blasts its whole row");
        }
    }
}

}  // namespace
}  // namespace gp
