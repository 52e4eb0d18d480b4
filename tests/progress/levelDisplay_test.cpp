// The level label shows the chosen level, also after it was chosen anew.
#include <gtest/gtest.h>

#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/UIText.h"
#include "core/PrefKeys.h"
#include "progress/levelDisplay.h"
#include "support/GameHarness.h"

namespace gp {
namespace {

TEST(levelDisplay, ShowsTheStoredOpenLevelEachTimeItIsShown) {
    Scene scene;
    ASSERT_TRUE(test::PrepareHeadless(scene.context()));
    GameObject* o = scene.CreateObject("Level");
    auto* text = o->AddComponent<UIText>("?");
    o->AddComponent<levelDisplay>();
    scene.RunFrames(1);
    EXPECT_EQ(text->text, "0") << "with \"OpenLevel\" absent";
    o->SetActive(false);
    keys::OpenLevel.Set(scene.context().prefs(), 7);
    o->SetActive(true);
    EXPECT_EQ(text->text, "7");
}

}  // namespace
}  // namespace gp
