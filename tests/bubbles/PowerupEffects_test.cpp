// The power-up effects at work: the order and timing of a fire blast, the
// grow column, the water wave, an effect set off twice, and the row blast
// of a light bubble.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "bubbles/PowerupEffects.h"
#include "core/ItemTable.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "support/GameHarness.h"
#include "support/PlayTest.h"

namespace gp {
namespace {

// A Top level of `rows` full rows of three colours, with `code` at `at`.
std::string FullBoard(int rows, std::map<std::pair<int, int>, int> special = {}) {
    std::string grid;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < 11; ++c) {
            auto it = special.find({r, c});
            // Row 2, column 3 gives 1 + 5 % 3 = 3. The code steps by one from column to column, so
            // no two plain neighbours in a row share a colour and a row has no ready-made group.
            int code = it != special.end() ? it->second : 1 + (r + c) % 3;
            grid += std::to_string(code) + (c < 10 ? " " : "\n");
        }
    }
    return "MODE 0\nSIZE 11/20\nLIMIT 0/20\nCOLOR LIMIT 3\nSTARS 20/5000/9000\nPOWERUPS 1/1/1/1\n" + grid;
}

// Looks before it steps, so a level that is already playable loses no frame. Both conditions
// count: the status can be Playing while the field is still moving. It gives up after 600 frames,
// and it returns void because FAIL() can only be used in such a function.
void UntilPlaying(test::GameHarness& h) {
    for (int i = 0; i < 600; ++i) {
        creatorBall* c = creatorBall::Instance();
        if (GameEvent::GameStatus() == GameState::Playing && c && !c->levelMoving) return;
        h.Frames(1);
    }
    FAIL() << "the level never became playable";
}

// A ball that is gone counts as hidden, so this can be polled across the moment of destruction.
// The null checks must stay in this order.
bool Hidden(Ball* b) { return !b || !b->sprite() || !b->sprite()->enabled(); }

// Counts over the whole record since the harness began, so callers look for growth in the number
// or compare it with a total.
int Plays(test::GameHarness& h, const std::string& clip) {
    const auto& p = h.audio.Played();
    return int(std::count_if(p.begin(), p.end(), [&](const PlayedSound& s) { return s.clip == clip; }));
}

TEST(PowerupEffects, AFireBlastGoesOwnCellThenTheTouchingRingThenTheRest) {
    // Row 4 of 9 leaves two full rows and more on each side of the fire bubble, so every cell
    // within radius 2 exists and is filled: 1 + 6 + 12 = 19. The loop that fills held relies on
    // this, as it uses Busy() without a null check.
    test::GameHarness h(FullBoard(9, {{{4, 5}, 15}}));
    UntilPlaying(h);
    Ball* fire = h.BallAt(4, 5);
    ASSERT_NE(fire, nullptr);
    ASSERT_EQ(fire->powerUp, Powerups::FIRE);
    // The 19 cells of radius 2, each with the frame its bubble was taken.
    std::vector<Square*> cells = h.builder().GetSquaresAround(fire->square.get(), 2);
    ASSERT_EQ(cells.size(), 19u);
    std::map<Square*, Ref<Ball>> held;
    for (Square* s : cells) held[s] = s->Busy()->ref<Ball>();
    std::map<Square*, int> takenAt;
    std::vector<float> popsAt;
    const Vector3 centre = fire->gameObject()->position();
    bool done = false;
    fire->ExecutePowerup([&] { done = true; });
    // Each pass looks first and steps afterwards, so frame 0 means taken inside the ExecutePowerup
    // call itself, before any frame ran.
    for (int frame = 0; frame < 240 && !done; ++frame) {
        for (Square* s : cells)
            if (!takenAt.count(s) && Hidden(held[s].get())) takenAt[s] = frame;
        // Adds one entry for each play not yet noted, stamped with the current time. Two pops
        // started in one frame would give two equal times.
        for (int i = int(popsAt.size()); i < Plays(h, "pops"); ++i) popsAt.push_back(Time::time);
        h.Frames(1);
    }
    ASSERT_TRUE(done) << "the blast ends and says so";
    ASSERT_EQ(takenAt.size(), 19u);
    // Starting values that lose to any real frame. If no cell fell in the near ring, lastNear
    // would stay -1 and the check against 0 below would fail.
    int lastNear = -1, firstFar = 1 << 30;
    for (Square* s : cells) {
        const float d = Vector3::Distance(s->gameObject()->position(), centre);
        // The lower bound leaves out the fire bubble's own cell at distance 0, and 0.9 divides the
        // touching ring from the outer one.
        if (d > 0.01f && d <= 0.9f) lastNear = std::max(lastNear, takenAt[s]);
        if (d > 0.9f) firstFar = std::min(firstFar, takenAt[s]);
    }
    EXPECT_EQ(takenAt[fire->square.get()], 0) << "its own cell goes at once";
    EXPECT_LT(0, lastNear);
    EXPECT_LT(lastNear, firstFar) << "the touching ring goes before the ring beyond";
    for (auto& [cell, ball] : held) EXPECT_FALSE(ball && !ball->Destroyed()) << "every bubble of radius 2 popped";
    ASSERT_EQ(popsAt.size(), 3u);
    // Times are only sampled once a frame, so the 0.1 second gap is allowed an error of one and a
    // half frames, 0.025 seconds.
    EXPECT_NEAR(popsAt[1] - popsAt[0], 0.1f, 1.5f / 60);
    EXPECT_NEAR(popsAt[2] - popsAt[1], 0.1f, 1.5f / 60);
}

