// The rules of a level as the model decides them, on boards of a few lines.
// Item codes: 1 blue, 2 green, 3 red, 8 stone, 9 blue pet, 15-18 fire,
// grow, water, triple, 19-24 one-layer shells, 25-30 two-layer shells,
// 31 clear shell, 32 glass shell, 33 wheel, 34 light, 35 cloud, 36 black hole.
#include "model/LevelModel.h"

#include <gtest/gtest.h>

#include "support/ModelHarness.h"

namespace gp {
namespace {

using test::CodeAt;
using test::Count;
using test::LevelText;
using test::MakeModel;
using test::ShootInto;
using K = ModelEvent::Kind;

const std::string kEmpty = "0 0 0 0 0 0 0 0 0 0 0";

TEST(LevelModel, AWinningLastShotFiredAtOnceWinsAndAShotInTheAirTakesNoOther) {
    // Two pairs of reds in the top row, two shots: each shot clears a pair.
    LevelModel m = MakeModel(LevelText({"3 3 0 0 0 0 0 0 0 3 3"}, 2));
    ShootInto(m, {0, 2});
    ASSERT_FALSE(m.Ended());
    // Fired the moment the catapult is loaded, and a second release while
    // it flies is refused without spending a shot.
    m.Settle();
    const auto aim = test::AimInto(m, {0, 8});
    ASSERT_TRUE(aim);
    m.Step(ModelInput::Release(*aim));
    EXPECT_EQ(m.state(), PlayState::Flying);
    const auto again = m.Step(ModelInput::Release(*aim));
    EXPECT_EQ(Count(again, K::Refused), 1);
    EXPECT_EQ(m.shotsLeft(), 0);
    m.Settle();
    EXPECT_EQ(m.state(), PlayState::Won);
    EXPECT_EQ(m.goalCount(), 4);
}

TEST(LevelModel, OutOfShotsComesOnlyOnceTheLastShotHasLandedAndSettled) {
    LevelModel m = MakeModel(LevelText({"3 0 0 0 0 0 0 0 0 0 3"}, 1));
    m.Step(ModelInput::Release(*test::AimInto(m, {0, 5})));
    for (int i = 0; i < 10; ++i) {
        m.Step(ModelInput::Tick(1.f / 60));
        EXPECT_EQ(m.state(), PlayState::Flying) << "frame " << i;
    }
    m.Settle();
    EXPECT_EQ(m.state(), PlayState::OutOfShots);
    EXPECT_EQ(CodeAt(m, 0, 5), 3);
}

TEST(LevelModel, ThreeOfAColourPopAndTwoDoNot) {
    struct Case {
        const char* row;
        CellRef into;
        int popped;
    } cases[] = {
        {"3 3 0 0 0 0 0 0 0 0 3", {0, 2}, 3},  // the shot and two beside it
        {"3 0 0 0 0 0 0 0 0 0 3", {0, 1}, 0},  // one beside it is not enough
        {"3 3 3 3 0 0 0 0 0 0 3", {0, 4}, 5},  // the whole chain goes
    };
    for (const Case& c : cases) {
        LevelModel m = MakeModel(LevelText({c.row}));
        const auto events = ShootInto(m, c.into);
        EXPECT_EQ(Count(events, K::Popped), c.popped) << c.row;
    }
}

TEST(LevelModel, SpecialBubblesHoldWhatHangsFromThemAndFallWhenCutOff) {
    // A red hangs from the top row only through the special bubble at (1, 0).
    for (int special : {8, 34, 35, 36}) {
        const std::string s = std::to_string(special);
        LevelModel held = MakeModel(LevelText({"3 3 0 0 0 0 0 0 0 0 0", s + " 0 0 0 0 0 0 0 0 0 0", "3 0 0 0 0 0 0 0 0 0 0"}));
        const auto far = ShootInto(held, {0, 8});
        EXPECT_EQ(Count(far, K::Fell), 0) << special;
        EXPECT_EQ(CodeAt(held, 2, 0), 3) << special;

        LevelModel cut = MakeModel(LevelText({"3 3 0 0 0 0 0 0 0 0 0", s + " 0 0 0 0 0 0 0 0 0 0", "3 0 0 0 0 0 0 0 0 0 0"}));
        const auto events = ShootInto(cut, {0, 2});
        EXPECT_EQ(Count(events, K::Popped), 3) << special;
        EXPECT_EQ(Count(events, K::Fell), 2) << special;
        EXPECT_EQ(CodeAt(cut, 1, 0), 0) << special;
        EXPECT_EQ(CodeAt(cut, 2, 0), 0) << special;
    }
}

TEST(LevelModel, WhatAGrowBlastCutsOffFallsWithTheSameShot) {
    ModelSetup setup;
    setup.growStock = 1;
    // A column of reds, and a blue that hangs from it alone.
    LevelModel m = MakeModel(LevelText({"0 0 0 0 0 3 0 0 0 0 0", "0 0 0 0 0 3 0 0 0 0 0", "0 0 0 0 0 3 1 0 0 0 0",
                                        "0 0 0 0 0 3 0 0 0 0 0"}),
                             setup);
    const auto lamp = m.Step(ModelInput::Lamp(ItemColor::GREEN));
    ASSERT_EQ(Count(lamp, K::LampUsed), 1);
    EXPECT_EQ(m.Lamp(ItemColor::GREEN).stock, 0);
    const auto events = ShootInto(m, {4, 5});
    EXPECT_EQ(CodeAt(m, 2, 6), 0);
    EXPECT_EQ(Count(events, K::Fell), 1);
    EXPECT_EQ(m.BubbleCount(), 0);
}

TEST(LevelModel, ABlackHoleSwallowsAShotWhateverThePace) {
    for (float wait : {0.f, 2.f}) {
        LevelModel m = MakeModel(LevelText({"3 3 0 0 0 36 0 0 0 3 3"}));
        m.Settle();
        m.Step(ModelInput::Tick(wait));
        const AimPreview line = m.Preview({m.CellWorld({0, 5}).x, 2});
        ASSERT_TRUE(line.swallowed);
        m.Step(ModelInput::Release({m.CellWorld({0, 5}).x, 2}));
        std::vector<ModelEvent> events;
        m.Settle(&events);
        EXPECT_EQ(Count(events, K::ShotSwallowed), 1) << wait;
        EXPECT_EQ(Count(events, K::ShotLanded), 0) << wait;
        EXPECT_EQ(m.score(), 0) << wait;
        EXPECT_EQ(m.BubbleCount(), 5) << wait;
    }
}

TEST(LevelModel, LightsAndCloudsBesideALandingActWhetherItPopsOrNot) {
    struct Case {
        const char* row;
        bool pops;
    } cases[] = {{"3 3 0 34 0 3 3 0 0 0 0", true}, {"0 3 0 34 0 3 3 0 0 0 0", false}};
    for (const Case& c : cases) {
        LevelModel m = MakeModel(LevelText({c.row}));
        const auto events = ShootInto(m, {0, 2});
        EXPECT_EQ(Count(events, K::RowBlast), 1) << c.row;
        for (int col = 0; col < 11; ++col) EXPECT_EQ(CodeAt(m, 0, col), 0) << c.row << " column " << col;
    }
    // A cloud takes the level's one colour: beside a shot that popped it
    // stays; beside one that did not, it makes the shot's group.
    for (const Case& c : {Case{"3 3 0 35 0 0 0 0 0 0 3", true}, Case{"0 3 0 35 0 0 0 0 0 0 3", false}}) {
        LevelModel m = MakeModel(LevelText({c.row}));
        const auto events = ShootInto(m, {0, 2});
        EXPECT_EQ(Count(events, K::Recoloured), 1) << c.row;
        EXPECT_EQ(CodeAt(m, 0, 3), c.pops ? 3 : 0) << c.row;
        EXPECT_EQ(Count(events, K::Popped), 3) << c.row;
    }
}

TEST(LevelModel, AShotOpensTheShellsBesideIt) {
    struct Case {
        int shell;
        int after;  // -1: a plain bubble of a level colour
    } cases[] = {
        {21, 3},   // a red shell opens into a red bubble
        {19, 19},  // a blue one stays for a red shot
        {27, 3},   // two red layers come off together
        {31, -1},  // a clear shell opens into a level colour
        {32, 0},   // a glass shell shatters
    };
    for (const Case& c : cases) {
        LevelModel m = MakeModel(LevelText({"0 0 0 0 " + std::to_string(c.shell) + " 0 0 0 0 3 0"}));
        ShootInto(m, {0, 3});
        const int now = CodeAt(m, 0, 4);
        if (c.after < 0)
            EXPECT_TRUE(now >= 1 && now <= 6) << c.shell << " became " << now;
        else
            EXPECT_EQ(now, c.after) << c.shell;
    }
}

TEST(LevelModel, AWaterWaveWashesTheRowItHitsStonesIncluded) {
    ModelSetup setup;
    setup.waterStock = 2;
    LevelModel m = MakeModel(LevelText({"3 3 3 3 3 3 3 3 3 3 3", "8 8 8 8 8 3 8 8 8 8 8"}), setup);
    ASSERT_EQ(Count(m.Step(ModelInput::Lamp(ItemColor::BLUE)), K::LampUsed), 1);
    ShootInto(m, {2, 5});
    for (int col = 0; col < 11; ++col) {
        EXPECT_EQ(CodeAt(m, 1, col), 0) << col;
        EXPECT_EQ(CodeAt(m, 0, col), 3) << col;
    }
    EXPECT_EQ(m.Lamp(ItemColor::BLUE).stock, 1);
}

TEST(LevelModel, AFireBubblePopsTwoRingsAroundItButNoStone) {
    std::vector<std::string> rows(5, "3 3 3 3 3 3 3 3 3 3 3");
    rows[2] = "3 3 3 3 3 8 3 3 3 3 3";
    // On level 10 the red lamp is full from the start.
    LevelModel m = MakeModel(LevelText(rows), {}, 10);
    ASSERT_EQ(Count(m.Step(ModelInput::Lamp(ItemColor::RED)), K::LampUsed), 1);
    ShootInto(m, {5, 5});
    EXPECT_EQ(CodeAt(m, 2, 5), 8);
    EXPECT_EQ(CodeAt(m, 3, 5), 0);
    EXPECT_EQ(CodeAt(m, 4, 4), 0);  // two steps away
    EXPECT_EQ(CodeAt(m, 4, 7), 0);
    EXPECT_EQ(CodeAt(m, 4, 3), 3);  // three
    EXPECT_EQ(CodeAt(m, 4, 8), 3);
    EXPECT_EQ(CodeAt(m, 0, 5), 3);
}

// The last pet freed wins at once, whatever the score: a won level has at
// least its first star, and more as its score reaches them.
TEST(LevelModel, AFreedPetCountsOnceAndTheLastOneWinsWithAtLeastAStar) {
    struct Case {
        const char* stars;
        int least;
    } cases[] = {{"10/20/30", 3}, {"5000/6000/7000", 1}};
    for (const Case& c : cases) {
        LevelModel m = MakeModel(LevelText({"9 9 0 0 0 0 0 0 0 1 1"}, 3, 2, c.stars));
        ASSERT_EQ(m.goalTotal(), 2);
        ShootInto(m, {0, 2});
        EXPECT_EQ(m.goalCount(), 2) << c.stars;
        EXPECT_EQ(m.state(), PlayState::Won) << c.stars;
        EXPECT_GE(m.stars(), c.least) << c.stars;
        EXPECT_GE(m.stars(), 1) << c.stars;
    }
}

TEST(LevelModel, ARoundFieldIsWonByAShotAtRestBesideItsWheelAndTurnsAwayFromTheSide) {
    // The wheel on file row 4, column 5 lies on the field's pivot.
    const std::vector<std::string> rows = {kEmpty, kEmpty, kEmpty, "0 0 0 0 3 3 0 0 0 0 0", "0 0 0 0 3 33 3 0 0 0 0",
                                           "0 0 0 0 3 0 0 0 0 0 0"};
    LevelModel m = MakeModel(LevelText(rows, 10, 1));
    const Vector2 pivot{0, m.rootY()};
    EXPECT_NEAR(Vector2::Distance(m.CellWorld({10, 5}), pivot), 0, 1e-5f);
    // Beside the wheel, right of the pivot: it turns counter-clockwise.
    const auto events = ShootInto(m, {11, 5});
    EXPECT_GT(m.wheelGoal(), 0);
    EXPECT_EQ(m.state(), PlayState::Won);
    EXPECT_EQ(CodeAt(m, 10, 5), 0);
    EXPECT_GT(Count(events, K::WinBonus) + Count(events, K::Fell), 0);
}

TEST(LevelModel, AFlatFieldScrollsItsLowestBubbleToItsWorkingHeight) {
    std::vector<std::string> tall(30, "3 0 0 0 0 0 0 0 0 0 3");
    LevelModel m = MakeModel(LevelText(tall));
    float lowest = 100;
    for (int r = 0; r < 30; ++r) lowest = std::min(lowest, m.CellWorld({r, 0}).y);
    EXPECT_NEAR(lowest, 1.5f, 1e-4f);
    // A short field does not come down past its top border.
    LevelModel shortField = MakeModel(LevelText({"3 0 0 0 0 0 0 0 0 0 3"}));
    EXPECT_FLOAT_EQ(shortField.rootY(), geometry::kRootStartY);
}

TEST(LevelModel, TheLauncherShowsOneBubbleForEachShotLeft) {
    struct Case {
        int shots;
        bool extra;
        int shown;
    } cases[] = {{1, false, 1}, {2, false, 2}, {9, false, 2}, {2, true, 2}, {3, true, 3}};
    for (const Case& c : cases) {
        ModelSetup setup;
        setup.extraSlot = c.extra;
        LevelModel m = MakeModel(LevelText({"3 0 0 0 0 0 0 0 0 0 1"}, c.shots), setup);
        EXPECT_EQ(m.LauncherCount(), c.shown) << c.shots << (c.extra ? " with the extra slot" : "");
    }
}

TEST(LevelModel, TheCatapultBubbleTakesAColourStillOnTheBoard) {
    // The last blue goes with the first shot's group; whatever waits next
    // enters the catapult red.
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        ModelSetup setup;
        setup.seed = seed;
        LevelModel m = MakeModel(LevelText({"1 1 0 0 0 0 0 0 0 3 3"}, 5), setup);
        if (m.Launcher(0).kind != 1) continue;
        ShootInto(m, {0, 2});
        ASSERT_EQ(m.BoardColours(), std::vector<ItemColor>{ItemColor::RED});
        EXPECT_EQ(m.Launcher(0).kind, 3) << seed;
    }
}

TEST(LevelModel, TheRedLampFillsWithTheSeventySixthPop) {
    // One shot pops a group of 76 (the shot and 75): the lamp is full; one
    // fewer leaves it just short.
    for (int group : {75, 76}) {
        std::vector<std::string> rows;
        int left = group - 1;
        for (int r = 0; left > 0; ++r) {
            std::string row;
            for (int c = 0; c < 11; ++c) row += std::string(c ? " " : "") + (left-- > 0 ? "3" : "0");
            rows.push_back(row);
        }
        LevelModel m = MakeModel(LevelText(rows));
        int lastRow = int(rows.size()) - 1;
        int lastCol = (group - 1 - 1) % 11;
        ShootInto(m, {lastCol == 10 ? lastRow + 1 : lastRow, lastCol == 10 ? 5 : lastCol + 1});
        EXPECT_EQ(m.Lamp(ItemColor::RED).full, group == 76) << group;
    }
}

// A lamp takes a bubble from its stock, except on the level that teaches
// it, where it is free and full by the rules whatever the stock (the water
// lamp was taught and free on 60 but full by the rules only on 120, which
// its free lamp made a three-shot level).
TEST(LevelModel, LampStocksAreSpentExceptWhereTheLevelFillsTheLamp) {
    EXPECT_EQ(LevelModel::LampFullLevel(ItemColor::BLUE), LevelModel::LampFreeLevel(ItemColor::BLUE))
        << "the water lamp fills where it is taught";
    struct Case {
        int level;
        bool spent;
    } cases[] = {{59, true}, {60, false}, {61, true}, {120, true}};
    for (const Case& c : cases) {
        ModelSetup setup;
        setup.waterStock = 1;
        LevelModel m = MakeModel(LevelText({"3 0 0 0 0 0 0 0 0 0 3"}), setup, c.level);
        ASSERT_EQ(Count(m.Step(ModelInput::Lamp(ItemColor::BLUE)), K::LampUsed), 1) << c.level;
        EXPECT_EQ(m.Lamp(ItemColor::BLUE).stock, c.spent ? 0 : 1) << c.level;
        // A power-up bubble in the catapult takes no second lamp.
        EXPECT_EQ(Count(m.Step(ModelInput::Lamp(ItemColor::BLUE)), K::Refused), 1) << c.level;
    }
}

// The extra slot's bubble is one of the level's shots shown sooner: the
// same shots win the same score with it as without it, no bonus for it.
TEST(LevelModel, TheExtraSlotAddsNoShotLeftBonus) {
    const std::string level = LevelText({"3 3 0 0 0 0 0 0 0 0 0"}, 4);
    int played = 0;
    for (uint64_t seed = 1; seed < 20; ++seed) {
        ModelSetup plain, extra;
        plain.seed = extra.seed = seed;
        extra.extraSlot = true;
        LevelModel a = MakeModel(level, plain), b = MakeModel(level, extra);
        if (!test::CatapultIs(a, 3) || !test::CatapultIs(b, 3)) continue;
        ShootInto(a, {0, 2});
        ShootInto(b, {0, 2});
        ASSERT_EQ(a.state(), PlayState::Won);
        ASSERT_EQ(b.state(), PlayState::Won);
        EXPECT_EQ(b.score(), a.score()) << seed;
        EXPECT_EQ(a.score() - a.scoreAtWin(), 3 * LevelModel::kShotLeftPoints) << seed;
        ++played;
    }
    EXPECT_GT(played, 0);
}

TEST(LevelModel, TheSameSeedAndInputsPlayTheSameAndACopyPlaysOnAsTheOriginal) {
    const std::string text = test::ShippedLevelText(37);
    auto play = [&](LevelModel& m, int shots) {
        std::vector<uint64_t> hashes;
        Random aims(5);
        for (int i = 0; i < shots && !m.Ended(); ++i) {
            m.Settle();
            m.Step(ModelInput::Release({aims.Range(-3.5f, 3.8f), aims.Range(0.f, 5.f)}));
            m.Settle();
            hashes.push_back(m.Hash());
        }
        return hashes;
    };
    ModelSetup setup;
    setup.seed = 99;
    LevelModel a = MakeModel(text, setup, 37), b = MakeModel(text, setup, 37);
    EXPECT_EQ(play(a, 12), play(b, 12));
    LevelModel copy = a;
    EXPECT_EQ(copy.Hash(), a.Hash());
    EXPECT_EQ(play(copy, 6), play(a, 6));
}

TEST(LevelModel, TwoBoardsPlayedInTurnEachPlayAsAlone) {
    const std::string t1 = test::ShippedLevelText(12), t2 = test::ShippedLevelText(97);
    LevelModel alone1 = MakeModel(t1, {}, 12), alone2 = MakeModel(t2, {}, 97);
    LevelModel both1 = alone1, both2 = alone2;
    Random aims(3);
    std::vector<Vector2> list;
    for (int i = 0; i < 16; ++i) list.push_back({aims.Range(-3.5f, 3.8f), aims.Range(0.f, 5.f)});
    auto shot = [](LevelModel& m, Vector2 aim) {
        m.Settle();
        m.Step(ModelInput::Release(aim));
        for (int f = 0; f < 240 && m.state() != PlayState::Aiming && !m.Ended(); ++f) m.Step(ModelInput::Tick(1.f / 60));
    };
    for (Vector2 aim : list) shot(alone1, aim);
    for (Vector2 aim : list) shot(alone2, aim);
    for (Vector2 aim : list) {
        shot(both1, aim);
        shot(both2, aim);
    }
    EXPECT_EQ(both1.Hash(), alone1.Hash());
    EXPECT_EQ(both2.Hash(), alone2.Hash());
}

}  // namespace
}  // namespace gp

