// The level reward on the win screen: 50 gems for level 40, 5 power-up
// bubbles of a random kind for level 100 and for the levels above 130 that
// are multiples of 20, granted once, over the win screen.
#include "core/GameStateStore.h"
#include "platform/Context.h"
#include "progress/reward.h"

#include <gtest/gtest.h>

#include "core/PrefKeys.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "rules/AnimationManager.h"
#include "support/GameHarness.h"

namespace gp {
namespace {

const char* kLevel = "MODE 0\nSIZE 11/20\nLIMIT 0/10\nCOLOR LIMIT 3\nSTARS 20/500/900\n1 1 2 2 3 3 1 1 2 2 3\n";

int Stocks(const Prefs& p) { return keys::totalTriple.Get(p) + keys::totalLeaf.Get(p) + keys::totalWater.Get(p); }

struct Won {
    bool popup = false;
    int bubbles = 0, gems = 0;  // gems: what the win added
    std::string granted;
};

// Wins `level` on a fresh save (its win screen opens 2 s after WinMenu):
// whether the reward pop-up came, and what the save holds afterwards.
Won Win(int level) {
    test::GameHarness h(kLevel, level);
    h.Frames(200);
    const int gemsBefore = keys::gem.Get(h.game.prefs());
    GameStateStore::Of(h.game).Set(GameState::WinMenu);
    h.Seconds(2.2f);
    GameObject* popup = h.scene->Find("Canvas/RewardPopup");
    const bool shown = popup && popup->activeInHierarchy();
    if (shown) {
        EXPECT_EQ(h.scene->Find("Canvas/MenuComplete"), nullptr) << "the pop-up covers the win screen";
        auto* r = popup->GetComponent<reward>();
        EXPECT_FALSE(r->quantity->text.empty());
        popup->GetComponent<AnimationManager>()->CloseMenu();
        h.Frames(2);
        EXPECT_NE(h.scene->Find("Canvas/MenuComplete"), nullptr) << "and gives it back as it goes";
    }
    return {shown, Stocks(h.game.prefs()), keys::gem.Get(h.game.prefs()) - gemsBefore,
            keys::reward(level).Get(h.game.prefs())};
}

TEST(LevelReward, LevelFortyPaysFiftyGemsOnTheFirstWinOnly) {
    {
        test::GameHarness h(kLevel, 40);
        h.Frames(200);
        keys::gem.Set(h.game.prefs(), 7);
        GameStateStore::Of(h.game).Set(GameState::WinMenu);
        h.Seconds(2.2f);
        EXPECT_EQ(keys::gem.Get(h.game.prefs()), 57);
        EXPECT_EQ(keys::reward(40).Get(h.game.prefs()), "true");
        GameObject* amount = h.scene->Find("Canvas/RewardPopup/Panel/Content/quantity");
        ASSERT_NE(amount, nullptr);
        EXPECT_EQ(amount->GetComponent<UIText>()->text, "50");
        EXPECT_EQ(Stocks(h.game.prefs()), 0);
    }
    // Level 40 won again later, with its reward granted before.
    test::GameHarness again(kLevel, 40);
    again.Frames(200);
    keys::gem.Set(again.game.prefs(), 57);
    keys::reward(40).Set(again.game.prefs(), "true");
    GameStateStore::Of(again.game).Set(GameState::WinMenu);
    again.Seconds(2.2f);
    EXPECT_EQ(again.scene->Find("Canvas/RewardPopup"), nullptr) << "no pop-up";
    EXPECT_NE(again.scene->Find("Canvas/MenuComplete"), nullptr);
    EXPECT_EQ(keys::gem.Get(again.game.prefs()), 57) << "and nothing added";
}

TEST(LevelReward, WhichLevelsPayBubblesAndWhichNothing) {
    const struct {
        int level;
        bool popup;
        int bubbles;
    } cases[] = {{100, true, 5}, {120, false, 0}, {140, true, 5}, {150, false, 0}, {160, true, 5}, {39, false, 0}};
    for (auto c : cases) {
        SCOPED_TRACE(c.level);
        const Won w = Win(c.level);
        EXPECT_EQ(w.popup, c.popup);
        EXPECT_EQ(w.bubbles, c.bubbles);
        EXPECT_EQ(w.gems, 0);
        EXPECT_EQ(w.granted, c.popup ? "true" : "false");
    }
}

TEST(LevelReward, TheKindOfBubblesIsDrawnAtRandomAndShown) {
    std::set<std::string> kinds;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        test::GameHarness h(kLevel, 140, seed);
        h.Frames(200);
        GameStateStore::Of(h.game).Set(GameState::WinMenu);
        h.Seconds(2.2f);
        auto* r = h.scene->Find("Canvas/RewardPopup")->GetComponent<reward>();
        const std::shared_ptr<Sprite> shown = r->rewardImg->sprite;
        for (const keys::IntKey* k : {&keys::totalTriple, &keys::totalLeaf, &keys::totalWater})
            if (k->Get(h.game.prefs()) == 5) kinds.insert(k->name());
        EXPECT_EQ(Stocks(h.game.prefs()), 5);
        // The picture is the one of the stock that grew (entries 1, 2, 3).
        const size_t entry = keys::totalTriple.Get(h.game.prefs()) ? 1 : keys::totalLeaf.Get(h.game.prefs()) ? 2 : 3;
        EXPECT_EQ(shown, r->rewardList[entry]->sprite);
        EXPECT_EQ(r->quantity->text, "5");
    }
    EXPECT_EQ(kinds.size(), 3u) << "every kind comes up";
}

}  // namespace
}  // namespace gp
