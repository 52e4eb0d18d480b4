// Shots end to end through the scripted player, the same input path as a
// player's finger: the level session turns the release into the model's
// shot, and the scene shows exactly what the model says.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "core/GameStateStore.h"
#include "app/cli/PlayCommands.h"
#include "bubbles/Ball.h"
#include "bubbles/BoardBuilder.h"
#include "core/ItemTable.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "play/DrawLine.h"
#include "rules/GameEvent.h"
#include "support/PlayTest.h"
#include "tools/ScriptedPlayer.h"

namespace gp {
namespace {

std::string Level(const std::string& grid, int shots = 20, const std::string& mode = "0") {
    return "MODE " + mode + "\nSIZE 11/20\nLIMIT 0/" + std::to_string(shots) + "\nCOLOR LIMIT 3\nSTARS 20/2000/3000\n" +
           grid;
}

class ShotTest : public test::PlayTest {
protected:
    BoardBuilder& board() { return *player.scene().Find("-Meshes")->GetComponent<BoardBuilder>(); }
    // Every cell shows the bubble the model has there, and nothing else.
    void ExpectViewMatchesModel(const std::string& where) {
        const ItemTable& items = ItemTable::Of(game());
        for (int i = 0; i < geometry::kCells; ++i) {
            const CellRef c = CellRef::FromIndex(i);
            const int code = model().board().At(c).kind;
            Ball* b = board().At(c);
            ASSERT_EQ(b != nullptr, code != 0) << where << ": cell " << c.row << "," << c.col;
            if (b) {
                ASSERT_EQ(items.IndexOf(b->itemKind()), code) << where << ": cell " << c.row << "," << c.col;
            }
        }
    }
    int Falling() {
        int n = 0;
        for (Ball* b : player.scene().FindObjectsOfType<Ball>()) n += b->falling;
        return n;
    }
};

TEST_F(ShotTest, APairOfItsColourPopsAndTheFieldShowsIt) {
    // Reds and stones only: every shot is red; two more reds keep the goal open.
    Open(Level("3 3 0 8 8 8 8 8 8 3 3\n"));
    ShotResult r = player.Shoot(player.CellCentre(0, 2));
    EXPECT_EQ(r.popped, 3);
    EXPECT_EQ(r.score, 60);
    EXPECT_EQ(r.limit, 19);
    EXPECT_EQ(r.state, GameState::Playing);
    EXPECT_EQ(session().shownScore(), 60);
    for (int col : {0, 1, 2}) EXPECT_EQ(board().At({0, col}), nullptr) << col;
    ExpectViewMatchesModel("after the pop");
}

TEST_F(ShotTest, ACutOffGroupFallsIntoThePotsAndIsGone) {
    // Two stones hang from the reds of row 0 alone; two more reds keep the goal open.
    Open(Level("3 8 8 8 3 3 0 8 8 8 3\n0 0 0 0 8 0 0 0 0 0 0\n0 0 0 0 8 0 0 0 0 0 0\n"));
    player.PressAndHold(AimInto({0, 6}));
    ShotResult r = player.ReleaseUntilClosed(false);
    EXPECT_EQ(r.popped, 3);
    EXPECT_EQ(r.fallen, 2);
    EXPECT_EQ(r.score, 3 * 20 + 2 * 200);
    EXPECT_EQ(Falling(), 2) << "the cut-off stones fall";
    player.Frames(4 * 60);
    EXPECT_EQ(Falling(), 0) << "and burst in the pots";
    EXPECT_EQ(session().shownScore(), r.score);
    ExpectViewMatchesModel("after the fall");
}

TEST_F(ShotTest, ReleasesOutsideTheBandOrWhileAShotIsOnItsWayFireNothing) {
    Open(Level("3 3 0 8 8 8 8 8 8 8 8\n"));
    for (float y : {-2.5f, -3.5f, 6.0f, 6.5f}) {
        ShotResult r = player.Shoot({0.165f, y, 0});
        EXPECT_EQ(r.limit, 20) << y;
        EXPECT_EQ(r.row, -1) << y;
        ASSERT_TRUE(player.WaitReady());
    }
    // A second release while the first shot flies is lost.
    const Vector3 aim = player.CellCentre(0, 6);
    player.PressAndHold(aim);
    Camera* cam = Camera::MainOf(&player.scene());
    Input::InjectMouseButton(0, false, cam->WorldToScreenPoint(aim));
    player.Frames(3);
    ASSERT_TRUE(model().InFlight());
    EXPECT_EQ(GameStateStore::Of(game()).Get(), GameState::BlockedGame);
    Input::InjectMouseButton(0, true, cam->WorldToScreenPoint(aim));
    player.Frames(1);
    Input::InjectMouseButton(0, false, cam->WorldToScreenPoint(aim));
    player.Frames(1);
    EXPECT_EQ(model().shotsLeft(), 19);
    ASSERT_TRUE(player.WaitReady());
    EXPECT_EQ(model().shotsFired(), 1);
}

// The last shot of a won level, fired the moment the catapult takes it:
// the level is won, never out of shots, and no frame of its flight shows
// play as open.
TEST_F(ShotTest, AWinningLastShotFiredAtOnceWinsTheLevel) {
    Open(Level("3 3 0 8 8 8 8 8 0 3 3\n", 2));
    std::vector<GameState> seen;
    const int id = GameStateStore::Of(game()).OnStatus.Add([&seen](GameState st) { seen.push_back(st); });
    player.Shoot(AimInto({0, 2}));
    ASSERT_TRUE(player.WaitReady());
    const Vector3 aim = AimInto({0, 8});
    player.PressAndHold(aim, 1);
    Input::InjectMouseButton(0, false, Camera::MainOf(&player.scene())->WorldToScreenPoint(aim));
    for (int i = 0; i < 60 && model().InFlight(); ++i) {
        player.Frames(1);
        if (!model().InFlight()) break;
        EXPECT_EQ(GameStateStore::Of(game()).Get(), GameState::BlockedGame) << "frame " << i;
    }
    player.SettleEnd();
    GameStateStore::Of(game()).OnStatus.Remove(id);
    EXPECT_EQ(player.state(), GameState::WinMenu);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), GameState::OutOfMoves), 0);
}

