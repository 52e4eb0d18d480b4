// The answer line of the game's solve command, read back.
#include <gtest/gtest.h>

#include "editor/JsonLine.h"
#include "editor/ProcessSolver.h"

namespace gp {
namespace {

// One outcome object is used for each parse in turn, so a later answer has to overwrite the kind
// left by the one before. The aims must keep their order and spelling, as they are the shots of
// the win.
TEST(ProcessSolver, ReadsTheSolversAnswerLine) {
    SolveOutcome o;
    ASSERT_TRUE(ProcessSolver::ParseAnswer(
        R"({"level": 1, "won": true, "stars": 2, "score": 3150, "shots": 6, "aims": ["@3,4", "swap", "-1.25,2.50"], "seconds": 7.25})",
        o));
    EXPECT_EQ(o.kind, SolveOutcome::Kind::Won);
    EXPECT_EQ(o.stars, 2);
    EXPECT_EQ(o.score, 3150);
    EXPECT_EQ(o.shots, 6);
    EXPECT_EQ(o.aims, (std::vector<std::string>{"@3,4", "swap", "-1.25,2.50"}));
    EXPECT_DOUBLE_EQ(o.seconds, 7.25);

    ASSERT_TRUE(ProcessSolver::ParseAnswer(R"({"level": 1, "won": false, "stars": 0, "score": 0, "shots": 0, "aims": [], "seconds": 20.00})", o));
    EXPECT_EQ(o.kind, SolveOutcome::Kind::NoWin);
    // A lost search and a failed one both say won is false; the error text tells them apart. This
    // answer also lacks stars, score, shots and seconds, and is still accepted.
    ASSERT_TRUE(ProcessSolver::ParseAnswer(R"({"won": false, "aims": [], "error": "the level did not start"})", o));
    EXPECT_EQ(o.kind, SolveOutcome::Kind::Failed);
    EXPECT_EQ(o.error, "the level did not start");

    // Refused are text that is no object, an object cut short, one without "won", and one with
    // anything after its closing brace.
    for (const char* bad : {"", "won", R"({"won": true)", R"({"stars": 3})", R"({"won": true} trailing)", "[1, 2]"})
        EXPECT_FALSE(ProcessSolver::ParseAnswer(bad, o)) << bad;
}

TEST(JsonLine, SkipsWhatItDoesNotRead) {
    JsonLine j;
    // The nested object has to be stepped over as a whole, inner list and null included, for the
    // later keys to be found.
    ASSERT_TRUE(j.Parse(R"({"a": {"b": [1, {"c": null}]}, "t": "x\"y\\z\n", "n": -2.5e1, "ok": true, "list": [1, "s", 2]})"));
    EXPECT_EQ(j.String("t"), "x\"y\\z\n");
    EXPECT_DOUBLE_EQ(j.Number("n"), -25);
    EXPECT_TRUE(j.Bool("ok"));
    // Elements that are not strings are dropped, so 1 and 2 leave no gap in the result.
    EXPECT_EQ(j.Strings("list"), std::vector<std::string>{"s"});
    EXPECT_EQ(j.Number("t", 4), 4);  // of another type: the default
    EXPECT_FALSE(j.Has("b"));
}

}  // namespace
}  // namespace gp
