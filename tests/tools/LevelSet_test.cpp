// The shipped level set: at least 300 levels, each with its certificate,
// each made again the same from its plan and seed; every fifth one frees
// pets; each special bubble and lamp first appears where its tip or
// tutorial explains it; the curve climbs. (The certificates themselves are
// replayed by the certify tests of ctest.)
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>

#include "core/LevelData.h"
#include "platform/Resources.h"
#include "rules/GameEvent.h"
#include "rules/Tutorial.h"
#include "support/GameHarness.h"
#include "tools/Certificate.h"
#include "tools/LevelGenerator.h"
#include "tools/LevelPlan.h"

namespace gp {
namespace {

// Reads the shipped levels once into a list of records, each holding the level's text beside its
// parsed board, certificate and header numbers, and then checks rules over that list. Levels()
// fills the records through Field and hands the same constant list to the tests and to the helpers
// FirstWith and BandMedians. Loading counts up from 1 and stops at the first number without a
// text, so level n sits at index n - 1, which the checks on neighbouring levels rely on. What a
// level should be comes from its plan, its seed and the solver's figures kept in the certificate.
struct Shipped {
    int number = 0;
    std::string text;
    BoardRows board;
    Certificate cert;
    int limit = 0, stars[3] = {0, 0, 0}, mode = -1, modeType = -1, colours = 0;
    std::array<int, 4> lamps{};
};

// Gives the number at position `index` on the line that starts with `key`, or -1 if no line does.
// Slashes become blanks so that stream reading can step over them: "STARS 20/500/900" with index 1
// gives 500.
int Field(const std::string& text, const std::string& key, int index) {
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
        // A key counts only at the start of a line. Without this test "LIMIT " would also match
        // inside "COLOR LIMIT 3".
        if (at != 0 && text[at - 1] != '\n') continue;
        // On a last line without a newline, find gives npos and the length becomes huge; substr
        // then cuts it at the end of the text.
        std::string rest = text.substr(at + key.size(), text.find('\n', at) - at - key.size());
        std::replace(rest.begin(), rest.end(), '/', ' ');
        std::istringstream in(rest);
        int v = 0;
        for (int i = 0; i <= index; ++i) in >> v;
        return v;
    }
    return -1;
}

// The list is built on the first call and kept for the whole run, so references into it stay valid
// between tests.
const std::vector<Shipped>& Levels() {
    static const std::vector<Shipped> levels = [] {
        std::vector<Shipped> out;
        // The loop has no upper bound: the first missing number ends it. A gap at 120 would leave
        // 119 records, which the count of at least 300 then catches.
        for (int n = 1;; ++n) {
            std::optional<std::string> text = Resources::LoadText("Levels/" + std::to_string(n));
            if (!text) break;
            Shipped s;
            s.number = n;
            s.text = *text;
            s.board = BoardOf(*text);
            std::string error;
            // The parse error is not looked at here. A level without a certificate text keeps a
            // default one, and the first test compares the certificate's own level number with the
            // level's.
            if (auto c = Resources::LoadText(CertificatePath(n)))
                ParseCertificate(*c, CertificatePath(n), n, s.cert, error);
            s.mode = Field(*text, "MODE ", 0);
            s.limit = Field(*text, "LIMIT ", 1);
            for (int k = 0; k < 3; ++k) s.stars[k] = Field(*text, "STARS ", k);
            s.modeType = Field(*text, "GAMEMODETYPE ", 0);
            s.colours = Field(*text, "COLOR LIMIT ", 0);
            for (int k = 0; k < 4; ++k) s.lamps[size_t(k)] = Field(*text, "POWERUPS ", k);
            out.push_back(s);
        }
        return out;
    }();
    return levels;
}

TEST(LevelSet, HoldsThreeHundredLevelsEachWithItsCertificate) {
    const auto& levels = Levels();
    EXPECT_GE(levels.size(), 300u);
    // Loading starts at 1, so a level 0 would never enter the list and has to be looked for on
    // disk.
    EXPECT_FALSE(std::filesystem::exists(Resources::AssetsDir() + "/Levels/0.txt"));
    for (const Shipped& s : levels) {
        EXPECT_EQ(s.cert.level, s.number) << "level " << s.number << " has no certificate of its own";
        EXPECT_TRUE(s.cert.solved) << "level " << s.number << ": its certificate says nothing of the solver's win";
        EXPECT_FALSE(s.cert.madeBy.empty()) << "level " << s.number << ": how it was made is not recorded";
        // The hash covers the text as loaded, so a level edited without being solved again shows
        // up here.
        EXPECT_EQ(s.cert.levelHash, LevelTextHash(s.text)) << "level " << s.number << " changed after it was solved";
    }
}

TEST(LevelSet, EveryLevelIsMadeAgainTheSameFromItsPlanAndSeed) {
    for (const Shipped& s : Levels()) {
        SCOPED_TRACE("level " + std::to_string(s.number));
        const LevelPlan plan = PlanFor(s.number);
        // These two asserts end the test at the first level that fails, because the lines below
        // dereference `solved` and take the seed from the certificate.
        ASSERT_EQ(s.cert.madeBy, ToString(plan.family));
        ASSERT_TRUE(s.cert.solved);
        // A hand-made level has no generator to run, so its own board stands in and the board
        // comparison holds by itself; the limit and text checks still apply to it.
        const BoardRows board = plan.family == Family::Hand ? s.board : GenerateBoard(plan, s.cert.madeSeed);
        EXPECT_EQ(board, s.board);
        // The limit and the stars follow from the solver's figures; the
        // limit may have taken up to two more shots for the win to hold.
        const SolverFigures figures{s.cert.solved->shots, s.cert.solved->scoreAtWin, s.cert.solved->score,
                                    s.cert.greedyShots, s.cert.greedyScoreAtWin};
        LevelNumbers numbers = NumbersFor(plan, figures);
        // With a computed limit of 20, shipped limits of 20, 21 and 22 pass.
        EXPECT_GE(s.limit, numbers.limit);
        EXPECT_LE(s.limit, numbers.limit + 2);
        // The shipped limit replaces the computed one before the text is written, so an allowed
        // extra shot does not fail the comparison. The stars stay as computed.
        numbers.limit = s.limit;
        EXPECT_EQ(LevelText(plan, board, numbers), s.text);
    }
}

TEST(LevelSet, EveryFifthLevelFreesPetsAndNoOtherDoes) {
    for (const Shipped& s : Levels()) {
        SCOPED_TRACE("level " + std::to_string(s.number));
        // Each check compares two booleans, so it works both ways: level 10 must have the rescue
        // goal and at least one code from 9 to 14, and level 11 must have neither.
        const bool petLevel = s.number % 5 == 0;
        int pets = 0;
        for (const auto& row : s.board)
            for (int v : row) pets += v >= 9 && v <= 14;
        EXPECT_EQ(s.mode == int(TargetType::RescuePets), petLevel);
        EXPECT_EQ(pets > 0, petLevel);
        EXPECT_EQ(s.modeType, petLevel ? 1 : 0) << "the pet panel shows on pet levels only";
    }
}

TEST(LevelSet, NeighbouringLevelsAreOfDifferentFamilies) {
    const auto& levels = Levels();
    for (size_t i = 1; i < levels.size(); ++i) {
        // A hand-made level may follow another one. A generated level after a hand-made one is
        // still compared.
        if (levels[i].cert.madeBy == "hand") continue;
        EXPECT_NE(levels[i].cert.madeBy, levels[i - 1].cert.madeBy) << "levels " << i << " and " << i + 1;
    }
}

// The first level whose board holds one of `codes`, or 0.
int FirstWith(std::initializer_list<int> codes) {
    // Levels are scanned in rising order, so the first hit is the lowest level number. 0 cannot be
    // mistaken for a level, since loading begins at 1.
    for (const Shipped& s : Levels())
        for (const auto& row : s.board)
            for (int v : row)
                if (std::find(codes.begin(), codes.end(), v) != codes.end()) return s.number;
    return 0;
}

TEST(LevelSet, EachSpecialBubbleFirstAppearsWhereItsTipOrTutorialExplainsIt) {
    // The pictures of the goal banner's tips, as the game scene builds them.
    test::GameHarness h("MODE 0\nSIZE 11/20\nLIMIT 0/10\nCOLOR LIMIT 3\nSTARS 20/500/900\n1 1 2 2 3 3 1 1 2 2 3\n", 9);
    // If the search by type finds nothing, the children of the banner are looked through instead,
    // and the last one with a Tutorial is taken.
    Tutorial* tips = h.scene->FindObjectOfType<Tutorial>();
    if (!tips)
        for (GameObject* c : h.scene->Find("Canvas")->Find("PrePlayBanner")->children())
            if (auto* t = c->GetComponent<Tutorial>()) tips = t;
    ASSERT_NE(tips, nullptr);
    struct Kind {
        const char* what;
        std::initializer_list<int> codes;
        int first;
        const char* tipPicture;  // nullptr: a tutorial screen explains it
    };
    const Kind kinds[] = {
        {"stones", {8}, firsts::kStones, "stone"},
        {"shells", {19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32}, firsts::kShells, "shell1_RED"},
        {"fire bubbles", {15}, firsts::kFireBubble, "power_FIRE"},
        {"pets", {9, 10, 11, 12, 13, 14}, firsts::kPets, "pet"},
        {"water bubbles", {17}, firsts::kWaterBubble, "power_WATER"},
        {"grow bubbles", {16}, firsts::kGrowBubble, "power_GROW"},
        {"black holes", {36}, firsts::kBlackHoles, "black_hole"},
        {"wheels", {33}, firsts::kWheels, "wheel"},
        {"triple bubbles", {18}, firsts::kTripleLamp, nullptr},
        {"clouds", {35}, firsts::kClouds, "cloud"},
        {"light bubbles", {34}, firsts::kLight, "light"},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.what);
        // The match is exact: a kind that shows up too early, too late or not at all (0) fails.
        EXPECT_EQ(FirstWith(k.codes), k.first);
        if (k.tipPicture) {
            // The tip number is an index into the pictures. It is checked for being negative
            // before the cast to size_t, which would turn -1 into a huge index.
            const int tip = Tutorial::TipFor(k.first);
            ASSERT_GE(tip, 0) << "level " << k.first << " has no tip";
            EXPECT_EQ(tips->pictures.at(size_t(tip)), k.tipPicture);
        } else {
            EXPECT_GE(GameEvent::TutorialScreenFor(k.first), 0) << "level " << k.first << " has no tutorial screen";
        }
    }
    // The lamps appear on their tutorial screens' levels (POWERUPS is
    // FIRE/GROW/WATER/TRIPLE).
    const std::pair<int, int> lamps[] = {
        {0, firsts::kFireLamp}, {3, firsts::kTripleLamp}, {2, firsts::kWaterLamp}, {1, firsts::kLeafLamp}};
    for (auto [index, first] : lamps) {
        // 0 means not seen yet, so only the first level that shows the lamp is kept.
        int seen = 0;
        for (const Shipped& s : Levels())
            if (!seen && s.lamps[size_t(index)] == 1) seen = s.number;
        EXPECT_EQ(seen, first) << "lamp " << index;
        EXPECT_GE(GameEvent::TutorialScreenFor(first), 3) << "level " << first;
        for (const Shipped& s : Levels()) {
            // Once introduced, a lamp has to stay on every later level.
            if (s.number < first) continue;
            EXPECT_EQ(s.lamps[size_t(index)], 1) << "level " << s.number << " hides lamp " << index;
        }
    }
}

