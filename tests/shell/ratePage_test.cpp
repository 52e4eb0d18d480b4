// The rating invitation's opening animation, and rating.
#include <gtest/gtest.h>

#include "platform/Context.h"
#include "core/PrefKeys.h"
#include "shell/ratePage.h"
#include "shell/menuPage.h"
#include "support/SceneHarness.h"

namespace gp {
namespace {

TEST(ratePage, OpensWithItsAnimationAndCountsAsShown) {
    test::SceneHarness h;
    keys::story.Set(h.game.prefs(), "told");
    h.Open("menu");
    // Looked up only after this call, which brings up the invitation and marks it as shown for the
    // run.
    h.scene->FindObjectOfType<menuPage>()->ShowBackPage();
    ratePage* page = h.scene->FindObjectOfType<ratePage>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(keys::rateShown.Get(h.game.prefs()), "shown");
    // One frame in, the animation has started but hardly moved, so the starting values can still
    // be seen.
    h.Frames(1);
    EXPECT_LT(page->girl->localPosition().y, -1700) << "Pellina starts below the page";
    EXPECT_LT(page->star[4]->localScale().x, 0.01f) << "the last star waits its turn";
    h.Seconds(1.0f);
    EXPECT_NEAR(page->girl->localPosition().y, ratePage::kGirlToY, 0.01f);
    for (const Ref<GameObject>* part : {&page->rateBtn, &page->cancelBtn, &page->bg})
        EXPECT_NEAR((*part)->localScale().x, ratePage::kGrownScale, 1e-4);
    // Each star ends larger than the one before: the first at 0.8, the third at 0.8 * 1.3 = 1.04,
    // the last at 0.8 * 1.6 = 1.28.
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(page->star[size_t(i)]->localScale().x, 0.8f * (1 + 0.15f * i), 1e-4) << i;
    const Vector3 glare = page->glare[0]->localPosition();
    EXPECT_GT(glare.x, ratePage::kGlareFrom.x);
    EXPECT_LT(glare.x, ratePage::kGlareTo.x) << "the glint runs on";
    // About 26 s have passed since the opening, so twenty runs fit only if each takes no more than
    // about 1.3 s.
    h.Seconds(25);
    EXPECT_EQ(page->glare[0]->localPosition(), ratePage::kGlareTo) << "twenty runs, then it rests";
}

}  // namespace
}  // namespace gp
