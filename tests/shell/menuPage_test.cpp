// The main menu's page: swipes, and the back key's rating invitation and
// exit question.
#include <gtest/gtest.h>

#include "platform/Context.h"
#include "platform/Canvas.h"
#include "core/PrefKeys.h"
#include "services/dynamicLink.h"
#include "shell/menuPage.h"
#include "support/SceneHarness.h"

namespace gp {
namespace {

// Each test gets a game of its own, opened at the menu with the story already told. The page
// pointer is only borrowed from the scene, so it is good no longer than the harness keeps that
// scene.
class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Written before the scene opens, because the menu decides at its start whether to show
        // the story, which would otherwise lie over the page.
        keys::story.Set(h.game.prefs(), "told");
        h.Open("menu");
        page = h.scene->FindObjectOfType<menuPage>();
        ASSERT_NE(page, nullptr);
    }
    float X() const { return page->gameObject()->localPosition().x; }
    // A horizontal drag of `units` canvas units (positive to the right).
    void Swipe(float units, bool mouse) {
        // Input is injected in screen pixels while the swipe threshold is in canvas units. At a
        // scale of 1.5, a swipe of 60 units becomes a drag of 90 pixels.
        const float scale = Canvas::ScaleFor(Input::screenSize());
        const Vector2 from{270, 600}, to{270 + units * scale, 600};
        if (mouse) {
            Input::InjectMouseMove(from);
            Input::InjectMouseButton(0, true, from);
            // A frame runs after each injected step, so the page sees the press, the halfway point
            // and the end as separate moments of one drag.
            h.Frames(1);
            Input::InjectMouseMove((from + to) * 0.5f);
            h.Frames(1);
            Input::InjectMouseMove(to);
            h.Frames(1);
            Input::InjectMouseButton(0, false, to);
        } else {
            Input::InjectTouch(1, TouchPhase::Began, from);
            h.Frames(1);
            Input::InjectTouch(1, TouchPhase::Moved, (from + to) * 0.5f);
            h.Frames(1);
            Input::InjectTouch(1, TouchPhase::Moved, to);
            h.Frames(1);
            Input::InjectTouch(1, TouchPhase::Ended, to);
        }
        // The release has had no frame yet; these frames deliver it, and half a second also
        // outlasts the slide it may start.
        h.Seconds(0.5f);
    }
    test::SceneHarness h;
    menuPage* page = nullptr;
};

TEST_F(MenuTest, ASwipeOfMoreThanFiftyUnitsSlidesThePage) {
    EXPECT_EQ(X(), menuPage::kRightX) << "the front shows first";
    // The cases share one page and depend on their order: each x is where the page rests after all
    // swipes so far. The second -60 finds the page already at the left and leaves it there, and 40
    // is too short to bring it back, which 60 then does. The mouse cases start from the right
    // again.
    const struct {
        float units;
        bool mouse;
        float x;
    } cases[] = {
        {-40, false, menuPage::kRightX}, {-60, false, menuPage::kLeftX}, {-60, false, menuPage::kLeftX},
        {40, false, menuPage::kLeftX},   {60, false, menuPage::kRightX}, {-40, true, menuPage::kRightX},
        {-60, true, menuPage::kLeftX},   {60, true, menuPage::kRightX},
    };
    for (const auto& c : cases) {
        Swipe(c.units, c.mouse);
        EXPECT_EQ(X(), c.x) << c.units << (c.mouse ? " with the mouse" : " by touch");
        EXPECT_FALSE(page->animating);
    }
}

TEST_F(MenuTest, ASlideTakesAThirdOfASecondInWholeUnits) {
    page->SlideTo(menuPage::kLeftX);
    EXPECT_TRUE(page->animating);
    // Less than half of the slide's third of a second, so the page must be strictly between its
    // two ends.
    h.Seconds(0.15f);
    EXPECT_GT(X(), menuPage::kLeftX);
    EXPECT_LT(X(), menuPage::kRightX);
    EXPECT_EQ(X(), std::round(X())) << "the page moves by whole units";
    page->SlideTo(menuPage::kRightX);
    // With the 0.15 s before, 0.35 s have passed, just over a third of a second. The first slide
    // is done, and had the second call been taken the page would not be resting at the left.
    h.Seconds(0.2f);
    EXPECT_EQ(X(), menuPage::kLeftX) << "a slide under way is not turned round";
}

