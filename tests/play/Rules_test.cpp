// The bubble rules a shot meets: how far neighbours reach, what hangs,
// how the wobble spreads, and what becomes of a shot that leaves the field.
#include <gtest/gtest.h>

#include <vector>

#include "board/Square.h"
#include "bubbles/ColorManager.h"
#include "board/LockLevelRounded.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Rigidbody2D.h"
#include "support/GameHarness.h"
#include "tools/ScriptedPlayer.h"

namespace gp {
namespace {

// A Top level with only its goal, one bubble in the top right corner, far
// from where the tests place theirs by hand.
const char* kEmpty = "MODE 0\nSIZE 11/20\nLIMIT 0/20\nCOLOR LIMIT 2\nSTARS 10/20/30\n0 0 0 0 0 0 0 0 0 0 1\n";

Ball* Place(test::GameHarness& h, Vector3 at, ItemColor c = ItemColor::BLUE) {
    Ball* b = h.builder().createBall(at, c, false, 5, nullptr);
    return b;
}

TEST(Rules, AnchoringDistances) {
    struct Case {
        float below;  // the first bubble's distance below the top border
        float gap;    // then two more, each this far from the one before, on a diagonal
        std::vector<bool> hangs;
    } cases[] = {
        {0.5f, 0.9f, {true, true, true}},
        {0.5f, 0.91f, {true, false, false}},
        {0.51f, 0.9f, {false, false, false}},
    };
    for (const auto& c : cases) {
        test::GameHarness h(kEmpty);
        h.Frames(30);
        const float top = h.scene->Find("TopBorder")->position().y;
        std::vector<Ball*> chain;
        const float step = c.gap * 0.70710678f;
        for (int i = 0; i < 3; ++i) chain.push_back(Place(h, {-2.5f + step * float(i), top - c.below - step * float(i), 0}));
        h.Frames(1);
        mainscript::Instance()->SeekAndDestroyAloneBall();
        for (size_t i = 0; i < chain.size(); ++i)
            EXPECT_EQ(chain[i]->falling, !c.hangs[i]) << "below " << c.below << ", gap " << c.gap << ", link " << i;
    }
}

TEST(Rules, TheWobbleStopsAtFiftyAndSkipsTheCentre) {
    test::GameHarness h(kEmpty);
    h.Frames(30);
    // A dense block of 9 x 9 touching bubbles.
    std::vector<Ball*> block;
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) block.push_back(Place(h, {-2.7f + 0.45f * c, 4.5f - 0.45f * r, 0}));
    block[40]->gameObject()->tag = "centerball";
    h.Frames(1);
    AnimTable table;
    block[0]->PlayHitAnim(block[0]->gameObject()->position(), table);
    EXPECT_EQ(table.size(), 50u) << "at most 50 bubbles per impact";
    AnimTable fresh;
    Vector3 centreAt = block[40]->gameObject()->localPosition();
    block[40]->animStarted = false;
    block[39]->PlayHitAnim(block[39]->gameObject()->position(), fresh);
    h.Frames(20);
    EXPECT_EQ(block[40]->gameObject()->localPosition(), centreAt) << "the centre bubble never wobbles";
    EXPECT_TRUE(block[40]->animStarted) << "and stays marked so it never will";
}

TEST(Rules, ShotsThatLeaveTheField) {
    test::GameHarness h(kEmpty);
    h.Frames(30);
    for (GameObject* o : h.scene->FindGameObjectsWithTag("Ball")) h.scene->Destroy(o);
    h.Frames(1);
    // Falling below the screen: removed without a pop.
    Ball* low = h.builder().createBall({0.165f, -4.3f, 0}, ItemColor::BLUE, true, 1, nullptr);
    Ref<GameObject> lowRef = low->gameObject()->ref();
    int score = mainscript::score;
    low->gameObject()->SetPosition({0.165f, -7.5f, 0});
    h.Frames(2);
    EXPECT_FALSE(lowRef);
    EXPECT_EQ(mainscript::score, score);
    // Rising above 10 with no bubble on the board: it pops.
    Ball* high = h.builder().createBall({0.165f, -4.3f, 0}, ItemColor::BLUE, true, 1, nullptr);
    Ref<Ball> highRef = high->ref<Ball>();
    high->setTarget = true;
    high->gameObject()->SetPosition({0.165f, 10.5f, 0});
    h.Frames(2);
    EXPECT_TRUE(!highRef || highRef->Destroyed()) << "popped";
    EXPECT_EQ(mainscript::score, score + 20) << "for its points";
}

TEST(Rules, ARisingShotLandsWhenTheBoardHasBubblesBelowIt) {
    test::GameHarness h(kEmpty);
    h.Frames(30);
    Place(h, {0, 4, 0});
    h.Frames(1);
    Ball* high = h.builder().createBall({0.165f, -4.3f, 0}, ItemColor::BLUE, true, 1, nullptr);
    Ref<Ball> highRef = high->ref<Ball>();
    high->setTarget = true;
    high->gameObject()->SetPosition({0.165f, 10.5f, 0});
    h.Frames(3);
    ASSERT_TRUE(highRef);
    EXPECT_FALSE(highRef->setTarget);
    EXPECT_TRUE(highRef->findMesh || highRef->square) << "it stopped and looks for a cell";
}

TEST(Rules, AReleaseOverTheScreensFiresNothing) {
    ASSERT_TRUE(test::PrepareHeadless());
    ScriptedPlayer player;
    std::string error;
    ASSERT_TRUE(player.Open(1, "MODE 0\nSIZE 11/20\nLIMIT 0/20\nCOLOR LIMIT 2\nSTARS 10/20/30\n1 1 2 2 1 1 2 2 1 1 2\n", error));
    ASSERT_TRUE(player.WaitReady());
    // Just under 6 in the world, but on the top bar.
    ShotResult r = player.Shoot({0.165f, 5.97f, 0});
    EXPECT_EQ(r.limit, 20);
}

}  // namespace
}  // namespace gp

