// The first launch gives full lives, the first gems, music and sound.
#include <gtest/gtest.h>

#include "progress/FirstLaunch.h"
#include "shell/SoundBase.h"
#include "support/GameHarness.h"

namespace gp {
namespace {

TEST(FirstLaunch, GivesTheStartingValuesOnce) {
    test::GameHarness h;  // a game scene: the controller asks for the profile
    Prefs& prefs = Prefs::Current();
    EXPECT_EQ(prefs.GetInt("Lauched", 0), 1);
    EXPECT_EQ(prefs.GetInt("Lifes", 0), 5);
    EXPECT_EQ(prefs.GetInt("Gems", 0), 20);
    EXPECT_EQ(prefs.GetFloat("Music", 0), 1.0f);
    EXPECT_EQ(prefs.GetInt("Sound", 0), 1);
    EXPECT_EQ(SoundBase::Instance()->audioSource->volume, 1.0f) << "the game is not silent";
    prefs.SetInt("Gems", 3);
    prefs.SetInt("Sound", 0);
    EXPECT_FALSE(ApplyFirstLaunch());
    EXPECT_EQ(prefs.GetInt("Gems", 0), 3) << "a later start keeps what the player has";
    EXPECT_EQ(SoundBase::Instance()->audioSource->volume, 0.0f) << "and the player's sound switch";
}

}  // namespace
}  // namespace gp