// The median of `value` over each band of 50 levels.
std::vector<int> BandMedians(const std::function<std::optional<int>(const Shipped&)>& value) {
    // Levels 1 to 50 fall in band 0 and 51 to 100 in band 1. The map keeps bands in order, and
    // levels for which `value` gives nothing are left out.
    std::map<int, std::vector<int>> bands;
    for (const Shipped& s : Levels())
        if (auto v = value(s)) bands[(s.number - 1) / 50].push_back(*v);
    std::vector<int> out;
    for (auto& [b, v] : bands) {
        std::sort(v.begin(), v.end());
        // An even count takes the upper of the two middle values: of 10 values, the sixth
        // smallest. No band here is empty, since a band comes into being with its first value.
        out.push_back(v[v.size() / 2]);
    }
    return out;
}

TEST(LevelSet, TheCurveClimbsBandByBand) {
    const auto colours = BandMedians([](const Shipped& s) { return std::optional<int>(s.colours); });
    // Slack is the number of spare shots: a limit of 25 with a win in 18 gives 7.
    const auto slack = BandMedians([](const Shipped& s) {
        return s.cert.solved ? std::optional<int>(s.limit - s.cert.solved->shots) : std::nullopt;
    });
    // Only pet levels count. With the other four of every five included as zeros, the median would
    // be 0.
    const auto pets = BandMedians([](const Shipped& s) -> std::optional<int> {
        if (s.number % 5) return std::nullopt;
        int n = 0;
        for (const auto& row : s.board)
            for (int v : row) n += v >= 9 && v <= 14;
        return n;
    });
    const auto special = BandMedians([](const Shipped& s) -> std::optional<int> {
        int n = 0;
        for (const auto& row : s.board)
            for (int v : row) n += v == 8 || (v >= 19 && v <= 32);
        return n;
    });
    // Each band is compared with the one before, and equal medians pass. 300 levels make six bands
    // and so five comparisons.
    for (size_t b = 1; b < colours.size(); ++b) {
        SCOPED_TRACE("band " + std::to_string(b));
        EXPECT_GE(colours[b], colours[b - 1]);
        EXPECT_LE(slack[b], slack[b - 1]);
        EXPECT_GE(pets[b], pets[b - 1]);
        EXPECT_GE(special[b], special[b - 1]) << "stones and shells";
    }
    // The steps above allow equal values, so a flat curve would pass them; this asks for a real
    // drop from first band to last.
    EXPECT_GT(slack.front(), slack.back()) << "early levels forgiving, later ones tight";
    // Every twentieth level is a harder one: fewer spare shots than the
    // levels around it.
    for (const Shipped& s : Levels()) {
        // The last level is passed over, as it has no following level to compare with.
        if (s.number % 20 || !s.cert.solved || s.number + 1 > int(Levels().size())) continue;
        // For level 40, index 38 holds level 39 and index 40 holds level 41.
        const Shipped& before = Levels()[size_t(s.number - 2)];
        const Shipped& after = Levels()[size_t(s.number)];
        const int slackHere = s.limit - s.cert.solved->shots;
        EXPECT_LT(slackHere, before.limit - before.cert.solved->shots) << "level " << s.number;
        EXPECT_LT(slackHere, after.limit - after.cert.solved->shots) << "level " << s.number;
    }
}

}  // namespace
}  // namespace gp