TEST(PowerupEffects, AGrowBubbleInRowThreeClimbsToTheTopAndRepeatsIt) {
    test::GameHarness h(FullBoard(6, {{{3, 4}, 16}}));
    UntilPlaying(h);
    Ball* grow = h.BallAt(3, 4);
    ASSERT_EQ(grow->powerUp, Powerups::GROW);
    Ref<Ball> beside = h.BallAt(3, 5)->ref<Ball>();
    std::vector<Ref<Ball>> column{h.BallAt(2, 4)->ref<Ball>(), h.BallAt(1, 4)->ref<Ball>(), h.BallAt(0, 4)->ref<Ball>()};
    // The rows of the cells the leaves appear on, in the order they appear.
    std::vector<int> leafRows;
    // A leaf stays in the scene for more than one look, so its id is remembered and its row is
    // noted only the first time.
    std::vector<uint64_t> seen;
    bool done = false;
    grow->ExecutePowerup([&] { done = true; });
    for (int frame = 0; frame < 600 && !done; ++frame) {
        for (GameObject* cell : h.scene->FindGameObjectsWithTag("Mesh"))
            for (GameObject* child : cell->children())
                if (child->name == "Leaf" && std::find(seen.begin(), seen.end(), child->id()) == seen.end()) {
                    seen.push_back(child->id());
                    leafRows.push_back(cell->GetComponent<Square>()->row);
                }
        h.Frames(1);
    }
    ASSERT_TRUE(done);
    // Eleven leaves: one on row 2, one on row 1, then nine on row 0. The climb starts above the
    // bubble's own row 3 and goes on repeating the top row once it gets there.
    EXPECT_EQ(leafRows, (std::vector<int>{2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    for (auto& b : column) EXPECT_TRUE(!b || b->Destroyed()) << "the column above popped";
    EXPECT_TRUE(beside && !beside->Destroyed()) << "the bubble beside it stayed";
}

TEST(PowerupEffects, AWaterWavePopsNearestFirstAndAWaterBubbleInItStartsNoWave) {
    // Water at (2, 3), a second water bubble at (2, 9) on the same row.
    test::GameHarness h(FullBoard(5, {{{2, 3}, 17}, {{2, 9}, 17}}));
    UntilPlaying(h);
    Ball* water = h.BallAt(2, 3);
    ASSERT_EQ(water->powerUp, Powerups::WATER);
    const Vector3 from = water->gameObject()->position();
    std::vector<Ref<Ball>> row;
    // References are taken before the wave starts, because the board can no longer give these
    // balls once they have popped.
    for (int c = 0; c < 11; ++c) row.push_back(h.BallAt(2, c)->ref<Ball>());
    std::map<int, int> poppedAt;  // column -> frame
    bool done = false;
    water->ExecutePowerup([&] { done = true; });
    for (int frame = 0; frame < 600 && !done; ++frame) {
        for (int c = 0; c < 11; ++c)
            if (!poppedAt.count(c) && (!row[size_t(c)] || row[size_t(c)]->Destroyed())) poppedAt[c] = frame;
        h.Frames(1);
    }
    ASSERT_TRUE(done);
    ASSERT_EQ(poppedAt.size(), 11u) << "the whole row went";
    for (int a = 0; a < 11; ++a)
        for (int b = 0; b < 11; ++b) {
            if (a == 3 || b == 3) continue;  // the water bubble goes last, after its wave
            // Measured from the cells, which remain after their balls are gone.
            const float da = Vector3::Distance(h.Cell(2, a)->gameObject()->position(), from);
            const float db = Vector3::Distance(h.Cell(2, b)->gameObject()->position(), from);
            // Only clearly different distances are compared. Columns 2 and 4 both lie one step
            // from column 3, so neither has to go first, and even a nearer ball may pop in the
            // same frame as a farther one.
            if (da + 0.01f < db) {
                EXPECT_LE(poppedAt[a], poppedAt[b]) << "column " << a << " before " << b;
            }
        }
    EXPECT_EQ(Plays(h, "wave"), 1) << "one wave: the second water bubble went with it";
    // Two more seconds at 60 frames each, to catch a wave that the second water bubble might start
    // late.
    h.Frames(120);
    EXPECT_EQ(Plays(h, "wave"), 1);
}

TEST(PowerupEffects, AnEffectSetOffTwiceRunsOnce) {
    struct Case {
        int code;
        const char* sound;  // what the effect plays, and how often when it runs once
        int plays;
    } cases[] = {{15, "pops", 3}, {18, "pops", 3}, {16, "leaf", 1}, {17, "wave", 1}};
    for (const Case& c : cases) {
        // A new harness for each kind, so sounds from the kind before are not in the count.
        test::GameHarness h(FullBoard(6, {{{3, 5}, c.code}}));
        UntilPlaying(h);
        Ball* power = h.BallAt(3, 5);
        ASSERT_NE(power, nullptr);
        int callbacks = 0;
        // Both calls share one counter. Straight after them it is 1, because the second call
        // reports back at once while the first effect is still running; the first reports during
        // the four seconds below, which makes 2.
        power->ExecutePowerup([&] { ++callbacks; });
        // Set off again while it runs, as a pop of its own would.
        power->ExecutePowerup([&] { ++callbacks; });
        EXPECT_EQ(callbacks, 1) << c.code << ": the second call only completes";
        h.Seconds(4);
        EXPECT_EQ(Plays(h, c.sound), c.plays) << "kind " << c.code;
        EXPECT_EQ(callbacks, 2) << c.code;
    }
}

using LightTest = test::PlayTest;

TEST_F(LightTest, ALightBubbleBlastsItsRow) {
    // The light bubble (34) in a full row; a shot that misses beside it
    // sets off the row blast.
    Open("MODE 0\nSIZE 11/20\nLIMIT 0/20\nCOLOR LIMIT 3\nSTARS 20/5000/9000\n"
         "1 2 1 2 1 2 1 2 1 2 1\n3 3 3 3 3 34 3 3 3 3 3\n");
    // Blue matches none of the 3s around the light, so a colour match cannot be what empties row
    // 1.
    Load(ItemColor::BLUE);
    ShotResult r = player.Shoot(player.CellCentre(1, 5));
    auto board = player.Board();
    for (int c = 0; c < 11; ++c) EXPECT_EQ(board[1][c], 0) << "column " << c << " of the light's row";
    EXPECT_NE(board[0][0], 0) << "the row above stays";
    EXPECT_GE(r.popped, 11);
    const auto& played = audio().Played();
    EXPECT_TRUE(std::any_of(played.begin(), played.end(), [](const PlayedSound& s) { return s.clip == "spark"; }));
}

}  // namespace
}  // namespace gp
