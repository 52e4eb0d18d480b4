// The lives pop-up shows the stored lives and its full mark at five.
#include <gtest/gtest.h>

#include "rules/PlayerProfile.h"
#include "platform/Context.h"
#include "content/ContentParts.h"
#include "core/LevelEditorBase.h"
#include "platform/UIText.h"
#include "progress/InitScript.h"
#include "core/PrefKeys.h"
#include "progress/lifePop.h"
#include "support/GameHarness.h"

namespace gp {
namespace {

// One pop-up is opened four times with different stored lives, and its count, full mark and timer
// are read after a frame. The cap is raised to 7 so that five lives and a full stock are different
// things.
TEST(lifePop, ShowsTheFullMarkAtFiveStoredLivesWhateverTheCap) {
    Scene scene;
    ASSERT_TRUE(test::PrepareHeadless(scene.context()));
    content::EnsurePersistentObjects(scene);
    LevelEditorBase::In(scene)->CapOfLife = 7;
    keys::Lauched.Set(scene.context().prefs(), 1);
    scene.CreateObject("Profile")->AddComponent<InitScript>();
    // The pop-up starts inactive so that its references are set before it first opens.
    GameObject* pop = scene.CreateObject("lifePop", nullptr, false);
    auto* p = pop->AddComponent<lifePop>();
    GameObject* full = scene.CreateObject("fullBtn", pop);
    p->fullBtn = full->ref();
    p->lifeCount = scene.CreateObject("lifeCount", pop)->AddComponent<UIText>()->ref<UIText>();
    p->timer = scene.CreateObject("timer", pop)->AddComponent<UIText>()->ref<UIText>();
    // 6 shows the mark too, so the rule is five or more, not exactly five.
    const std::pair<int, bool> cases[] = {{5, true}, {4, false}, {6, true}, {0, false}};
    for (auto [stored, shown] : cases) {
        keys::Lifes.Set(scene.context().prefs(), stored);
        pop->SetActive(true);
        scene.RunFrames(1);
        EXPECT_EQ(p->lifeCount->text, std::to_string(stored));
        EXPECT_EQ(full->activeSelf(), shown) << stored;
        EXPECT_EQ(p->timer->text.empty(), false) << "below the cap of 7 the next life is announced";
        // Closing it makes the next case a new opening, which must read the lives again.
        pop->SetActive(false);
    }
}

}  // namespace
}  // namespace gp
