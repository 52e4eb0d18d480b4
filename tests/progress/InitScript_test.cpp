// The player profile: the first launch, the life operations and their cap,
// the gem balance, saving on the way out, and choosing a level.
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

class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::PrepareHeadless(scene.context()));
        scene.context().clock().UseSimulated(*Clock::Parse("2025-03-01T10:00:00"));
        content::EnsurePersistentObjects(scene);
    }
    void TearDown() override { scene.context().clock().UseSimulated(*Clock::Parse(Clock::kDefaultStart)); }
    InitScript* StartProfile() { return scene.CreateObject("Profile")->AddComponent<InitScript>(); }
    Scene scene;
};

TEST_F(ProfileTest, TheFirstLaunchGivesTheStartingValuesOnce) {
    StartProfile();
    EXPECT_EQ(keys::Lauched.Get(scene.context().prefs()), 1);
    EXPECT_EQ(keys::Lifes.Get(scene.context().prefs()), 5);
    EXPECT_EQ(keys::Gems.Get(scene.context().prefs()), 20);
    EXPECT_EQ(keys::Music.Get(scene.context().prefs()), 1.0f);
    EXPECT_EQ(keys::Sound.Get(scene.context().prefs()), 1);
    EXPECT_EQ(PlayerProfile::Of(scene.context()).Lifes, 5);
    EXPECT_EQ(PlayerProfile::Of(scene.context()).Gems, 20);
    EXPECT_EQ(SoundBase::In(scene)->audioSource->volume, 1.0f) << "the game is not silent";
    keys::Gems.Set(scene.context().prefs(), 3);
    keys::Sound.Set(scene.context().prefs(), 0);
    keys::Lifes.Set(scene.context().prefs(), 2);
    StartProfile();  // the next scene's profile
    EXPECT_EQ(PlayerProfile::Of(scene.context()).Gems, 3) << "a later start keeps what the player has";
    EXPECT_EQ(PlayerProfile::Of(scene.context()).Lifes, 2);
    EXPECT_EQ(SoundBase::In(scene)->audioSource->volume, 0.0f) << "and the player's sound switch";
}

TEST_F(ProfileTest, LivesStayBetweenZeroAndTheCap) {
    StartProfile();
    PlayerProfile::Of(scene.context()).AddLife(1);
    EXPECT_EQ(PlayerProfile::Of(scene.context()).Lifes, 5) << "AddLife at full lives";
    EXPECT_EQ(keys::Lifes.Get(scene.context().prefs()), 5);
    keys::Lifes.Set(scene.context().prefs(), 9);
    PlayerProfile::Of(scene.context()).Lifes = 9;
    EXPECT_EQ(PlayerProfile::Of(scene.context()).GetLife(), 5) << "GetLife lowers stored lives above the cap";
    EXPECT_EQ(keys::Lifes.Get(scene.context().prefs()), 5);
    PlayerProfile::Of(scene.context()).Lifes = 0;
    PlayerProfile::Of(scene.context()).SpendLife(1);
    EXPECT_EQ(PlayerProfile::Of(scene.context()).Lifes, 0) << "SpendLife with no life left";
    PlayerProfile::Of(scene.context()).Lifes = 1;
    PlayerProfile::Of(scene.context()).SpendLife(1);
    EXPECT_EQ(keys::Lifes.Get(scene.context().prefs()), 0);
    PlayerProfile::Of(scene.context()).RestoreLifes();
    EXPECT_EQ(keys::Lifes.Get(scene.context().prefs()), 5);
}

TEST_F(ProfileTest, SpendingGemsNeverTakesTheBalanceBelowZero) {
    StartProfile();
    struct Case {
        int have, spend;
        bool done;
        int left;
    } cases[] = {{20, 5, true, 15}, {10, 10, true, 0}, {0, 0, true, 0}, {9, 10, false, 9}, {0, 1, false, 0},
                 {5, -3, false, 5}};
    for (const Case& c : cases) {
        PlayerProfile::Of(scene.context()).SetGems(c.have);
        LogCapture log;
        EXPECT_EQ(PlayerProfile::Of(scene.context()).SpendGems(c.spend), c.done) << c.have << " - " << c.spend;
        EXPECT_EQ(PlayerProfile::Of(scene.context()).Gems, c.left);
        EXPECT_EQ(keys::Gems.Get(scene.context().prefs()), c.left);
        EXPECT_EQ(log.Errors().empty(), c.done) << "a refusal is reported as the caller's fault";
    }
}

TEST_F(ProfileTest, LeavingSavesTheTimerAndTheExitTimeExceptFromALevel) {
    StartProfile();
    PlayerProfile::Of(scene.context()).Lifes = 3;
    PlayerProfile::Of(scene.context()).RestLifeTimer = 500;
    scene.context().clock().Jump(60);
    scene.SetApplicationPaused(true);
    EXPECT_EQ(keys::DateOfExit.Get(scene.context().prefs()), "2025-03-01T10:01:00");
    EXPECT_EQ(keys::RestLifeTimer.Get(scene.context().prefs()), 500.f);
    EXPECT_EQ(keys::Lifes.Get(scene.context().prefs()), 3);
    scene.SetApplicationPaused(false);

    scene.context().clock().Jump(60);
    scene.LoadSceneNow("game");  // the profile of the closing scene saves
    EXPECT_EQ(keys::DateOfExit.Get(scene.context().prefs()), "2025-03-01T10:02:00");
    scene.context().clock().Jump(600);
    scene.RunFrames(2);
    scene.LoadSceneNow("testbed");  // leaving a level is no absence
    EXPECT_EQ(keys::DateOfExit.Get(scene.context().prefs()), "2025-03-01T10:02:00");
}

TEST_F(ProfileTest, ALevelChosenOnTheMapOpensItsPlayMenuUnlessSomethingIsInTheWay) {
    scene.CreateObject("GameEvent")->AddComponent<GameEvent>();
    StartProfile();
    scene.RunFrames(1);
    GameStateStore::Of(scene.context()).Set(GameState::Map);
    LevelSelection::Of(scene.context()).Invoke(nullptr, LevelReachedEventArgs(4));
    EXPECT_EQ(keys::OpenLevel.Get(scene.context().prefs()), 4);
    EXPECT_EQ(GameStateStore::Of(scene.context()).Get(), GameState::PlayMenu);

    GameStateStore::Of(scene.context()).Set(GameState::Map);
    GameObject* menu = scene.CreateObject("MenuPlay");
    LevelSelection::Of(scene.context()).Invoke(nullptr, LevelReachedEventArgs(5));
    EXPECT_EQ(keys::OpenLevel.Get(scene.context().prefs()), 4) << "the play menu is open already";
    menu->SetActive(false);

    GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* panel = scene.CreateObject("Panel", canvas);
    panel->AddComponent<UIRect>(Vector2{1080, 1920});
    panel->AddComponent<UIImage>();
    Input::InjectMouseMove(Input::screenSize() * 0.5f);
    Input::BeginFrame();
    LevelSelection::Of(scene.context()).Invoke(nullptr, LevelReachedEventArgs(6));
    EXPECT_EQ(keys::OpenLevel.Get(scene.context().prefs()), 4) << "the pointer is over a screen";
    EXPECT_EQ(GameStateStore::Of(scene.context()).Get(), GameState::Map);
    Input::Reset();
}

}  // namespace
}  // namespace gp
