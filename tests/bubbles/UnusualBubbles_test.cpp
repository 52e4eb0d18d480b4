// Breakable, unbreakable, power-up, pet and centre bubbles in play.
#include <gtest/gtest.h>

#include <cmath>

#include "bubbles/ColorManager.h"
#include "bubbles/Cub.h"
#include "board/LockLevelRounded.h"
#include "core/ItemTable.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "support/GameHarness.h"
#include "support/PlayTest.h"
#include "tools/ScriptedPlayer.h"

namespace gp {
namespace {

std::string Level(const std::string& mode, const std::string& grid, int shots = 20) {
    return "MODE " + mode + "\nSIZE 11/20\nLIMIT 0/" + std::to_string(shots) +
           "\nCOLOR LIMIT 3\nSTARS 20/5000/9000\n" + grid;
}

using SpecialTest = test::PlayTest;

TEST_F(SpecialTest, ABreakableOpensLayerByLayer) {
    // Two blue layers (25 -> 19 -> plain 1) and a red two-layer shell (27)
    // side by side; a blue shot next to them peels both blue layers and
    // leaves the red one alone.
    Open(Level("0", "25 27 2 2 2 2 2 2 2 2 2\n"));
    Load(ItemColor::BLUE);
    player.Shoot(player.CellCentre(0, 0));
    auto board = player.Board();
    EXPECT_EQ(board[0][0], 1) << "both blue layers gone in one hit";
    EXPECT_EQ(board[0][1], 27) << "another colour's shell keeps its layers";
}

TEST(SpecialKinds, AShellWhoseInnerLayerHasAnotherColourLosesOneLayer) {
    // 7: a red outer shell around a blue inner shell (8), which opens into blue.
    const char* table =
        "0 - - Simple NONE - Replace - 0 20 -\n"
        "1 ball_BLUE BLUE Simple NONE - Replace - 0 20 -\n"
        "2 ball_GREEN GREEN Simple NONE - Replace - 0 20 -\n"
        "3 ball_RED RED Simple NONE - Replace - 0 20 -\n"
        "4 ball_VIOLET VIOLET Simple NONE - Replace - 0 20 -\n"
        "5 ball_YELLOW YELLOW Simple NONE - Replace - 0 20 -\n"
        "6 ball_ORANGE ORANGE Simple NONE - Replace - 0 20 -\n"
        "7 shell2_RED RED Breakable NONE - Replace Effects/ShellBreak 8 20 -\n"
        "8 shell1_BLUE BLUE Breakable NONE - Replace Effects/ShellBreak 1 20 -\n"
        "9 power_FIRE random Extra FIRE - Replace - 0 20 -\n"
        "10 power_GROW random Extra GROW - Replace - 0 20 -\n"
        "11 power_WATER random Extra WATER - Replace - 0 20 -\n"
        "12 power_TRIPLE random Extra TRIPLE - Replace - 0 20 -\n";
    test::GameHarness h(Level("0", "2 7 2 2 2 2 2 2 2 2 2\n"), 1, 7, table);
    h.Frames(5);
    Ball* shell = h.BallAt(0, 1);
    ASSERT_NE(shell, nullptr);
    // A red shot comes to rest beside it.
    Ball* shot = h.builder().createBall(h.Cell(1, 1)->gameObject()->position(), ItemColor::RED, false, 1, nullptr);
    shot->GetComponent<ColorManager>()->SetColor(ItemColor::RED);
    h.Frames(1);
    shot->CheckNearBreakable(true);
    EXPECT_EQ(ItemTable::Current().IndexOf(shell->itemKind()), 8) << "one layer: the blue one is not the shot's colour";
}

TEST_F(SpecialTest, ColourlessShellsOpenUnderAnyPlainShot) {
    // 31 opens into a level colour, 32 has no successor and shatters.
    Open(Level("0", "31 0 32 2 2 2 2 2 2 2 2\n"));
    Load(ItemColor::GREEN);
    ShotResult r = player.Shoot(player.CellCentre(0, 1));
    auto board = player.Board();
    const ItemKind* opened = ItemTable::Current().At(board[0][0]);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->itemType, ItemTypes::Simple) << "the clear shell became a plain bubble";
    EXPECT_NE(board[0][2], 32) << "the glass shell is gone";
    EXPECT_GE(r.score, 20) << "and scored";
}

TEST_F(SpecialTest, AStoneStaysInAPoppedGroupAndPopsInAPotWhenCutOff) {
    // A stone (8) hangs only from reds; the booster shot takes it into the
    // red group, where it stays; then the reds go and it falls for 200.
    Open(Level("0", "2 2 2 3 3 3 2 2 2 2 2\n0 0 0 8 8 0 0 0 0 0 0\n"));
    Load(ItemColor::RED);
    Catapult()->colorBoost = true;
    ShotResult r = player.Shoot(player.CellCentre(1, 5));
    EXPECT_GE(r.popped, 3);
    EXPECT_EQ(r.fallen, 2) << "the stones were cut off";
    EXPECT_GE(r.score, r.popped * 20 + 2 * 200) << "stones pop in the pots";
}

TEST_F(SpecialTest, APowerUpFiresNextToAPlainShot) {
    // 15 is a fire bubble. A plain shot landing next to it sets it off.
    Open(Level("0", "2 2 2 15 2 2 2 2 2 2 2\n"));
    Load(ItemColor::BLUE);
    player.Shoot(player.CellCentre(0, 3));
    EXPECT_NE(player.Board()[0][3], 15);
}

TEST_F(SpecialTest, APowerUpShotDoesNotSetItsNeighboursOff) {
    Open(Level("0", "2 2 2 15 2 2 2 2 2 2 2\n"));
    // An Extra shot whose own effect is spent (a grow column would reach the
    // fire bubble above it and set it off by popping it).
    Ball* shot = Catapult();
    shot->SetItemKind(ItemTable::Current().GetExtraKind(Powerups::GROW));
    shot->executed = true;
    player.Shoot(player.CellCentre(0, 3));
    EXPECT_EQ(player.Board()[0][3], 15);
}

TEST_F(SpecialTest, APetCountsOnceWhetherPoppedOrFallen) {
    // Pet 11 (red) pops with the reds; pet 10 (green) hangs below and falls.
    Open(Level("2", "1 1 1 3 11 3 1 1 1 1 1\n0 0 0 0 10 0 0 0 0 0 0\n"));
    Load(ItemColor::RED);
    player.Shoot(player.CellCentre(0, 3));
    player.Frames(120);
    EXPECT_EQ(LevelData::GetTargetCount(), 2);
    EXPECT_EQ(LevelData::GetTotalTargetCount(), 2);
    // Freed pets float down to the bottom of the screen.
    EXPECT_EQ(player.scene().FindObjectsOfType<Cub>().size(), 2u);
}

TEST_F(SpecialTest, TheRoundFieldTurnsAwayFromWhereTheShotLanded) {
    test::GameHarness h(Level("1", "0 0 0 0 1 1 0 0 0 0 0\n0 0 0 1 1 1 0 0 0 0 0\n0 0 0 1 1 1 1 0 0 0 0\n"
                                   "0 0 0 1 1 1 1 0 0 0 0\n0 0 0 1 1 33 1 1 0 0 0\n"));
    h.Frames(5);
    LockLevelRounded* lock = LockLevelRounded::Instance();
    ASSERT_NE(lock, nullptr);
    GameObject* grid = h.scene->Find("-Meshes");
    Vector3 pivot = grid->position();
    lock->Rotate({}, pivot + Vector3{-1.5f, 1.0f, 0});
    EXPECT_GT(lock->angle, 0);
    EXPECT_LT(lock->newRot, grid->rotation()) << "left of the pivot turns clockwise";
    const float goal = lock->newRot;
    h.Frames(60);
    float left = std::fabs(grid->rotation() - goal) / std::fabs(goal);
    EXPECT_NEAR(left, 0.37f, 0.05f) << "about 37 % of the turn is left after one second";
    lock->Rotate({}, pivot + Vector3{1.5f, 1.0f, 0});
    EXPECT_GT(lock->newRot, grid->rotation()) << "right of the pivot turns counter-clockwise, from where it is";
}

TEST_F(SpecialTest, ARoundLevelIsWonAtItsCentre) {
    Open(Level("1", "0 0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0 0\n"
                    "0 0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 33 0 0 0 0 0\n"));
    ShotResult r = player.Shoot(player.CellCentre(10, 5));
    EXPECT_EQ(LevelData::GetTargetCount(), 1);
    player.SettleEnd();
    EXPECT_EQ(player.state(), GameState::WinMenu);
    EXPECT_GE(mainscript::score, 20 + r.popped * 0);
}

}  // namespace
}  // namespace gp

