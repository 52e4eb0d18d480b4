// An aim made into a play step is exactly the aim its word reads back as,
// so what a tool weighed is what a certificate replays.
#include "tools/PlaySteps.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/Random.h"

namespace gp {
namespace {

TEST(PlaySteps, AnAimIsTheAimItsWordReadsBackAs) {
    Random random(5);
    for (int i = 0; i < 20000; ++i) {
        const Vector2 p{random.Range(-4.5f, 4.5f), random.Range(-3.f, 6.f)};
        const PlayStep step = AimAt(p);
        std::vector<PlayStep> back;
        std::string error;
        ASSERT_TRUE(ParsePlaySteps(StepWord(step), back, error)) << error;
        ASSERT_EQ(back.size(), 1u);
        EXPECT_EQ(std::memcmp(&back[0].a, &step.a, sizeof(float)), 0) << step.word;
        EXPECT_EQ(std::memcmp(&back[0].b, &step.b, sizeof(float)), 0) << step.word;
        EXPECT_EQ(StepWord(back[0]), step.word);
    }
    EXPECT_EQ(AimAt({-0.001f, 1.f}).word, "0.00,1.00") << "no minus zero";
}

}  // namespace
}  // namespace gp
