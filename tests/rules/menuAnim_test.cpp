// A screen's parts pop in a tenth of a second apart; a pop-up holds for a
// second, folds its parts away last first and hides itself.
#include <gtest/gtest.h>

#include <cmath>

#include "core/GameStateStore.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "rules/GameEvent.h"
#include "rules/menuAnim.h"

namespace gp {
namespace {

TEST(menuAnim, PartsGrowInTurnAndAPopUpFoldsAwayLastFirst) {
    Time::Reset();
    Scene scene;
    scene.CreateObject("GameEvent")->AddComponent<GameEvent>();
    GameObject* screen = scene.CreateObject("PrePlayBanner", nullptr, false);
    auto* anim = screen->AddComponent<menuAnim>();
    anim->popUp = true;
    GameObject* parts[3];
    for (int i = 0; i < 3; ++i) {
        parts[i] = scene.CreateObject("Part" + std::to_string(i), screen);
        anim->animObj.push_back(parts[i]->ref());
    }
    int opened = 0;
    anim->opened = [&] { ++opened; };
    std::vector<GameState> told;
    int id = GameStateStore::Of(scene.context()).OnStatus.Add([&](GameState s) { told.push_back(s); });
    screen->SetActive(true);
    // When each part leaves 0.4, and when each starts back down from 1.
    float grew[3] = {-1, -1, -1}, shrank[3] = {-1, -1, -1}, hidden = -1;
    for (int f = 1; f <= 150; ++f) {
        scene.Tick(1.f / 60);
        const float t = float(f) / 60;
        for (int i = 0; i < 3; ++i) {
            float s = parts[i]->localScale().x;
            if (grew[i] < 0 && s > 0.41f) grew[i] = t;
            if (grew[i] >= 0 && shrank[i] < 0 && t > 1.0f && std::abs(s - 1) > 1e-3f) shrank[i] = t;
        }
        if (hidden < 0 && !screen->activeSelf()) hidden = t;
    }
    GameStateStore::Of(scene.context()).OnStatus.Remove(id);
    const float frame = 1.f / 60 + 1e-4f;
    EXPECT_NEAR(grew[0], 0.0f, 2 * frame);
    EXPECT_NEAR(grew[1], 0.1f, 2 * frame);
    EXPECT_NEAR(grew[2], 0.2f, 2 * frame);
    // The fold starts 1 s after the screen opened; ease-in-back first dips,
    // so a part is seen leaving 1 a moment after its delay.
    EXPECT_NEAR(shrank[2] - 1.0f, 0.0f, 3 * frame) << "the last part goes first";
    EXPECT_NEAR(shrank[1] - shrank[2], 0.15f, 2 * frame);
    EXPECT_NEAR(shrank[0] - shrank[2], 0.30f, 2 * frame);
    EXPECT_NEAR(hidden, 1.0f + 0.3f + 0.4f, 2 * frame) << "hidden when part 0 has shrunk";
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(told, std::vector<GameState>{GameState::Playing}) << "the goal banner hands over to the tutorial step";
}

}  // namespace
}  // namespace gp
