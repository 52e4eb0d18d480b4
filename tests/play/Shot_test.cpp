// One shot from aim to rest, end to end through the scripted player: the
// same input path as a player's finger.
#include <gtest/gtest.h>

#include <sstream>

#include "app/cli/PlayCommands.h"
#include "board/Square.h"
#include "board/creatorBall.h"
#include "bubbles/Ball.h"
#include "bubbles/ColorManager.h"
#include "core/LevelData.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "play/mainscript.h"
#include "rules/GameEvent.h"
#include "support/GameHarness.h"
#include "support/PlayTest.h"
#include "tools/ScriptedPlayer.h"

namespace gp {
namespace {

// Builds the level text with the grid last, after the header lines it depends on. With the
// defaults a level starts at 20 shots, so the tests below read a limit of 19 as one shot spent and
// 20 as none.
std::string Level(const std::string& grid, int shots = 20, int colours = 3, const std::string& mode = "0") {
    return "MODE " + mode + "\nSIZE 11/20\nLIMIT 0/" + std::to_string(shots) + "\nCOLOR LIMIT " +
           std::to_string(colours) + "\nSTARS 20/2000/3000\n" + grid;
}

class ShotTest : public test::PlayTest {
protected:
    // Opens a level and puts a bubble of `colour` into the catapult.
    void Open(const std::string& text, ItemColor colour) {
        // This Open hides the base one, so the call has to be qualified. The level goes first,
        // since the colour is loaded into the catapult of the level just opened.
        PlayTest::Open(text);
        Load(colour);
    }
};

TEST_F(ShotTest, APairOfItsColourPopsThreeAndScores) {
    Open(Level("1 1 3 3 2 2 2 2 2 2 2\n"), ItemColor::RED);
    ShotResult r = player.Shoot(player.CellCentre(0, 2));
    EXPECT_EQ(r.popped, 3);
    EXPECT_EQ(r.fallen, 0);
    // Two reds in columns 2 and 3 plus the shot make three popped bubbles at 20 points each, 60 in
    // all.
    EXPECT_EQ(r.score, 60);
    EXPECT_EQ(r.limit, 19);
    EXPECT_EQ(r.state, GameState::Playing);
    EXPECT_EQ(player.Board()[0][2], 0);
    EXPECT_EQ(player.Board()[0][3], 0);
}

TEST_F(ShotTest, ASingleBubbleOfItsColourPopsNothing) {
    Open(Level("1 1 3 2 2 2 2 2 2 2 2\n"), ItemColor::RED);
    ShotResult r = player.Shoot(player.CellCentre(0, 2));
    EXPECT_EQ(r.popped, 0);
    EXPECT_EQ(r.score, 0);
    // A shot that comes to no cell reports row -1, which the size_t cast below would turn into a
    // huge index, so the test has to stop here.
    ASSERT_GE(r.row, 0);
    EXPECT_EQ(player.Board()[size_t(r.row)][size_t(r.col)], 3) << "the shot rests in the grid";
}

TEST_F(ShotTest, ACutOffGroupFallsAndScoresInThePots) {
    // Two blues hang only from the reds of row 0.
    Open(Level("2 2 2 2 3 3 3 2 2 2 2\n0 0 0 0 1 1 0 0 0 0 0\n"), ItemColor::RED);
    // Past the right-hand blue, into the free cell beside the reds.
    ShotResult r = player.Shoot(player.CellCentre(1, 6));
    EXPECT_GE(r.popped, 3);
    EXPECT_EQ(r.fallen, 2);
    // Computed from the reported count because the check above only asks for three or more. If all
    // three reds and the shot pop, this is 4 * 20 + 2 * 200 = 480.
    EXPECT_EQ(r.score, r.popped * 20 + 2 * 200) << "each fallen bubble is worth 200 in a pot";
}

TEST_F(ShotTest, EachMatchingShotRaisesTheComboByTwo) {
    Open(Level("3 3 2 2 2 2 2 2 2 1 1\n"), ItemColor::RED);
    player.Shoot(player.CellCentre(0, 0));
    EXPECT_EQ(mainscript::Instance()->ComboCount(), 2) << "the landing checks the match twice";
    // The first shot has to finish and the catapult be ready again before the second colour is
    // loaded.
    ASSERT_TRUE(player.WaitReady());
    Load(ItemColor::BLUE);
    player.Shoot(player.CellCentre(0, 10));
    EXPECT_EQ(mainscript::Instance()->ComboCount(), 4);
}

TEST_F(ShotTest, ReleasesOutsideTheBandFireNothing) {
    Open(Level("1 1 3 3 2 2 2 2 2 2 2\n"), ItemColor::RED);
    // Two heights below the band and two above it; -2.5 and 6.0 themselves already fire nothing.
    // Row -1 and an untouched limit of 20 show that no bubble left.
    for (float y : {-2.5f, -3.5f, 6.0f, 6.5f}) {
        ShotResult r = player.Shoot({0.165f, y, 0});
        EXPECT_EQ(r.limit, 20) << y;
        EXPECT_EQ(r.row, -1) << y;
        ASSERT_TRUE(player.WaitReady());
    }
}

TEST_F(ShotTest, ReleasesWhileAShotClosesOrTheGridMovesFireNothing) {
    Open(Level("1 1 3 3 2 2 2 2 2 2 2\n"), ItemColor::RED);
    mainscript* m = mainscript::Instance();
    // Any live object in newBall2 makes the script treat a shot as still closing, so its own game
    // object will do. It must be cleared before the next case, or that case would pass for the
    // wrong reason.
    m->newBall2 = m->gameObject()->ref();
    EXPECT_EQ(player.Shoot(player.CellCentre(0, 2)).limit, 20);
    m->newBall2.reset();
    creatorBall::Instance()->levelMoving = true;
    EXPECT_EQ(player.Shoot(player.CellCentre(0, 2)).limit, 20) << "a release while the board scrolls is lost";
    creatorBall::Instance()->levelMoving = false;
    ASSERT_TRUE(player.WaitReady());
    // With both blocks lifted the same aim does fire, which shows that the two refusals came from
    // the blocks and not from the aim.
    EXPECT_EQ(player.Shoot(player.CellCentre(0, 2)).limit, 19);
}

TEST_F(ShotTest, ABounceOffASideWallLandsWhereTheLineSaid) {
    // A lone bubble far up the left side; aim at the right wall so the line
    // bends towards it.
    Open(Level("1 0 0 0 0 0 0 0 0 0 0\n"), ItemColor::BLUE);
    mainscript* m = mainscript::Instance();
    Vector3 wallAim{3.9f, 0.5f, 0};
    // Find an aim on the right wall whose bounce reaches the bubble.
    bool found = false;
    // Sweeps the wall upwards in steps of 0.1, holding the button for two frames at each height so
    // that the line is worked out. On success the loop ends with the button still down, and
    // wallAim keeps the height that worked.
    for (float y = -1.5f; y < 5.5f && !found; y += 0.1f) {
        wallAim.y = y;
        Camera* cam = Camera::main();
        Input::InjectMouseMove(cam->WorldToScreenPoint(wallAim));
        Input::InjectMouseButton(0, true, cam->WorldToScreenPoint(wallAim));
        player.Frames(2);
        // The border flag rules out a line that reaches the bubble without touching a wall.
        found = m->BallOnLine[0] && m->touchTheBorder[0];
        if (!found) {
            Input::InjectMouseButton(0, false, {0, 0});  // release low: no shot
            player.Frames(2);
        }
    }
    ASSERT_TRUE(found) << "no wall aim reaches the bubble";
    // The raw pointer stays good after the landing: one blue and the blue shot are too few to pop.
    Ball* predicted = m->BallOnLine[0].get();
    Input::InjectMouseButton(0, false, Camera::main()->WorldToScreenPoint(wallAim));
    player.Frames(1);
    ShotResult r = player.Shoot({0.165f, -3.9f, 0});  // only waits: the shot is already away
    (void)r;
    Ball* landed = nullptr;
    // The level began with one bubble, so another one resting in a cell is the shot.
    for (GameObject* o : player.scene().FindGameObjectsWithTag("Ball"))
        if (Ball* b = o->GetComponent<Ball>(); b && b != predicted && b->square && !b->enabled()) landed = b;
    ASSERT_NE(landed, nullptr);
    EXPECT_LT(Vector3::Distance(landed->gameObject()->position(), predicted->gameObject()->position()), 0.8f)
        << "the shot rests next to the bubble the line ended on";
}

TEST_F(ShotTest, TheSameScriptGivesTheSameLines) {
    auto run = [] {
        PlayCommandOptions o;
        o.file = "";
        o.level = 3;
        o.seed = 11;
        o.shots = "@3,4 0.5,3 -2,4 @2,8 1,4.5";
        o.board = true;
        std::ostringstream out, err;
        RunPlayCommand(o, out, err);
        return out.str();
    };
    // Both runs share one process, so state left over from the first would show up as a difference
    // in the second. Two empty outputs would also be equal, hence the check that there is text at
    // all.
    std::string a = run(), b = run();
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace gp
