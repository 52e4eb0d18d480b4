// The level screen as a new player meets it in the first minute: the goal
// banner says the goal, nothing glows over the field, the level number is
// right, the big moments' banners come one at a time, and any window shape
// shows every column and the goal row.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>
#include <string>

#include "core/GameStateStore.h"
#include "platform/Context.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/UIRect.h"
#include "platform/UIText.h"
#include "support/GameHarness.h"
#include "support/PlayTest.h"

namespace gp {
namespace {

std::string Level(int mode, const std::string& grid, int shots = 10) {
    return "MODE " + std::to_string(mode) + "\nSIZE 11/20\nLIMIT 0/" + std::to_string(shots) +
           "\nCOLOR LIMIT 3\nSTARS 20/500/900\n" + grid;
}

GameObject* UnderCanvas(test::GameHarness& h, const std::string& name) {
    GameObject* canvas = h.scene->Find("Canvas");
    return canvas ? canvas->Find(name) : nullptr;
}

TEST(LevelScreen, TheGoalBannerSaysTheGoalAndNothingGlowsOverTheField) {
    struct Case {
        int mode;
        std::string grid, text;
    };
    const Case cases[] = {
        {0, "1 1 2 2 3 3 1 1 2 2 3\n", "Clear the top row!"},
        {2, "1 9 1 1 1 1 1 1 10 1 1\n", "Save the pets!"},
        {1, "0 0 0 0 0 1 0 0 0 0 0\n0 0 0 0 1 33 1 0 0 0 0\n0 0 0 0 0 1 0 0 0 0 0\n", "Reach the wheel!"},
    };
    for (const Case& c : cases) {
        test::GameHarness h(Level(c.mode, c.grid));
        EXPECT_FALSE(UnderCanvas(h, "letterBurst")->activeSelf()) << c.text << ": no glow at the start";
        GameObject* banner = UnderCanvas(h, "PrePlayBanner");
        GameObject* caption = UnderCanvas(h, "GoalPanel/Caption");
        int shownFor = 0, captionFor = 0;
        for (int i = 0; i < 300; ++i) {
            h.Frames(1);
            if (caption->activeInHierarchy()) {
                ++captionFor;
                EXPECT_EQ(caption->GetComponent<UIText>()->text, c.text) << "the level's own goal, no other";
            }
            if (!banner->activeSelf()) continue;
            ++shownFor;
            EXPECT_EQ(banner->GetComponentInChildren<UIText>()->text, c.text);
        }
        EXPECT_GT(shownFor, 30) << c.text << ": the banner was shown";
        // The level's own caption shows from its first frame, and stays up.
        EXPECT_EQ(captionFor, 300) << c.text;
        EXPECT_EQ(GameStateStore::Of(h.game).Get(), GameState::Playing) << c.text;
        EXPECT_FALSE(UnderCanvas(h, "letterBurst")->activeSelf()) << c.text << ": still no glow in play";
    }
}

TEST(LevelScreen, AGameOpenedWithNoLevelStoredPlaysAndShowsLevelOne) {
    test::GameHarness h("", /*level=*/0);  // as a fresh install: "OpenLevel" 0
    h.Frames(2);
    EXPECT_EQ(h.session().currentLevel, 1);
    EXPECT_EQ(h.game.prefs().GetInt("OpenLevel", 0), 1);
    EXPECT_EQ(UnderCanvas(h, "Level")->GetComponent<UIText>()->text, "1");
}

// The cheer of a big pop, the win's and the out-of-shots banner share one
// spot: a sequence's banner waits until the one before it has gone.
class BannerTest : public test::PlayTest {
protected:
    int Shown() {
        int n = 0;
        for (const char* name : {"perfect", "LevelCleared", "OutOfMoves"})
            if (GameObject* o = player.scene().Find(std::string("Canvas/") + name); o && o->activeSelf()) ++n;
        return n;
    }
    bool IsShown(const char* name) {
        GameObject* o = player.scene().Find(std::string("Canvas/") + name);
        return o && o->activeSelf();
    }
    GameObject* Perfect() { return session().perfect.get(); }
};

TEST_F(BannerTest, TheWinBannerWaitsForTheCheer) {
    Open(Level(0, "3 3 0 0 0 0 0 0 0 0 0\n", 3));
    player.PressAndHold(player.CellCentre(0, 0));
    Perfect()->SetActive(true);  // as after a big pop
    player.ReleaseUntilClosed(false);
    bool cheerGone = false, clearedShown = false;
    for (int i = 0; i < 60 * 12 && player.state() != GameState::WinMenu; ++i) {
        player.Frames(1);
        ASSERT_LE(Shown(), 1) << "frame " << i;
        if (!IsShown("perfect")) cheerGone = true;
        if (IsShown("LevelCleared")) {
            EXPECT_TRUE(cheerGone);
            clearedShown = true;
        }
    }
    EXPECT_TRUE(clearedShown);
    EXPECT_EQ(player.state(), GameState::WinMenu);
}

TEST_F(BannerTest, TheOutOfShotsBannerWaitsForTheCheerAndTheOfferStillComes) {
    // Reds and stones: the one red shot under the stones pops nothing.
    Open(Level(0, "3 3 8 8 8 8 8 8 8 8 8\n", 1));
    player.PressAndHold(player.CellCentre(0, 5));
    Perfect()->SetActive(true);
    player.ReleaseUntilClosed(false);
    bool outShown = false;
    for (int i = 0; i < 60 * 6 && player.state() != GameState::PreFailed; ++i) {
        player.Frames(1);
        ASSERT_LE(Shown(), 1) << "frame " << i;
        if (IsShown("OutOfMoves")) {
            EXPECT_FALSE(IsShown("perfect"));
            outShown = true;
        }
    }
    EXPECT_TRUE(outShown);
    EXPECT_EQ(player.state(), GameState::PreFailed);
}

// The points a pop and a fall earn show where they were earned, each label
// clear of the others still shown: side by side, "20" and "200" read as
// "20200".
TEST_F(BannerTest, ScoreLabelsNeverLieOnOneAnother) {
    // Five reds in a row, a blue under the middle one holding two greens:
    // a red shot pops the reds, the rest falls.
    Open(Level(0, "3 3 3 3 3 0 0 0 0 0 0\n0 0 1 0 0 0 0 0 0 0 0\n0 0 4 4 0 0 0 0 0 0 0\n", 3));
    player.PressAndHold(player.CellCentre(0, 5));
    player.ReleaseUntilClosed(false);
    size_t most = 0;
    for (int i = 0; i < 60 * 4; ++i) {
        player.Frames(1);
        GameObject* labels = player.scene().Find("CanvasScore");
        ASSERT_NE(labels, nullptr);
        std::vector<Vector3> at;
        for (GameObject* l : labels->children())
            if (l->activeSelf() && !l->pendingDestroy()) at.push_back(l->position());
        most = std::max(most, at.size());
        for (size_t a = 0; a < at.size(); ++a)
            for (size_t b = a + 1; b < at.size(); ++b)
                ASSERT_FALSE(std::fabs(at[a].x - at[b].x) < 0.7f && std::fabs(at[a].y - at[b].y) < 0.35f)
                    << "frame " << i << ": labels at " << at[a].x << "," << at[a].y << " and " << at[b].x << "," << at[b].y;
    }
    EXPECT_GE(most, 3u) << "the pops' labels were shown";
}

// Any window shape, with the banner advert's strip at the bottom kept
// clear or not: the field's eleven columns and the walls fit across, the
// goal row sits below the top bar, the pointer still meets the world where
// it is drawn, and nothing of the level (the field, the pots and the
// labels of what falls into them, the buttons) is under the banner, which
// once covered the pots in every level.
TEST(LevelScreen, EveryColumnAndTheGoalRowStayInViewAndClearOfTheBannerAtAnyWindowShape) {
    const Vector2 shapes[] = {{360, 900}, {540, 960},  {1080, 1920}, {1080, 2160}, {1080, 2224},
                              {1080, 2340}, {1280, 720}, {700, 700}};
    for (const float strip : {0.f, 150.f}) {
    for (Vector2 screen : shapes) {
        Canvas::Reserve(strip, 0);
        Input::SetScreenSize(screen);
        test::GameHarness h(Level(0, "1 1 2 2 3 3 1 1 2 2 3\n2 2 3 3 1 1 2 2 3 3 0\n"));
        for (int i = 0; i < 600 && GameStateStore::Of(h.game).Get() != GameState::Playing; ++i) h.Frames(1);
        Camera* cam = Camera::MainOf(h.scene.get());
        const std::string shape = std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)) +
                                  (strip > 0 ? " with a banner" : "");
        const float radius = 0.33f * cam->PixelsPerUnit(screen);
        GameObject* bar = UnderCanvas(h, "TopBar");
        const float barBottom =
            Canvas::ReferenceToScreen({0, bar->localPosition().y - bar->GetComponent<UIRect>()->size.y / 2}, screen).y;
        for (int c = 0; c < 11; ++c) {
            const Vector3 cell = h.board().CellPosition({0, c});
            Vector2 p = cam->WorldToScreenPoint(cell, screen);
            EXPECT_GE(p.x - radius, -0.5f) << shape << " column " << c;
            EXPECT_LE(p.x + radius, screen.x + 0.5f) << shape << " column " << c;
            EXPECT_GE(p.y - radius, barBottom - 0.5f) << shape << " column " << c << ": under the top bar";
            Vector3 back = cam->ScreenToWorldPoint(p, screen);
            EXPECT_NEAR(back.x, cell.x, 1e-3) << shape;
        }
        const Rect view = cam->Viewport(screen);
        // A screen taller than 2:1 with no banner shows more of the world
        // above and below than the HUD's box.
        const bool tall = std::abs(cam->aspect - 1080.f / 1920.f) > 0.01f;
        if (!tall) {
            EXPECT_NEAR(view.width / view.height, 1080.f / 1920.f, 0.01f) << shape;
            // (a view follows a shape within the tabled hundredth of 9:16)
            EXPECT_NEAR(view.height, 1920 * Canvas::ScaleFor(screen), 0.002f * view.height + 0.5f)
                << shape << ": world and HUD share the box";
        }
        // The banner's top edge, on the whole screen as the advert lays it out.
        if (strip > 0) {
            const float bannerTop = Canvas::ReferenceToScreen({0, -960 + strip}, screen, /*whole=*/true).y;
            EXPECT_LE(view.y + view.height, bannerTop + 0.5f) << shape << ": the world, its pots and labels clear of it";
            EXPECT_LE(Canvas::ReferenceToScreen({0, -960}, screen).y, bannerTop + 0.5f) << shape << ": the HUD clear of it";
        }
        for (GameObject* pot : h.scene->Find("Pots")->children())
            EXPECT_LE(cam->WorldToScreenPoint(pot->position(), screen).y, view.y + view.height) << shape;
        if (strip == 0) {
            EXPECT_NEAR(view.height, tall ? screen.y : std::min(screen.y, screen.x * 1920 / 1080), 0.5f)
                << shape << ": with no banner the level has the whole screen";
        }
    }
    }
    Canvas::Reserve(0, 0);
    Input::SetScreenSize({540, 960});
}

}  // namespace
}  // namespace gp