TEST_F(MenuTest, TheBackKeyInvitesARatingOnceARunThenAsksToExit) {
    // Three keys, three outcomes: the first opens the invitation, the second is used up by closing
    // it, and the third finds it already shown in this run and asks about leaving.
    h.Key(KeyCode::Escape);
    EXPECT_TRUE(h.Shown("ratePage")) << "the first back key of a run";
    EXPECT_FALSE(h.Shown("exitPage"));
    h.Seconds(0.5f);
    h.Key(KeyCode::Escape);
    EXPECT_FALSE(h.Shown("ratePage")) << "the back key closes the page";
    EXPECT_FALSE(h.Shown("exitPage")) << "and does nothing else";
    h.Key(KeyCode::Escape);
    EXPECT_TRUE(h.Shown("exitPage")) << "the invitation was shown in this run";
    h.Seconds(0.5f);
    h.Click(h.Ui("exitPage/Panel/CloseMenu"));
    EXPECT_FALSE(h.Shown("exitPage"));
    // Closing the question is the answer no, so the page goes away without a request to quit.
    EXPECT_FALSE(h.scene->quitRequested());
}

TEST_F(MenuTest, AfterRatingTheBackKeyShowsTheExitPage) {
    // Calls the page directly instead of sending the key, to reach the invitation without
    // depending on key handling.
    page->ShowBackPage();
    h.Seconds(0.6f);
    h.Click(h.Ui("ratePage/rateGame"));
    EXPECT_EQ(keys::gameRated.Get(h.game.prefs()), 1);
    ASSERT_EQ(h.urls.opened.size(), 1u);
    EXPECT_EQ(h.urls.opened[0], "https://store.glimmerpop.example/apps/glimmerpop") << "the store page of the settings";
    EXPECT_FALSE(h.Shown("ratePage"));
    // With the run's own flag put back, only the stored rating can keep the invitation away, so
    // the next key shows that the rating alone is enough.
    keys::rateShown.Set(h.game.prefs(), "notShown");  // a later run
    h.Key(KeyCode::Escape);
    EXPECT_TRUE(h.Shown("exitPage"));
    EXPECT_FALSE(h.Shown("ratePage"));
    h.Seconds(0.5f);
    h.Click(h.Ui("exitPage/Panel/exitGame"));
    EXPECT_TRUE(h.scene->quitRequested()) << "yes quits the game";
}

TEST_F(MenuTest, TheBackKeyClosesTheSharePage) {
    h.Click(h.Ui("Pages/menuPage/Front/openSharePage"));
    ASSERT_TRUE(h.Shown("sharePage"));
    h.Key(KeyCode::Escape);
    EXPECT_FALSE(h.Shown("sharePage"));
    // No back key had been pressed in this run, so an invitation here would mean that the key both
    // closed the share page and reached the menu.
    EXPECT_FALSE(h.Shown("ratePage"));
}

TEST_F(MenuTest, PrivacyOpensThePrivacyPage) {
    page->openCustomerCare();
    ASSERT_EQ(h.urls.opened.size(), 1u);
    EXPECT_EQ(h.urls.opened[0], "https://glimmerpop.example/privacy");
}

}  // namespace
}  // namespace gp

namespace gp {
namespace {

// Builds its own harness instead of using the fixture, which marks the story as told; here the
// story has to open together with the gift.
TEST(menuPage, ANewcomerThroughALinkCollectsTheGiftOverTheStory) {
    test::SceneHarness h;
    // Stored before the menu opens, since the gift page is expected to be up as soon as the scene
    // is.
    keys::referal.Set(h.game.prefs(), "true");
    h.Open("menu");
    ASSERT_TRUE(h.Shown("story")) << "a first run";
    ASSERT_TRUE(h.Shown("sharePage"));
    // Read after opening, so only the gems from the click are measured: a balance of 10 must
    // become 15.
    const int gems = keys::gem.Get(h.game.prefs());
    h.Click(h.Ui("sharePage/Panel/collectGems"));
    EXPECT_EQ(keys::gem.Get(h.game.prefs()), gems + 5) << "the gift is on top, where the player can take it";
    EXPECT_EQ(keys::referalComplete.Get(h.game.prefs()), "true") << "taken, with its gems";
    EXPECT_FALSE(h.Shown("sharePage"));
    EXPECT_TRUE(h.Shown("story")) << "then the story";
}

}  // namespace
}  // namespace gp