namespace gp {
namespace {

TEST(Board, NeighboursOfEvenAndOddRowsAndTheEdges) {
    struct Case {
        CellRef cell;
        std::vector<CellRef> around;
    } cases[] = {
        {{4, 5}, {{3, 4}, {3, 5}, {4, 4}, {4, 6}, {5, 4}, {5, 5}}},
        {{5, 5}, {{4, 5}, {4, 6}, {5, 4}, {5, 6}, {6, 5}, {6, 6}}},
        {{0, 0}, {{0, 1}, {1, 0}}},
        {{1, 10}, {{0, 10}, {1, 9}, {2, 10}}},
    };
    for (const Case& c : cases) {
        std::array<CellRef, 6> out;
        const int n = Board::Neighbours(c.cell, out);
        EXPECT_EQ(std::vector<CellRef>(out.begin(), out.begin() + n), c.around) << c.cell.row << "," << c.cell.col;
    }
    EXPECT_EQ(Board::Around({10, 5}, 2).size(), 19u);
    EXPECT_EQ(Board::Around({10, 5}, 1).size(), 7u);
}

TEST(LevelModel, AShotThatMissesARoundFieldBurstsForNothingAndNothingRestsAboveTheLine) {
    const std::vector<std::string> rows = {"0 0 0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0 0 0",
                                           "0 0 0 0 0 3 0 0 0 0 0", "0 0 0 0 3 33 3 0 0 0 0"};
    int burst = 0;
    for (float deg = 20; deg <= 160; deg += 5) {
        LevelModel m = test::MakeModel(test::LevelText(rows, 10, 1));
        const float a = deg * kDeg2Rad;
        const Vector2 dir{std::cos(a), std::sin(a)};
        std::vector<ModelEvent> events;
        m.Step(ModelInput::Release(geometry::kCatapult + dir * ((1.f - geometry::kCatapult.y) / dir.y)), events);
        m.Settle(&events);
        if (Count(events, K::ShotMissed)) {
            ++burst;
            EXPECT_EQ(m.score(), 0) << deg;
        }
        for (int i = 0; i < geometry::kCells; ++i) {
            if (m.board().cells()[size_t(i)].kind == 0) continue;
            EXPECT_LT(m.CellWorld(CellRef::FromIndex(i)).y, geometry::kRoundMissY + 0.34f) << deg;
        }
    }
    EXPECT_GT(burst, 5);
}

TEST(LevelModel, ASwapNeedsANextBubbleAndNoPowerUpInTheCatapult) {
    LevelModel one = MakeModel(LevelText({"3 0 0 0 0 0 0 0 0 0 3"}, 1));
    EXPECT_EQ(Count(one.Step(ModelInput::Swap()), K::Refused), 1);
    ModelSetup setup;
    setup.tripleStock = 1;
    LevelModel m = MakeModel(LevelText({"3 0 0 0 0 0 0 0 0 0 1"}, 5), setup);
    const LauncherBubble first = m.Launcher(0), second = m.Launcher(1);
    EXPECT_EQ(Count(m.Step(ModelInput::Swap()), K::Swapped), 1);
    EXPECT_EQ(m.Launcher(0), second);
    EXPECT_EQ(m.Launcher(1), first);
    EXPECT_EQ(m.state(), PlayState::Reloading);
    EXPECT_EQ(Count(m.Step(ModelInput::Swap()), K::Refused), 1);  // not while the two change places
    m.Settle();
    ASSERT_EQ(Count(m.Step(ModelInput::Lamp(ItemColor::YELLOW)), K::LampUsed), 1);
    EXPECT_EQ(Count(m.Step(ModelInput::Swap()), K::Refused), 1);
}

}  // namespace
}  // namespace gp

