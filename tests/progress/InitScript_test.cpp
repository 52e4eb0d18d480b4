// The player profile: the first launch, the one wallet (an old save's two
// balances folded into it), the life operations and their cap, what is
// stored on the way out, a life at stake, and choosing a level.
#include <gtest/gtest.h>

#include "core/GameStateStore.h"
#include "rules/PlayerProfile.h"
#include "platform/Context.h"
#include "platform/Canvas.h"
#include "platform/Clock.h"
#include "content/ContentParts.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/UIImage.h"
#include "platform/UIRect.h"
#include "progress/InitScript.h"
#include "core/PrefKeys.h"
#include "rules/GameEvent.h"
#include "core/SoundBase.h"
#include "support/GameHarness.h"

namespace gp {
namespace {

// Drives the player profile from outside and compares three views of it: the keys in the
// preference store, the answers of PlayerProfile, and scene objects such as the sound source. The
// fixture gives a headless scene with a simulated clock, and a test starts a profile in it,
// changes keys or calls an operation, then checks. Where a save has to exist before start-up, a
// bare Context is filled and Begin is called on its profile directly. Pausing, quitting and
// loading another scene are driven through the scene, as the profile stores or settles things
// then.
class ProfileTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test goes on with an
    // unprepared context.
    void SetUp() override {
        ASSERT_TRUE(test::PrepareHeadless(scene.context()));
        // Exit times are checked below as exact text counted from this instant, so it is set
        // before a profile starts.
        scene.context().clock().UseSimulated(*Clock::Parse("2025-03-01T10:00:00"));
        content::EnsurePersistentObjects(scene);
    }
    void TearDown() override { scene.context().clock().UseSimulated(*Clock::Parse(Clock::kDefaultStart)); }
    // Each call adds one more profile object to the same scene. The first test reads the store
    // right afterwards without running a frame, so start-up has to be finished when AddComponent
    // returns.
    InitScript* StartProfile() { return scene.CreateObject("Profile")->AddComponent<InitScript>(); }
    Scene scene;
};

TEST_F(ProfileTest, TheFirstLaunchGivesTheStartingValuesOnce) {
    StartProfile();
    Prefs& prefs = scene.context().prefs();
    EXPECT_EQ(keys::Lauched.Get(prefs), 1);
    EXPECT_EQ(keys::Lifes.Get(prefs), 5);
    EXPECT_EQ(keys::gem.Get(prefs), 20) << "the first gems are in the wallet";
    EXPECT_FALSE(keys::Gems.Has(prefs)) << "and there is no second balance";
    EXPECT_EQ(keys::Music.Get(prefs), 1.0f);
    EXPECT_EQ(keys::Sound.Get(prefs), 1);
    EXPECT_EQ(PlayerProfile::Of(scene.context()).Lives(), 5);
    EXPECT_EQ(PlayerProfile::Of(scene.context()).Gems(), 20);
    EXPECT_EQ(SoundBase::In(scene)->audioSource->volume, 1.0f) << "the game is not silent";
    // These values differ from the starting 20 gems, sound on and 5 lives, so a second start that
    // handed them out again would show below. No simulated time passes, so the 2 lives do not
    // grow.
    keys::gem.Set(prefs, 3);
    keys::Sound.Set(prefs, 0);
    keys::Lifes.Set(prefs, 2);
    StartProfile();  // the next scene's profile
    EXPECT_EQ(PlayerProfile::Of(scene.context()).Gems(), 3) << "a later start keeps what the player has";
    EXPECT_EQ(PlayerProfile::Of(scene.context()).Lives(), 2);
    EXPECT_EQ(SoundBase::In(scene)->audioSource->volume, 0.0f) << "and the player's sound switch";
}

// Begin adds the old Gems key to gem and removes it, so a second Begin finds nothing to add. With
// the key left in place, 55 would become 75.
TEST(Profile, AnOldSavesTwoBalancesBecomeOneWalletOnce) {
    // The third sum, 1300000000, is cut to the wallet's top of 1000000000. In the fourth the -50
    // counts as 0 before the 8 is added, which gives 8 and not -42.
    const struct {
        int gem, Gems, wallet;
    } cases[] = {{35, 20, 55}, {0, 20, 20}, {700000000, 600000000, 1000000000}, {-50, 8, 8}};
    for (auto c : cases) {
        SCOPED_TRACE(std::to_string(c.gem) + " + " + std::to_string(c.Gems));
        Context game;
        // Marks the save as launched before, so Begin does not bring in the starting gems.
        keys::Lauched.Set(game.prefs(), 1);
        keys::gem.Set(game.prefs(), c.gem);
        keys::Gems.Set(game.prefs(), c.Gems);
        // The capture spans both Begin calls, so the single warning allowed for -50 also shows
        // that the corrected balance is not reported again.
        LogCapture log;
        PlayerProfile::Of(game).Begin();
        EXPECT_EQ(PlayerProfile::Of(game).Gems(), c.wallet);
        EXPECT_FALSE(keys::Gems.Has(game.prefs()));
        PlayerProfile::Of(game).Begin();
        EXPECT_EQ(PlayerProfile::Of(game).Gems(), c.wallet) << "once";
        EXPECT_EQ(log.Warnings().size(), c.gem < 0 ? 1u : 0u) << "a wallet below 0 is named";
    }
}

TEST_F(ProfileTest, LivesStayBetweenZeroAndTheCap) {
    StartProfile();
    PlayerProfile& profile = PlayerProfile::Of(scene.context());
    profile.AddLife(1);
    EXPECT_EQ(profile.Lives(), 5) << "AddLife at full lives";
    EXPECT_EQ(keys::Lifes.Get(scene.context().prefs()), 5);
    // SpendLife works from the stored key: the 0 written here counts without a Reload.
    keys::Lifes.Set(scene.context().prefs(), 0);
    profile.SpendLife(1);
    EXPECT_EQ(profile.Lives(), 0) << "SpendLife with no life left";
    keys::Lifes.Set(scene.context().prefs(), 1);
    // Asking for 3 with 1 life left stops at 0 and not at -2.
    profile.SpendLife(3);
    EXPECT_EQ(keys::Lifes.Get(scene.context().prefs()), 0);
    profile.RestoreLifes();
    EXPECT_EQ(keys::Lifes.Get(scene.context().prefs()), 5);
}

TEST_F(ProfileTest, TheWalletNeverGoesBelowZeroNorPastItsTop) {
    StartProfile();
    PlayerProfile& wallet = PlayerProfile::Of(scene.context());
    // Spending is all or nothing: 10 from 9 is refused and leaves 9. Spending 0 succeeds even from
    // an empty wallet, while a negative amount is refused, so spending -3 does not raise 5 to 8.
    struct Case {
        int have, spend;
        bool done;
        int left;
    } cases[] = {{20, 5, true, 15}, {10, 10, true, 0}, {0, 0, true, 0}, {9, 10, false, 9}, {0, 1, false, 0},
                 {5, -3, false, 5}};
    for (const Case& c : cases) {
        wallet.SetGems(c.have);
        // Opened after SetGems and anew for each case, so it holds the errors of this one
        // SpendGems.
        LogCapture log;
        EXPECT_EQ(wallet.SpendGems(c.spend), c.done) << c.have << " - " << c.spend;
        EXPECT_EQ(wallet.Gems(), c.left);
        EXPECT_EQ(keys::gem.Get(scene.context().prefs()), c.left);
        EXPECT_EQ(log.Errors().empty(), c.done) << "a refusal is reported as the caller's fault";
    }
    wallet.SetGems(2147483647);
    EXPECT_EQ(wallet.Gems(), PlayerProfile::kMaxGems);
    wallet.AddGems(10);
    EXPECT_EQ(wallet.Gems(), PlayerProfile::kMaxGems) << "a sum stops at the top";
    // Unlike SpendGems, AddGems takes a negative amount; one larger than the balance ends at 0.
    wallet.AddGems(-2147483647);
    EXPECT_EQ(wallet.Gems(), 0);
}

TEST_F(ProfileTest, EveryLeavingStoresTheCountdownReadingFromALevelToo) {
    StartProfile();
    PlayerProfile& profile = PlayerProfile::Of(scene.context());
    Prefs& prefs = scene.context().prefs();
    // Below the cap of 5 a countdown runs, here from a whole interval of 960 s. The clock moves
    // after Reload, so 60 s later 900 are left.
    keys::Lifes.Set(prefs, 3);
    profile.Reload();
    scene.context().clock().Jump(60);
    scene.SetApplicationPaused(true);
    EXPECT_EQ(keys::DateOfExit.Get(prefs), "2025-03-01T10:01:00");
    EXPECT_EQ(keys::RestLifeTimer.Get(prefs), 900.f);
    EXPECT_EQ(keys::Lifes.Get(prefs), 3);
    scene.SetApplicationPaused(false);

    scene.context().clock().Jump(60);
    scene.LoadSceneNow("game");  // the profile of the closing scene stores
    EXPECT_EQ(keys::DateOfExit.Get(prefs), "2025-03-01T10:02:00");
    // The pause and the scene change did not restart the countdown: 960 - 60 - 60 = 840 s were
    // left, and 600 s in the level make it 240.
    scene.context().clock().Jump(600);
    scene.RunFrames(2);
    scene.LoadSceneNow("testbed");  // the time in a level counts as any other
    EXPECT_EQ(keys::DateOfExit.Get(prefs), "2025-03-01T10:12:00");
    EXPECT_EQ(keys::RestLifeTimer.Get(prefs), 240.f);
}

TEST_F(ProfileTest, ALifeAtStakeIsLostByARunThatEndsThere) {
    StartProfile();
    PlayerProfile& profile = PlayerProfile::Of(scene.context());
    profile.StakeLife();
    // Clears the stake, so the quit that follows has nothing to take from the 5 lives.
    profile.KeepStakedLife();
    scene.ApplicationQuit();
    EXPECT_EQ(profile.Lives(), 5) << "kept: a continue was bought";
    profile.StakeLife();
    scene.ApplicationQuit();
    EXPECT_EQ(profile.Lives(), 4) << "quitting at the offer loses it";
    EXPECT_FALSE(profile.LifeAtStake());
    scene.ApplicationQuit();
    EXPECT_EQ(profile.Lives(), 4) << "once";

    // A run killed at the offer: the next run's start loses it.
    Context next;
    // Without this mark Begin would be a first launch and put 5 lives over the 3. The stake is a
    // stored key, which is how it outlasts a run that ended without ApplicationQuit.
    keys::Lauched.Set(next.prefs(), 1);
    keys::Lifes.Set(next.prefs(), 3);
    keys::lifeAtStake.Set(next.prefs(), 1);
    PlayerProfile::Of(next).Begin();
    EXPECT_EQ(PlayerProfile::Of(next).Lives(), 2);
    EXPECT_FALSE(keys::lifeAtStake.Has(next.prefs()));
}

TEST_F(ProfileTest, ALevelChosenOnTheMapOpensItsPlayMenuUnlessSomethingIsInTheWay) {
    scene.CreateObject("GameEvent")->AddComponent<GameEvent>();
    StartProfile();
    scene.RunFrames(1);
    // Set after the frame, so nothing done while the components start can replace it.
    GameStateStore::Of(scene.context()).Set(GameState::Map);
    LevelSelection::Of(scene.context()).Invoke(nullptr, LevelReachedEventArgs(4));
    EXPECT_EQ(keys::OpenLevel.Get(scene.context().prefs()), 4);
    EXPECT_EQ(GameStateStore::Of(scene.context()).Get(), GameState::PlayMenu);

    // The first choice moved the state to PlayMenu. Back on Map, the active MenuPlay object is
    // what turns level 5 down.
    GameStateStore::Of(scene.context()).Set(GameState::Map);
    GameObject* menu = scene.CreateObject("MenuPlay");
    LevelSelection::Of(scene.context()).Invoke(nullptr, LevelReachedEventArgs(5));
    EXPECT_EQ(keys::OpenLevel.Get(scene.context().prefs()), 4) << "the play menu is open already";
    // Takes this obstacle away, so the refusal of level 6 comes from the panel under the pointer.
    menu->SetActive(false);

    GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* panel = scene.CreateObject("Panel", canvas);
    panel->AddComponent<UIRect>(Vector2{1080, 1920});
    panel->AddComponent<UIImage>();
    Input::InjectMouseMove(Input::screenSize() * 0.5f);
    // Called by hand, since no frame runs between the injected move and the choice.
    Input::BeginFrame();
    LevelSelection::Of(scene.context()).Invoke(nullptr, LevelReachedEventArgs(6));
    EXPECT_EQ(keys::OpenLevel.Get(scene.context().prefs()), 4) << "the pointer is over a screen";
    EXPECT_EQ(GameStateStore::Of(scene.context()).Get(), GameState::Map);
    // Input is static, so the pointer position would otherwise carry over into the next test.
    Input::Reset();
}

}  // namespace
}  // namespace gp
