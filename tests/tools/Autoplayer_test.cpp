// The autoplayer on the level model: it uses a full lamp only when its
// power-up takes more than any plain shot could, swaps when the next bubble
// does better, and every step it chooses is one the model takes.
#include "tools/Autoplayer.h"

#include <gtest/gtest.h>

#include "support/ModelHarness.h"
#include "support/OneShotBoards.h"

namespace gp {
namespace {

using test::kNoPairs;
using test::kOneColour;
using test::OneShotLevel;

TEST(Autoplayer, FiresAFullLampOnlyWhenItBeatsEveryPlainShot) {
    struct Case {
        int colours;
        const char* rows;
        bool fires;
        int popped;  // at least, the shot itself among them
    } cases[] = {{4, kNoPairs, true, 8}, {1, kOneColour, false, 20}};
    for (const Case& c : cases) {
        const LevelModel start = test::MakeModel(OneShotLevel(c.colours, c.rows), {}, LevelModel::LampFullLevel(ItemColor::RED));
        ASSERT_TRUE(start.Lamp(ItemColor::RED).full);
        const PlayStep first = ChooseStep(start);
        EXPECT_EQ(first.kind == PlayStep::Kind::Lamp && first.lamp == ItemColor::RED, c.fires) << first.word;
        EXPECT_EQ(Autoplay(start).shots, 1);
        LevelModel played = start;
        std::string why;
        while (WaitReady(played)) ASSERT_TRUE(TakeStep(played, ChooseStep(played), nullptr, why)) << why;
        EXPECT_LE(played.BubbleCount(), start.BubbleCount() + 1 - c.popped) << "colours " << c.colours;
    }
}

TEST(Autoplayer, SwapsWhenTheNextBubbleDoesBetter) {
    // A red pair and nothing else to join: a blue in the catapult with a
    // red behind it is swapped, a red in front is shot at once.
    const std::string level = test::LevelText({"3 3 0 0 0 0 0 0 0 0 1"}, 5);
    int swapped = 0, shot = 0;
    for (uint64_t seed = 1; seed < 40; ++seed) {
        ModelSetup setup;
        setup.seed = seed;
        const LevelModel m = test::MakeModel(level, setup);
        const int red = m.items().IndexOf(m.items().GetPlainKind(ItemColor::RED));
        const int blue = m.items().IndexOf(m.items().GetPlainKind(ItemColor::BLUE));
        const bool redFirst = test::CatapultIs(m, red);
        const bool blueThenRed = test::CatapultIs(m, blue) && m.Launcher(1).kind == red;
        if (!redFirst && !blueThenRed) continue;
        const PlayStep step = ChooseStep(m);
        EXPECT_EQ(step.kind == PlayStep::Kind::Swap, blueThenRed) << "seed " << seed << ": " << step.word;
        (blueThenRed ? swapped : shot) += 1;
    }
    EXPECT_GT(swapped, 0);
    EXPECT_GT(shot, 0);
}

TEST(Autoplayer, PlaysAShippedLevelToItsEndAsTheModelDoesAlone) {
    const LevelModel start = test::MakeModel(test::ShippedLevelText(3), {}, 3);
    const AutoplayResult a = Autoplay(start), b = Autoplay(start);
    EXPECT_EQ(a.ToJson(), b.ToJson());
    EXPECT_TRUE(a.state == PlayState::Won || a.state == PlayState::OutOfShots) << a.ToJson();
    EXPECT_EQ(start.shotsFired(), 0) << "the start is left as it was";
}

}  // namespace
}  // namespace gp
