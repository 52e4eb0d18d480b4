// Where a shot comes to rest: next to the bubble it touched, on the side it
// came from, and in the cell under the top border the aiming line showed.
#include <gtest/gtest.h>

#include <cstdio>

#include "support/LandingSweep.h"

namespace gp {
namespace {

const std::string kHeader = "MODE 0\nSIZE 11/20\nLIMIT 0/20\nCOLOR LIMIT 3\nSTARS 5000/6000/7000\n";

// Lone bubbles with open space all around and below them (the two in the
// top row's corners are its goal).
const std::string kLone = kHeader +
                          "2 0 0 0 0 0 0 0 0 0 2\n"
                          "0 0 1 0 0 0 0 0 2 0 0\n"
                          "0 0 0 0 0 0 0 0 0 0 0\n"
                          "0 0 0 0 0 3 0 0 0 0 0\n"
                          "0 0 0 0 0 0 0 0 0 0 0\n"
                          "0 1 0 0 0 0 0 0 0 3 0\n";
// An empty top row with one pet down by the left wall, out of every aim
// at the top row: every shot rises into the top row.
const std::string kOpenTop = "MODE 2\nSIZE 11/20\nLIMIT 0/20\nCOLOR LIMIT 3\nSTARS 5000/6000/7000\n"
                             "0 0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0 0\n"
                             "0 0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0 0\n9 0 0 0 0 0 0 0 0 0 0\n";

void Print(const char* what, const test::LandingSweep& s) {
    for (auto& l : s.landings)
        std::printf("%s %.1f named %d,%d line %d,%d rest %d,%d bounce %d adj %d beyond %.2f\n", what, l.degrees,
                    l.namedRow, l.namedCol, l.lineRow, l.lineCol, l.row, l.col, l.bounce, l.adjacent, l.beyond);
}

// Each lone bubble, aimed at dead centre and a little to either side (a
// graze); shots from below come to rest beside it or under it, never over.
TEST(Landing, ShotsAtLoneBubblesRestBesideThemOnTheNearSide) {
    const int lone[][2] = {{1, 2}, {1, 8}, {3, 5}, {5, 1}, {5, 9}};
    std::vector<Vector2> aims;
    for (auto& rc : lone)
        for (float dx : {-0.3f, -0.15f, 0.f, 0.15f, 0.3f}) aims.push_back(test::CellAtStart(rc[0], rc[1]) + Vector2{dx, 0});
    test::LandingSweep s = test::SweepAt(1, kLone, aims);
    EXPECT_GE(s.Named(), 20) << "the line names a lone bubble for most aims";
    for (const test::Landing& l : s.landings) {
        if (l.namedRow < 0) continue;
        EXPECT_GE(l.row, 0) << l.degrees << ": the shot came to rest";
        EXPECT_TRUE(l.adjacent) << l.degrees << ": beside the bubble " << l.namedRow << "," << l.namedCol;
        EXPECT_LE(l.beyond, test::LandingSweep::kFarSide) << l.degrees << ": not on its far side";
        if (!l.bounce) {
            EXPECT_GE(l.row, l.namedRow) << l.degrees << ": a shot from below never rests above it";
        }
    }
    if (HasFailure()) Print("lone", s);
}

// A shot rising into the empty top row rests in the cell the aiming line
// showed under the top border: aimed at each of the eleven.
TEST(Landing, ShotsIntoAnEmptyTopRowRestInTheCellTheLineShowed) {
    std::vector<Vector2> aims;
    for (int c = 0; c < 11; ++c) aims.push_back(test::CellAtStart(0, c));
    test::LandingSweep s = test::SweepAt(1, kOpenTop, aims);
    EXPECT_EQ(s.TopShots(), 11);
    EXPECT_GE(s.TopMatched(), 10);
    for (const test::Landing& l : s.landings) EXPECT_EQ(l.row, 0) << l.degrees;
    if (HasFailure()) Print("top", s);
}

// The sweep behind the figures: every 2.25 degrees on six shipped levels and
// every degree on the two boards above. Run by hand with
// --gtest_also_run_disabled_tests; it prints each landing and the totals.
TEST(Landing, DISABLED_SweepOfTheShippedLevels) {
    test::LandingSweep all;
    auto add = [&](const char* what, const test::LandingSweep& s) {
        Print(what, s);
        std::printf("%s: shots %zu named %d far-side %d not-adjacent %d top-row %d/%d\n", what, s.landings.size(),
                    s.Named(), s.FarSide(), s.NotAdjacent(), s.TopMatched(), s.TopShots());
        all.landings.insert(all.landings.end(), s.landings.begin(), s.landings.end());
    };
    std::vector<float> coarse, fine;
    for (float d = 20; d <= 160.01f; d += 2.25f) coarse.push_back(d);
    for (float d = 25; d <= 155.01f; d += 1.0f) fine.push_back(d);
    for (int level : {1, 2, 3, 6, 8, 11}) add(("level " + std::to_string(level)).c_str(), test::Sweep(level, std::nullopt, coarse));
    add("lone", test::Sweep(1, kLone, fine));
    add("top", test::Sweep(1, kOpenTop, fine));
    std::printf("all: shots %zu named %d far-side %d not-adjacent %d top-row %d/%d\n", all.landings.size(), all.Named(),
                all.FarSide(), all.NotAdjacent(), all.TopMatched(), all.TopShots());
}

}  // namespace
}  // namespace gp
