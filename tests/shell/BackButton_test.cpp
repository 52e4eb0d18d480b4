// The back key closes the pop-up on top, and only that one.
#include <gtest/gtest.h>

#include "core/GameStateStore.h"
#include "rules/AnimationManager.h"
#include "rules/MenuManager.h"
#include "support/GameHarness.h"

namespace gp {
namespace {

// Two pop-ups are stacked in a running level, the pause page and the settings over it, and the
// back key is pressed once for each. The game state is checked beside the pages, since play may
// resume only after the lower one closes.
TEST(BackButton, ClosesThePopUpOnTopOnly) {
    test::GameHarness h("MODE 0\nSIZE 11/20\nLIMIT 0/10\nCOLOR LIMIT 3\nSTARS 20/500/900\n1 1 2 2 3 3 1 1 2 2 3\n", 9);
    h.Frames(200);
    // One frame with the key down and one with it up make each call a separate press.
    auto back = [&] {
        Input::InjectKey(KeyCode::Escape, true);
        h.Frames(1);
        Input::InjectKey(KeyCode::Escape, false);
        h.Frames(1);
    };
    GameObject* canvas = h.scene->Find("Canvas");
    GameObject* page = canvas->Find("exitPage");
    GameObject* settings = canvas->Find("MenuSettings");
    back();
    ASSERT_EQ(GameStateStore::Of(h.game).Get(), GameState::Pause);
    ASSERT_TRUE(page->activeSelf()) << "the back key in a level shows the pause page";
    h.Frames(30);
    page->GetComponent<AnimationManager>()->ShowSettings(settings);
    h.Frames(30);
    back();
    EXPECT_FALSE(settings->activeSelf()) << "the settings on top close";
    EXPECT_TRUE(page->activeSelf()) << "the page under them stays";
    EXPECT_EQ(GameStateStore::Of(h.game).Get(), GameState::Pause) << "play stays paused under the pause page";
    // The same wait that later brings play back passes here without effect, which shows that
    // closing the settings started no countdown to resume.
    h.Seconds(1.1f);
    EXPECT_EQ(GameStateStore::Of(h.game).Get(), GameState::Pause);
    back();
    EXPECT_FALSE(page->activeSelf());
    EXPECT_EQ(GameStateStore::Of(h.game).Get(), GameState::WaitAfterClose);
    // Closing the last page leads to WaitAfterClose first, and Playing follows within this wait.
    h.Seconds(1.1f);
    EXPECT_EQ(GameStateStore::Of(h.game).Get(), GameState::Playing);
}

}  // namespace
}  // namespace gp
