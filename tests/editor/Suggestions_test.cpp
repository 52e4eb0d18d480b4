// The shot limit and stars the editor suggests from a win the solver found.
#include <gtest/gtest.h>

#include "model/LevelModel.h"
#include "editor/EditorVerdict.h"

namespace gp {
namespace {

TEST(Suggestions, TheStarsFitTheWinUnderTheSuggestedLimit) {
    // A win's score holds a bonus for every shot left: the stars are set
    // for the same play under the suggested limit, so that it earns them
    // there (a quick win under a long limit scores far more than it would
    // under the short limit suggested for it).
    struct Case {
        const char* what;
        int score, shots, limit;
    };
    const Case cases[] = {
        {"a one-shot win under 30 shots", 9900, 1, 30},
        {"a win using every shot", 4200, 12, 12},
        {"a long win under a longer limit", 25000, 40, 60},
        {"a win of few points", 650, 2, 3},
    };
    const int bonus = LevelModel::kShotLeftPoints;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int limit = EditorVerdict::SuggestShots(c.shots);
        EXPECT_GT(limit, c.shots) << "room for a player less sure than the search";
        const auto stars = EditorVerdict::SuggestStars(c.score, c.shots, c.limit, limit);
        const int there = c.score - bonus * (c.limit - c.shots) + bonus * (limit - c.shots);
        EXPECT_LT(stars[0], stars[1]);
        EXPECT_LT(stars[1], stars[2]);
        EXPECT_GT(stars[0], 0);
        // Three stars for the search's play once its score clears 300, and
        // never for a play much worse than it.
        if (there >= 400) {
            EXPECT_LE(stars[2], there);
        }
        EXPECT_GT(stars[2], there / 2);
        // Applied again, the same win suggests the same.
        EXPECT_EQ(EditorVerdict::SuggestShots(c.shots), limit);
        EXPECT_EQ(EditorVerdict::SuggestStars(there, c.shots, limit, limit), stars);
    }
}

}  // namespace
}  // namespace gp