// The ring the aiming line puts on the cell the shot would rest in, at an
// aim that banks off the right wall, is where the shot comes to rest; the
// dots follow the bounce.
TEST_F(ShotTest, ABankShotRestsWhereTheLineShowedIt) {
    Open(Level("3 0 0 0 0 0 0 0 0 0 0\n"));
    auto* line = player.scene().FindObjectOfType<DrawLine>();
    ASSERT_NE(line, nullptr);
    GameObject* ghost = line->ghost.get();
    ASSERT_NE(ghost, nullptr);
    int banks = 0;
    for (float y = -1.f; y < 5.f && banks < 1; y += 0.25f) {
        const Vector3 aim{3.9f, y, 0};
        player.PressAndHold(aim, 3);
        const bool shown = ghost->activeInHierarchy();
        const Vector3 ring = ghost->position();
        const bool bounced = line->shown.size() >= 3;
        if (!shown || !bounced) {
            Input::InjectMouseButton(0, false, {0, 0});  // let go low: no shot
            player.Frames(2);
            continue;
        }
        ++banks;
        ShotResult r = player.ReleaseUntilClosed();
        ASSERT_GE(r.row, 0);
        const Vector2 rest = model().CellWorld({r.row, r.col});
        EXPECT_LT(Vector2::Distance(rest, ring.xy()), 1e-3f) << "aim at the wall at " << y;
    }
    EXPECT_GE(banks, 1);
}

// Random shots over boards of every kind: after each, the field drawn is
// the field the model holds.
TEST_F(ShotTest, AfterEveryShotTheFieldDrawnIsTheModelsField) {
    for (int level : {5, 23, 90, 97}) {
        ScriptedPlayer p;
        test::PrepareHeadless(p.context(), level);
        std::string error;
        ASSERT_TRUE(p.Open(level, std::nullopt, error)) << error;
        Random aims{uint64_t(level)};
        for (int shot = 0; shot < 8 && p.WaitReady(); ++shot) {
            p.Shoot({aims.Range(-3.5f, 3.8f), aims.Range(-1.f, 5.f), 0});
            BoardBuilder& b = *p.scene().Find("-Meshes")->GetComponent<BoardBuilder>();
            for (int i = 0; i < geometry::kCells; ++i) {
                const CellRef c = CellRef::FromIndex(i);
                const int code = p.model()->board().At(c).kind;
                Ball* v = b.At(c);
                ASSERT_EQ(v != nullptr, code != 0) << "level " << level << " shot " << shot << " cell " << c.row << "," << c.col;
                if (v) {
                    ASSERT_EQ(ItemTable::Of(p.context()).IndexOf(v->itemKind()), code) << "level " << level;
                }
            }
            EXPECT_LT(std::fabs(b.root()->position().y - p.model()->rootY()), 1e-4f) << "the field scrolled with the model";
        }
    }
}

// What only looks (a falling bubble's kick, the cheer's chance, where a
// freed pet lands) draws from a stream of its own: reseeded, the same shots
// play the same level.
TEST_F(ShotTest, TheEffectsStreamNeverChangesHowALevelPlays) {
    auto play = [](uint64_t effects) {
        ScriptedPlayer p;
        test::PrepareHeadless(p.context(), 23);
        std::string error;
        EXPECT_TRUE(p.Open(23, std::nullopt, error)) << error;
        p.context().effectsRandom().Seed(effects);
        Random aims{5};
        std::vector<uint64_t> hashes;
        for (int shot = 0; shot < 10 && p.WaitReady(); ++shot)
            hashes.push_back(p.Shoot({aims.Range(-3.5f, 3.8f), aims.Range(-1.f, 5.f), 0}).hash);
        return hashes;
    };
    const std::vector<uint64_t> a = play(1), b = play(987654321);
    EXPECT_GE(a.size(), 5u);
    EXPECT_EQ(a, b);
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