namespace gp {
namespace {

// A round field's turn is over before the next bubble can be shot: the
// line is exact at every release, and when a player shoots makes no
// difference to where the shot goes.
TEST(LevelModel, ARoundFieldIsAtRestWheneverABubbleCanBeShot) {
    const LevelModel start = test::MakeModel(test::ShippedLevelText(97), {}, 97);
    Random aims{11};
    for (int shot = 0; shot < 6; ++shot) {
        const Vector2 aim{aims.Range(-3.f, 3.4f), aims.Range(0.f, 4.f)};
        LevelModel soon = start, late = start;
        // The first shot turns the field; the second is fired at once, or a while later.
        for (LevelModel* m : {&soon, &late}) {
            m->Settle();
            m->Step(ModelInput::Release({0.3f, 3.f}));
            m->Settle();
            ASSERT_EQ(m->state(), PlayState::Aiming);
            EXPECT_FALSE(m->WheelTurning());
            EXPECT_TRUE(m->Preview(aim).exact);
        }
        late.Step(ModelInput::Tick(2.5f));
        soon.Step(ModelInput::Release(aim));
        late.Step(ModelInput::Release(aim));
        soon.Settle();
        late.Settle();
        EXPECT_EQ(soon.Hash(), late.Hash()) << shot;
    }
}

}  // namespace
}  // namespace gp