namespace gp {
namespace {

// A wheel with nothing above its pivot: the centre (file row 4, column 5),
// its two side neighbours, two below it and one more below those; and one
// bubble off on its own that nothing holds.
const char* kWheel =
    "MODE 1\nSIZE 11/20\nLIMIT 0/20\nCOLOR LIMIT 2\nSTARS 10/20/30\n"
    "0 0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0 0\n"
    "0 0 0 0 1 33 1 0 0 0 0\n"
    "0 0 0 0 2 2 0 0 0 0 0\n"
    "0 0 0 0 0 1 0 0 0 1 0\n";

TEST(Rules, TheCentreOfARoundFieldHoldsItAtEveryTurn) {
    for (float turn : {0.f, 90.f, -90.f, 180.f, 82.5f, 270.f}) {
        test::GameHarness h(kWheel);
        h.Frames(5);
        GameObject* grid = h.scene->Find("-Meshes");
        grid->SetRotation(turn);
        grid->GetComponent<LockLevelRounded>()->newRot = turn;
        h.Frames(1);
        const int held[][2] = {{10, 4}, {10, 5}, {10, 6}, {11, 4}, {11, 5}, {12, 5}};
        std::vector<Ref<Ball>> wheel;
        for (auto& rc : held) wheel.push_back(h.BallAt(rc[0], rc[1])->ref<Ball>());
        Ball* alone = h.BallAt(12, 9);
        ASSERT_NE(alone, nullptr);
        mainscript::Instance()->SeekAndDestroyAloneBall();
        for (size_t i = 0; i < wheel.size(); ++i)
            EXPECT_FALSE(wheel[i]->falling) << "turned " << turn << ": bubble " << held[i][0] << "," << held[i][1];
        EXPECT_TRUE(alone->falling) << "turned " << turn << ": a bubble off the wheel hangs from nothing";
    }
}

// A round level's missed shots: whatever the aim, the shot never ends up
// out of sight; it lands on the wheel in view or bursts at the top of the
// field, for nothing, and play goes on.
TEST(Rules, MissedShotsOnARoundLevelNeverEndOutOfSight) {
    ASSERT_TRUE(test::PrepareHeadless());
    ScriptedPlayer player;
    std::string error;
    ASSERT_TRUE(player.Open(1, kWheel, error)) << error;
    const float barBottom = 5.925f;  // the top bar's lower edge, in the world
    int missed = 0, fired = 0;
    for (float degrees = 30; degrees <= 150; degrees += 7.5f) {
        if (!player.WaitReady()) break;  // a shot reached the centre: won
        ++fired;
        mainscript* m = mainscript::Instance();
        Vector3 from = m->lauchingBall->gameObject()->position();
        float a = degrees * kDeg2Rad;
        Ref<Ball> shot = m->lauchingBall;
        int score = mainscript::score;
        ShotResult r = player.Shoot(from + Vector3{std::cos(a), std::sin(a), 0} * 4.f);
        ASSERT_NE(r.state, GameState::BlockedGame) << degrees << ": the shot was closed";
        if (Ball* b = shot.get(); b && !b->Destroyed() && b->square) {
            EXPECT_LT(b->gameObject()->position().y, barBottom) << degrees << ": landed in view";
        } else if (r.popped == 1 && r.fallen == 0) {
            ++missed;
            EXPECT_EQ(mainscript::score, score) << degrees << ": a miss is worth nothing";
        }
        for (GameObject* o : player.scene().FindGameObjectsWithTag("Ball"))
            EXPECT_LT(o->position().y, barBottom + 0.35f) << degrees << ": no bubble rests out of sight";
    }
    EXPECT_GT(fired, 8);
    EXPECT_GT(missed, 3) << "the sweep also misses the wheel";
}

// One or two shots, on a top-row level and on a round level with nothing on
// it but its wheel: every shot can be fired, the launcher never shows more
// bubbles than shots left, and the level ends out of shots.
TEST(Rules, ShortLevelsArePlayedToTheirEnd) {
    const std::string top = "MODE 0\nSIZE 11/20\nCOLOR LIMIT 3\nSTARS 10/20/30\n1 2 3 1 2 3 1 2 3 1 2\n";
    const std::string round = "MODE 1\nSIZE 11/20\nCOLOR LIMIT 3\nSTARS 10/20/30\n0 0 0 0 0 33 0 0 0 0 0\n";
    for (const std::string& base : {top, round})
        for (int shots : {1, 2}) {
            ASSERT_TRUE(test::PrepareHeadless());
            ScriptedPlayer player;
            std::string error;
            const std::string what = base.substr(0, 6) + ", " + std::to_string(shots) + " shot(s)";
            ASSERT_TRUE(player.Open(1, base + "LIMIT 0/" + std::to_string(shots) + "\n", error)) << error;
            for (int i = 0; i < shots; ++i) {
                ASSERT_TRUE(player.WaitReady()) << what << ": shot " << i + 1 << " can be fired";
                int waiting = 0;
                for (GameObject* o : player.scene().FindGameObjectsWithTag("Ball")) waiting += o->layer() == layers::NewBall;
                EXPECT_LE(waiting, shots - i) << what;
                player.Shoot({-2.5f, 4.5f, 0});
            }
            player.SettleEnd();
            EXPECT_EQ(player.state(), GameState::PreFailed) << what;
            EXPECT_EQ(player.shotsFired(), shots) << what;
            EXPECT_EQ(LevelData::LimitAmount(), 0) << what;
        }
}

}  // namespace
}  // namespace gp

