// The level map: which levels are open, the character and the ring at the
// current level, the two star displays, the total of stars, choosing open
// and locked levels by tapping them, results recorded through the progress
// store, and the return to the map after a win.
#include "core/GameStateStore.h"
#include "platform/Context.h"
#include "progress/LevelsMap.h"

#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/Tween.h"
#include "progress/IMapProgressManager.h"
#include "rules/GameEvent.h"
#include "support/MapHarness.h"

namespace gp {
namespace {

// The first value goes to level 1, the next to level 2, and so on. A 0 in the list is set like any
// other value, and levels past the end of the list are left untouched.
void Stars(Prefs& prefs, std::initializer_list<int> perLevel) {
    int n = 1;
    for (int s : perLevel) keys::StarsCount(n++).Set(prefs, s);
}

// False for an unset reference as well as for an object switched off, so an EXPECT_FALSE on it
// does not tell the two apart.
bool Shown(const Ref<GameObject>& r) { return r.get() && r->activeSelf(); }

TEST(LevelsMap, AFreshProfileOpensOnlyLevelOneWithTheCharacterAndRingThere) {
    test::MapHarness h(12);
    ASSERT_EQ(h.map().GetMapLevels().size(), 12u) << "one level object per shipped level";
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(h.Level(n)->gameObject()->name, "Level" + std::to_string(n));
        EXPECT_EQ(h.Level(n)->IsLocked, n > 1);
        EXPECT_EQ(Shown(h.Level(n)->Lock), n > 1);
        EXPECT_EQ(Shown(h.Level(n)->levelCircle), n == 1);
        EXPECT_EQ(Shown(h.Level(n)->iconAnim), n == 1);
    }
    EXPECT_EQ(h.map().CharacterLevel.get(), h.Level(1));
    EXPECT_EQ(h.character().gameObject()->position(), h.Level(1)->PathPivot->position());
    GameObject* ring = h.Level(1)->levelCircle.get();
    EXPECT_TRUE(Tweens::IsTweening(ring)) << "the ring pulses";
    const float before = ring->localScale().x;
    // The pulse restarts after it reaches its peak, so this time has to land while the ring is
    // still growing.
    h.Seconds(0.35f);
    EXPECT_GT(ring->localScale().x, before) << "it grows towards 1.4 and starts again";
    EXPECT_EQ(GameStateStore::Of(h.game).Get(), GameState::Map);
    const Vector2 view = h.camera().position();
    EXPECT_NEAR(view.x, 0, 1e-4f) << "the view is centred on the valley";
    // The expected view comes from the camera's own Clamp, so the check holds whatever the bounds
    // and the window's shape are.
    EXPECT_EQ(h.camera().Clamp(h.Level(1)->gameObject()->position().xy()), view) << "and as near the character as it may be";
}

TEST(LevelsMap, TheStarDisplaysShowTheBestStarsOfOpenLevels) {
    // Levels 1 to 5 have stars, so level 6 is open with none of its own, and level 7 is locked
    // because level 6 has none.
    test::MapHarness open(12, [](Context& game) { Stars(game.prefs(), {1, 1, 2, 3, 2}); });
    const struct {
        int level, stars;
        bool locked;
    } table[] = {{1, 1, false}, {2, 1, false}, {3, 2, false}, {4, 3, false}, {5, 2, false}, {6, 0, false}, {7, 0, true}};
    for (auto c : table) {
        SCOPED_TRACE(c.level);
        MapLevel* l = open.Level(c.level);
        EXPECT_EQ(l->IsLocked, c.locked);
        EXPECT_EQ(Shown(l->Lock), c.locked);
        EXPECT_EQ(Shown(l->Star1), c.stars > 0);
        EXPECT_EQ(Shown(l->Star2), c.stars > 1);
        EXPECT_EQ(Shown(l->Star3), c.stars > 2);
        // The index is the star count. Separate stars add up while solid ones exclude each other:
        // level 3 with 2 stars shows Star1 and Star2, but of the solid pictures only SolidStars2.
        const Ref<GameObject>* solid[] = {&l->SolidStars0, &l->SolidStars1, &l->SolidStars2, &l->SolidStars3};
        // The solid picture is expected to match the count even while its hoster is switched off.
        for (int k = 0; k < 4; ++k) EXPECT_EQ(Shown(*solid[k]), k == c.stars) << "solid " << k;
        EXPECT_TRUE(Shown(l->StarsHoster)) << "separated stars are the map's style";
        EXPECT_FALSE(Shown(l->SolidStarsHoster));
    }
    open.map().SetStarsType(StarsType::Solid);
    EXPECT_FALSE(Shown(open.Level(3)->StarsHoster));
    EXPECT_TRUE(Shown(open.Level(3)->SolidStarsHoster));
}

TEST(LevelsMap, ALockedLevelShowsNoStarsWhateverItHolds) {
    // Level 1 has no stars, which keeps level 2 locked although 3 stars are stored for it.
    test::MapHarness h(12, [](Context& game) { Stars(game.prefs(), {0, 3}); });
    MapLevel* l = h.Level(2);
    EXPECT_TRUE(l->IsLocked);
    EXPECT_EQ(l->StarsCount, 3) << "the stored stars are kept";
    EXPECT_FALSE(Shown(l->Star1));
    // In the solid style a locked level looks like one with zero stars, not like one with no
    // picture at all.
    EXPECT_TRUE(Shown(l->SolidStars0));
    EXPECT_TRUE(Shown(l->Lock));
}

TEST(LevelsMap, TotalStarIsTheSumOverOpenLevelsAfterTheMapStarts) {
    // A stale total from an earlier run, and a locked level holding stars.
    test::MapHarness h(12, [](Context& game) {
        // Level 4 is open because level 3 has a star, but it adds 0 itself: 3 + 2 + 1 + 0 = 6.
        // Counting locked level 5 too would give 9, and the stale total is neither.
        Stars(game.prefs(), {3, 2, 1, 0, 3});
        keys::totalStar.Set(game.prefs(), 40);
    });
    EXPECT_EQ(keys::totalStar.Get(h.game.prefs()), 6) << "levels 1 to 4 are open; level 5 is locked behind a level without stars";
    // Two stars on level 4 also open level 5, so the 3 stars already stored there start to count
    // in the same step.
    LevelsMap::CompleteLevel(*h.scene, 4, 2);
    EXPECT_EQ(keys::StarsCount(4).Get(h.game.prefs()), 2);
    EXPECT_FALSE(h.Level(5)->IsLocked) << "the map is updated at once";
    // The new sum is 11. Adding it to the previous total of 6 would give 17.
    EXPECT_EQ(keys::totalStar.Get(h.game.prefs()), 3 + 2 + 1 + 2 + 3) << "rebuilt, not added twice";
    LevelsMap::CompleteLevel(*h.scene, 4, 1);
    EXPECT_EQ(keys::StarsCount(4).Get(h.game.prefs()), 2) << "the best result is kept";
}

TEST(LevelsMap, ResultsForLockedLevelsOrWithBadStarCountsAreRefused) {
    test::MapHarness h(12, [](Context& game) { Stars(game.prefs(), {1}); });
    // Level 5 is refused for being locked, with a star count that is valid. Level 2 is open, so
    // there only the count can be the reason; 0 and 4 lie just outside the accepted 1 to 3.
    const struct {
        int level, stars;
        const char* message;
    } cases[] = {{5, 2, "Can't complete locked level 5."},
                 {2, 0, "Can't complete level 2. Invalid stars count 0."},
                 {2, 4, "Can't complete level 2. Invalid stars count 4."}};
    for (auto c : cases) {
        // A fresh capture for each case, so a message logged for an earlier one cannot satisfy
        // this one.
        LogCapture log;
        LevelsMap::CompleteLevel(*h.scene, c.level, c.stars);
        EXPECT_TRUE(log.Contains(c.message)) << c.message;
        // Has and not Get: a refused result must leave no key behind, not even one holding 0.
        EXPECT_FALSE(keys::StarsCount(c.level).Has(h.game.prefs()));
    }
    LevelsMap::CompleteLevel(*h.scene, 2);
    EXPECT_EQ(keys::StarsCount(2).Get(h.game.prefs()), 1) << "the one-argument form records one star";
    // No frames are run before the checks that follow, so clearing has to lock the levels and put
    // the character back by itself.
    LevelsMap::ClearAllProgress(*h.scene);
    EXPECT_FALSE(keys::StarsCount(1).Has(h.game.prefs()));
    EXPECT_TRUE(h.Level(2)->IsLocked);
    EXPECT_EQ(h.map().CharacterLevel.get(), h.Level(1));
}

TEST(LevelsMap, TappingAnOpenLevelChoosesItAndTheCharacterWalksThere) {
    test::MapHarness h(12, [](Context& game) { Stars(game.prefs(), {2, 1, 3}); });
    std::vector<int> selected, reached;
    // Two events are watched: this one belongs to the game and comes with the tap, while the map's
    // LevelReached comes when the walk ends.
    int s = LevelSelection::Of(h.game).Add([&](const void*, LevelReachedEventArgs a) { selected.push_back(a.Number); });
    h.map().LevelReached.Add([&](const void*, LevelReachedEventArgs a) { reached.push_back(a.Number); });
    EXPECT_EQ(h.map().CharacterLevel.get(), h.Level(4)) << "the character stands at the highest open level";
    h.TapLevel(2);
    EXPECT_EQ(selected, std::vector<int>{2});
    EXPECT_EQ(keys::OpenLevel.Get(h.game.prefs()), 2) << "the profile stores the choice";
    EXPECT_EQ(GameStateStore::Of(h.game).Get(), GameState::PlayMenu) << "and opens the pre-level screen";
    EXPECT_TRUE(h.character().IsRunning());
    // Long enough for the walk back from level 4 to level 2. One entry in reached means the
    // arrival is reported for the destination only, with nothing for level 3 between them.
    h.Seconds(3);
    EXPECT_EQ(reached, std::vector<int>{2});
    EXPECT_EQ(h.map().CharacterLevel.get(), h.Level(2));
    EXPECT_EQ(h.character().gameObject()->position(), h.Level(2)->PathPivot->position());
    LevelSelection::Of(h.game).Remove(s);
}

TEST(LevelsMap, TappingALockedLevelRaisesNothingAndSaysWhy) {
    // Stars on level 1 alone open levels 1 and 2, so both levels tapped below are locked.
    test::MapHarness h(12, [](Context& game) { Stars(game.prefs(), {2}); });
    int selected = 0;
    // The handler refers to a local that is destroyed before the harness, so it is removed by its
    // id at the end of the test.
    int s = LevelSelection::Of(h.game).Add([&](const void*, LevelReachedEventArgs) { ++selected; });
    LogCapture log;
    h.TapLevel(5);
    EXPECT_EQ(selected, 0);
    EXPECT_TRUE(log.Contains("Can't go to locked level number 5.")) << "with walking chosen";
    EXPECT_FALSE(h.character().IsRunning());
    EXPECT_EQ(GameStateStore::Of(h.game).Get(), GameState::Map);
    EXPECT_FALSE(keys::OpenLevel.Has(h.game.prefs()));
    // The way of travelling picks the wording of the refusal. Another level is tapped this time,
    // so the first message cannot be taken for the second.
    h.map().TranslationType = TranslationType::Teleportation;
    h.TapLevel(6);
    EXPECT_TRUE(log.Contains("Can't jump to locked level number 6."));
    EXPECT_EQ(selected, 0);
    LevelSelection::Of(h.game).Remove(s);
}

TEST(LevelsMap, ADragThatStartsOnALevelOnlyMovesTheMap) {
    // Levels 1 to 7 are open, so a plain tap on level 3 would choose it, and only the drag can
    // explain that nothing is selected.
    test::MapHarness h(12, [](Context& game) { Stars(game.prefs(), {2, 2, 2, 2, 2, 2}); });
    int selected = 0;
    int s = LevelSelection::Of(h.game).Add([&](const void*, LevelReachedEventArgs) { ++selected; });
    h.Show(3);
    // Taken after Show, because moving the view changes where the level lies on the screen.
    const Vector2 at = h.ScreenOf(h.Level(3)->gameObject()->position());
    const float before = h.camera().position().y;
    h.Drag(at, {0, 120}, 12, 2);
    EXPECT_GT(h.camera().position().y, before + 1) << "the finger pulled the valley down: the view went up it";
    EXPECT_EQ(selected, 0) << "the level came along under the finger, yet it was a drag";
    h.Frames(60);
    LevelSelection::Of(h.game).Remove(s);
}

TEST(LevelsMap, AWinBelowTheFirstStarKeepsTheNextLevelLocked) {
    // The win wrote no stars (below the first threshold); "Won" is still set.
    test::MapHarness h(12, [](Context& game) {
        // Won together with OpenLevel 1 says that level 1 was just won, but no star is stored for
        // it. What is open follows from the stars and not from Won.
        keys::Won.Set(game.prefs(), 1);
        keys::OpenLevel.Set(game.prefs(), 1);
        keys::levelForAd.Set(game.prefs(), 1);
    });
    h.Seconds(2);
    EXPECT_TRUE(h.Level(2)->IsLocked);
    // Won is used up even though no level opened and the character did not move.
    EXPECT_EQ(keys::Won.Get(h.game.prefs()), 0) << "the map has reacted";
    EXPECT_EQ(GameStateStore::Of(h.game).Get(), GameState::Map) << "no pre-level screen opens for a locked level";
    EXPECT_EQ(h.map().CharacterLevel.get(), h.Level(1));
}

TEST(LevelsMap, AfterAWinTheCharacterWalksOnAndTheNextLevelOpens) {
    test::MapHarness h(12, [](Context& game) {
        // These stars open level 4. Without a win to react to, the character would start there, as
        // in the tapping test above.
        Stars(game.prefs(), {3, 2, 1});
        keys::Won.Set(game.prefs(), 1);
        keys::OpenLevel.Set(game.prefs(), 3);
        keys::levelForAd.Set(game.prefs(), 1);
    });
    EXPECT_EQ(h.map().CharacterLevel.get(), h.Level(3)) << "she starts at the level just won";
    // The ring follows the highest open level, not the place where the character stands.
    EXPECT_TRUE(Shown(h.Level(4)->levelCircle)) << "the ring is already at the level opened";
    h.Frames(2);
    EXPECT_TRUE(h.character().IsRunning());
    EXPECT_EQ(GameStateStore::Of(h.game).Get(), GameState::Map) << "the pre-level screen waits for her";
    h.Seconds(3);
    EXPECT_EQ(h.map().CharacterLevel.get(), h.Level(4));
    EXPECT_EQ(GameStateStore::Of(h.game).Get(), GameState::PlayMenu);
    // The map moves the stored choice on from 3 to 4 itself, with no tap.
    EXPECT_EQ(keys::OpenLevel.Get(h.game.prefs()), 4);
}

TEST(LevelsMap, WinningTheLastLevelShowsTheCongratulations) {
    test::MapHarness h(12, [](Context& game) {
        // Every level has a star, and there is no level 13 to walk to.
        for (int n = 1; n <= 12; ++n) keys::StarsCount(n).Set(game.prefs(), 1);
        keys::Won.Set(game.prefs(), 1);
        keys::OpenLevel.Set(game.prefs(), 12);
        keys::levelForAd.Set(game.prefs(), 3);
    });
    h.Seconds(1);
    EXPECT_NE(h.scene->Find("Canvas/CongratulationsMenu"), nullptr) << "shown";
    EXPECT_EQ(GameStateStore::Of(h.game).Get(), GameState::Map);
    // She stays at the last level, and no pre-level screen opens.
    EXPECT_EQ(h.map().CharacterLevel.get(), h.Level(12));
}

TEST(LevelsMap, AnotherProgressStoreCanTakeThePreferencesPlace) {
    struct Memory final : IMapProgressManager {
        std::map<int, int> stars;
        // Looks before indexing, since operator[] on a std::map would insert an entry for a level
        // that was only asked about. An unknown level has 0 stars.
        int LoadLevelStarsCount(int level) override { return stars.count(level) ? stars[level] : 0; }
        // Overwrites without comparing, so this store does not itself keep the better of two
        // results.
        void SaveLevelStarsCount(int level, int n) override { stars[level] = n; }
        void ClearLevelProgress(int level) override { stars.erase(level); }
    };
    // The test keeps a share of its own, so the store outlives the harness in the block below.
    auto memory = std::make_shared<Memory>();
    memory->stars = {{1, 3}, {2, 3}};
    {
        // The store is replaced in the setup step, so the map already reads its first stars from
        // it: levels 1 and 2 have 3 each, which opens level 3.
        test::MapHarness h(12, [&](Context& game) { LevelsMap::OverrideMapProgressManager(game, memory); });
        EXPECT_FALSE(h.Level(3)->IsLocked);
        EXPECT_TRUE(h.Level(4)->IsLocked);
        EXPECT_EQ(h.map().CharacterLevel.get(), h.Level(3));
        EXPECT_FALSE(keys::StarsCount(1).Has(h.game.prefs())) << "nothing went to the preference store";
    }
    // The number is padded with zeros to three digits, and one that already has three stays as it
    // is. Saved profiles are read by these keys, so a change of format would lose their stars.
    EXPECT_EQ(PreferenceMapProgressManager::GetLevelKey(7), "Level.007.StarsCount");
    EXPECT_EQ(PreferenceMapProgressManager::GetLevelKey(123), "Level.123.StarsCount");
}

}  // namespace
}  // namespace gp
