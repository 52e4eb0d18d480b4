// The screens' buttons: the pre-level play button and its lives, closing
// the win screen and the "3 Levels played per day" count, the sound and
// music switches, and quitting from the map.
#include <gtest/gtest.h>

#include "core/GameStateStore.h"
#include "rules/PlayerProfile.h"
#include "platform/Context.h"
#include "content/ContentParts.h"
#include "platform/AudioSource.h"
#include "platform/Clock.h"
#include "platform/UIText.h"
#include "platform/SpriteLibrary.h"
#include "platform/UIImage.h"
#include "progress/InitScript.h"
#include "progress/LevelReachedEventArgs.h"
#include "core/PrefKeys.h"
#include "rules/AnimationManager.h"
#include "rules/MenuManager.h"
#include "core/SoundBase.h"
#include "support/GameHarness.h"

namespace gp {
namespace {

// The map scene with the pre-level screen of a level open.
class MapTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test meets a half-loaded
    // map. The recording device is attached before the scene loads and one frame is ticked before
    // a test touches a screen.
    void SetUp() override {
        ASSERT_TRUE(test::PrepareHeadless(scene.context()));
        scene.context().SetAudio(&audio);
        scene.LoadSceneNow("mapNew");
        scene.Tick(1.f / 60);
    }
    // The context is given no device before the fixture's members go, so it keeps no pointer to
    // the recording one.
    void TearDown() override { scene.context().SetAudio(nullptr); }
    // Raises the level-selected event with no sender, then waits a second. Tests that look at the
    // screen while it is still opening must invoke the event themselves.
    void Choose(int level) {
        LevelSelection::Of(scene.context()).Invoke(nullptr, LevelReachedEventArgs(level));
        scene.RunFrames(60);  // the screen has opened
    }
    // Paths are relative to the Canvas object, so the loaded scene must have one.
    GameObject* Under(const std::string& path) { return scene.Find("Canvas")->Find(path); }
    AnimationManager* Buttons(const std::string& screen) { return Under(screen)->GetComponent<AnimationManager>(); }
    // Declared before the scene and therefore destroyed after it, so the device outlives the audio
    // sources that may use it.
    RecordingAudioDevice audio{16};
    Scene scene;
};

// The goal line and picture are the goal the level's file names, the one
// its rules check (they once went by every fifth level: "Save the candies",
// or "Clear all Bubbles" on levels won by clearing the top row).
TEST_F(MapTest, ThePreLevelScreenSaysTheLevelsOwnGoalAndShowsTheBestStarsOnceOpen) {
    // The stars are stored before a screen opens. Levels 17 and 3 get no entry, which is why the
    // table expects 0 for them.
    keys::StarsCount(16).Set(scene.context().prefs(), 2);
    keys::StarsCount(15).Set(scene.context().prefs(), 1);
    const struct {
        int level;
        const char* words;
        const char* picture;
        int stars;
    } cases[] = {{15, "Save the pets", "pet", 1},
                 {16, "Clear the top row", "target_star", 2},
                 {17, "Reach the wheel", "wheel", 0},
                 {3, "Clear the top row", "target_star", 0}};
    for (auto c : cases) {
        SCOPED_TRACE(c.level);
        // Invoked directly and not through Choose, because the checks below need the screen before
        // its opening has run; Choose would already have spent 60 frames.
        LevelSelection::Of(scene.context()).Invoke(nullptr, LevelReachedEventArgs(c.level));
        EXPECT_EQ(GameStateStore::Of(scene.context()).Get(), GameState::PlayMenu);
        EXPECT_EQ(Under("MenuPlay/Panel/Description")->GetComponent<UIText>()->text, c.words);
        // The three objects are alternative slots. Whichever is active must carry the expected
        // sprite, and the count catches both none and more than one.
        int shown = 0;
        for (const char* name : {"Candies", "Bubbles", "Wheel"}) {
            GameObject* picture = Under(std::string("MenuPlay/Panel/") + name);
            if (!picture->activeSelf()) continue;
            ++shown;
            EXPECT_EQ(picture->GetComponent<UIImage>()->sprite, SpriteLibrary::Get(c.picture)) << name;
        }
        EXPECT_EQ(shown, 1) << "one goal, one picture";
        EXPECT_EQ(Under("MenuPlay/Ribbon/LevelNumber")->GetComponent<UIText>()->text, std::to_string(c.level));
        // One frame is too early for the stars; the 60 after it are enough. Both checks are needed
        // to show that the stars wait for the opening.
        scene.RunFrames(1);
        EXPECT_FALSE(Under("MenuPlay/Panel/Stars/Star1")->activeSelf()) << "no star before the screen has opened";
        scene.RunFrames(60);
        // For level 16 with 2 stars, i = 0 and 1 must be active and i = 2 must not.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Under("MenuPlay/Panel/Stars/Star" + std::to_string(i + 1))->activeSelf(), i < c.stars) << i;
        // Closing also prepares the next round, which again selects its level from the map.
        Buttons("MenuPlay")->CloseMenu();
        EXPECT_EQ(GameStateStore::Of(scene.context()).Get(), GameState::Map) << "closing it returns to the map";
    }
}

TEST_F(MapTest, PlayStartsTheLevelHalfASecondLaterOnlyWithALifeAndSpendsNone) {
    // With no life, 60 frames are twice the half second a start takes, so a start that was merely
    // delayed would show up here.
    keys::Lifes.Set(scene.context().prefs(), 0);
    Choose(2);
    Buttons("MenuPlay")->Play();
    scene.RunFrames(60);
    EXPECT_EQ(scene.activeSceneName(), "mapNew") << "no life left: nothing happens";
    keys::Lifes.Set(scene.context().prefs(), 3);
    Buttons("MenuPlay")->Play();
    EXPECT_TRUE(Under("Loading")->activeSelf());
    // 25 frames are about 0.42 seconds, just short of the half second; the 10 after them make
    // about 0.58, just past it. Together they pin the delay from both sides.
    scene.RunFrames(25);
    EXPECT_EQ(scene.activeSceneName(), "mapNew");
    scene.RunFrames(10);
    EXPECT_EQ(scene.activeSceneName(), "game");
    EXPECT_EQ(PlayerProfile::Of(scene.context()).Lives(), 3) << "starting a level spends no life";
    EXPECT_EQ(LevelSession::In(scene)->currentLevel, 2);
}

TEST_F(MapTest, TheSoundSwitchStoresTheSettingAndSetsTheMixer) {
    Buttons("MenuSettings")->ShowSettings(Under("MenuSettings"));
    GameObject* off = Under("MenuSettings/Panel/SoundOn/Off");
    ASSERT_NE(off, nullptr);
    EXPECT_FALSE(off->activeSelf()) << "sound is on after the first launch";
    float db = 0;
    // SoundOff works as a toggle and takes its direction from the mark passed in: a hidden mark
    // switches the sound off and is shown. One press has to reach the stored setting, the mark,
    // the source's volume, the mixer and the profile, so each is checked.
    Buttons("MenuSettings")->SoundOff(off);
    EXPECT_EQ(keys::Sound.Get(scene.context().prefs()), 0);
    EXPECT_TRUE(off->activeSelf());
    EXPECT_EQ(SoundBase::In(scene)->audioSource->volume, 0.f);
    ASSERT_TRUE(AudioMixer::GetFloat(scene.context().audio(), "soundVolume", db));
    EXPECT_EQ(db, -80.f);
    EXPECT_FALSE(PlayerProfile::Of(scene.context()).sound);
    Buttons("MenuSettings")->SoundOff(off);  // the off mark shows: sound goes on
    EXPECT_EQ(keys::Sound.Get(scene.context().prefs()), 1);
    EXPECT_FALSE(off->activeSelf());
    ASSERT_TRUE(AudioMixer::GetFloat(scene.context().audio(), "soundVolume", db));
    EXPECT_EQ(db, 1.f);
    EXPECT_TRUE(PlayerProfile::Of(scene.context()).sound);

    GameObject* musicOff = Under("MenuSettings/Panel/MusicOn/Off");
    Buttons("MenuSettings")->MusicOff(musicOff);
    EXPECT_EQ(keys::Music.Get(scene.context().prefs()), 0.f);
    EXPECT_EQ(scene.Find("Music")->GetComponent<AudioSource>()->volume, 0.f);
    // The settings screen is already open, so it takes two calls: the first hides it and the
    // second shows it again.
    Buttons("MenuSettings")->ShowSettings(Under("MenuSettings"));
    Buttons("MenuSettings")->ShowSettings(Under("MenuSettings"));
    EXPECT_TRUE(musicOff->activeSelf()) << "shown again, the switch still says music is off";
}

TEST_F(MapTest, QuitOnTheMapQuitsTheApplication) {
    // Quitting is only recorded as a request, so the test can go on and read it. No life was set
    // or lost here, hence the starting count of 5.
    Buttons("MenuSettings")->Quit();
    EXPECT_TRUE(scene.quitRequested());
    EXPECT_EQ(PlayerProfile::Of(scene.context()).Lives(), 5);
}

TEST(WinScreen, ClosingItThreeTimesInARunCountsThreeLevelsPlayedOnce) {
    test::GameHarness h("MODE 0\nSIZE 11/20\nLIMIT 0/10\nCOLOR LIMIT 3\nSTARS 20/500/900\n1 1 2 2 3 3 1 1 2 2 3\n", 9);
    std::vector<std::string> events;
    // Each report is flattened to "event|parameter|value", so one comparison covers its content
    // and the number of reports.
    RulesSetup::Of(h.game).analytics = [&](const std::string& e, const std::string& p, int v) {
        events.push_back(e + "|" + p + "|" + std::to_string(v));
    };
    GameObject* win = h.scene->Find("Canvas")->Find("MenuComplete");
    for (int i = 0; i < 3; ++i) {
        // CloseMenu deactivates the screen within the call, so each round has to activate it again
        // before closing it.
        win->SetActive(true);
        win->GetComponent<AnimationManager>()->CloseMenu();
        EXPECT_FALSE(win->activeSelf());
    }
    EXPECT_EQ(events, std::vector<std::string>{"3 Levels played per day|3 Levels played per day|1"});
    // The third closing sends the report and puts the counter back to 0; the first two send
    // nothing, as the single entry above shows.
    EXPECT_EQ(keys::levelLogNo.Get(h.game.prefs()), 0);
    win->SetActive(true);
    win->GetComponent<AnimationManager>()->Next();
    EXPECT_EQ(keys::levelLogNo.Get(h.game.prefs()), 1) << "Next closes it the same way";
    // Slightly more than the half second before the scene changes.
    h.Seconds(0.6f);
    EXPECT_EQ(h.scene->activeSceneName(), "mapNew");
}

}  // namespace
}  // namespace gp