namespace gp {
namespace {

// A black hole swallows a shot that touches it while play is on, as when
// the delayed second pass of the shot before has put the game back into
// play mid-flight: the shot is gone, the black hole stays, and play goes
// on with the next shot.
TEST_F(SpecialTest, AShotSwallowedByABlackHoleLeavesPlayGoingOn) {
    Open(Level("0", "1 1 1 1 1 36 1 1 1 1 1\n"));
    Load(ItemColor::GREEN);
    mainscript* m = mainscript::Instance();
    const Vector3 aim = player.CellCentre(0, 5);
    player.PressAndHold(aim);
    Ref<Ball> shot = Catapult()->ref<Ball>();
    Vector2 pixels = Camera::main()->WorldToScreenPoint(aim);
    Input::InjectMouseButton(0, false, pixels);
    player.Frames(2);
    ASSERT_TRUE(shot && shot->setTarget) << "the shot is in flight";
    GameEvent::SetGameStatus(GameState::Playing);
    int frames = 0;
    for (; frames < 300 && shot; ++frames) player.Frames(1);
    ASSERT_FALSE(shot) << "the black hole swallowed the shot";
    player.Frames(60);
    EXPECT_FALSE(m->newBall) << "the swallowed shot was closed";
    EXPECT_EQ(player.state(), GameState::Playing);
    EXPECT_EQ(player.Board()[0][5], 36) << "the black hole stays";
    ASSERT_TRUE(player.WaitReady()) << ToString(player.state());
    ShotResult next = player.Shoot(player.CellCentre(1, 1));
    EXPECT_EQ(next.state, GameState::Playing) << "and the next shot lands and closes";
}

}  // namespace
}  // namespace gp
