// The plain proofs that a level cannot be won: each holds for what it
// claims and stays silent where a power-up, a cloud or a loose stone could
// still change the board.
#include <gtest/gtest.h>

#include "core/ItemTable.h"
#include "core/LevelData.h"
#include "editor/LevelDocument.h"
#include "editor/PlainChecks.h"
#include "platform/Resources.h"
#include "support/ModelHarness.h"

namespace gp {
namespace {

// Codes of the shipped table: 1 BLUE, 2 GREEN, 3 RED, 8 stone, 9.. pets
// (9 blue, 11 red, 12 violet), 15 fire bubble, 33 the wheel, 35 a cloud.
std::string Level(int goal, int shots, const char* lamps, const std::string& rows) {
    // `rows` goes in as it stands, so each row must bring its own newline; the cases also rely on
    // that when they append a row. The shots become the second LIMIT number: 20 gives "LIMIT
    // 0/20".
    return "MODE " + std::to_string(goal) + "\nSIZE 11/12\nLIMIT 0/" + std::to_string(shots) +
           "\nCOLOR LIMIT 3\nSTARS 100/200/300\nPOWERUPS " + lamps + "\nGAMEMODETYPE 0\n" + rows;
}

// A blue pet at (1, 1) shut in by stones hanging from the top row.
const std::string kSealedPet =
    "8 8 8 1 1 1 1 1 1 1 1\n"
    "8 9 8 2 2 2 2 2 2 2 2\n"
    "3 8 8 3 3 3 3 3 3 3 3\n";

// Goes through the game's reader, so a mistyped case fails with the reader's own message. The
// check is an EXPECT because gtest's ASSERT macros cannot be used in a function that returns a
// value; NoWinReasons therefore still runs after a failed read.
std::vector<std::string> Reasons(const std::string& text) {
    LevelDocument doc;
    LevelLoadError error;
    EXPECT_TRUE(LevelDocument::FromText(text, test::ShippedItems(), doc, error)) << error.ToString();
    return NoWinReasons(doc, test::ShippedItems());
}

// Used for failure messages only. An empty list gives an empty string.
std::string Joined(const std::vector<std::string>& v) {
    std::string out;
    for (const auto& s : v) out += s + "; ";
    return out;
}

// Several cases pair a provable loss with a near twin that must stay silent. Pets 9, 11 and 12
// have three colours, so two shots are too few and three draw no reason; the walled wheel at (2,
// 5) opens once the stone at (2, 6) becomes a blue bubble.
TEST(PlainChecks, SayWhatNoPlayCanOvercomeAndNothingElse) {
    struct Case {
        const char* what;
        std::string text;
        const char* reason;  // nullptr: no reason may be given
    };
    // In the top-row case the nine bubbles are the blue at column 1 and eight greens. Only the
    // blue is shut in, since its four neighbours (0, 0), (0, 2), (1, 0) and (1, 1) are all stones,
    // hence 1 of the 9.
    const Case cases[] = {
        {"a pet shut in by stones hanging from the top", Level(2, 20, "0/0/0/0", kSealedPet),
         "no shot can reach the pet: stones that never fall close it in"},
        {"the water lamp washes stones away", Level(2, 20, "0/0/1/0", kSealedPet), nullptr},
        {"a fire bubble's blast reaches through stones",
         Level(2, 20, "0/0/0/0", kSealedPet + "0 0 0 0 0 15 0 0 0 0 0\n"), nullptr},
        {"stones hanging from bubbles can fall away",
         Level(2, 20, "0/0/0/0", "1 1 1 1 1 1 1 1 1 1 1\n" + kSealedPet.substr(0, 22 * 3)), nullptr},
        {"no shots at all", Level(2, 0, "0/0/0/0", "3 3 11 0 0 0 0 0 0 0 0\n"), "the level gives no shots"},
        {"pets of three colours held by stones, two shots",
         Level(2, 2, "0/0/0/0", "8 9 8 11 8 12 8 0 0 0 0\n"), "fewer shots than the pets need: 2 shots for pets of 3 colours"},
        {"the same with three shots", Level(2, 3, "0/0/0/0", "8 9 8 11 8 12 8 0 0 0 0\n"), nullptr},
        {"a cloud takes a colour of its own", Level(2, 2, "0/0/0/0", "8 9 8 11 8 12 8 35 0 0 0\n"), nullptr},
        {"pets that can fall need no shot each", Level(2, 1, "0/0/0/0", "1 1 1 1 0 0 0 0 0 0 0\n9 11 12 0 0 0 0 0 0 0 0\n"),
         nullptr},
        {"a round level's centre walled in", Level(1, 20, "0/0/0/0",
                                                    "0 0 0 0 0 0 0 0 0 0 0\n0 0 0 0 8 8 0 0 0 0 0\n"
                                                    "0 0 0 0 8 33 8 0 0 0 0\n0 0 0 0 8 8 0 0 0 0 0\n"),
         "no shot can reach the centre"},
        {"a round level with a way in", Level(1, 20, "0/0/0/0",
                                               "0 0 0 0 0 0 0 0 0 0 0\n0 0 0 0 8 8 0 0 0 0 0\n"
                                               "0 0 0 0 8 33 1 0 0 0 0\n0 0 0 0 8 8 0 0 0 0 0\n"),
         nullptr},
        {"a top-row bubble between stones", Level(0, 20, "0/0/0/0", "8 1 8 2 2 2 2 2 2 2 2\n8 8 3 3 3 3 3 3 3 3 3\n"),
         "no shot can reach 1 of the 9 top-row bubbles"},
        {"an open level", Level(2, 20, "0/0/0/0", "1 1 2 2 3 3 1 1 2 2 3\n0 9 0 0 0 8 0 0 0 10 0\n"), nullptr},
    };
    for (const Case& c : cases) {
        const auto reasons = Reasons(c.text);
        if (!c.reason) {
            EXPECT_TRUE(reasons.empty()) << c.what << ": " << Joined(reasons);
        } else {
            // Exactly one reason, so a second proof that fires by mistake fails too. It must be an
            // ASSERT, because reasons[0] is read next and an empty list has no such element.
            ASSERT_EQ(reasons.size(), 1u) << c.what << ": " << Joined(reasons);
            // Matches a fragment, so the full reason may say more around it.
            EXPECT_NE(reasons[0].find(c.reason), std::string::npos) << c.what << ": " << reasons[0];
        }
    }
}

}  // namespace
}  // namespace gp
