// Win certificates: what a bad one says (naming the file, the line and the
// value), the verdict of the level's model on a good one and on one that
// loses, and the table of the hashes their shots give.
#include "tools/Certificate.h"

#include <gtest/gtest.h>

#include "support/ModelHarness.h"

namespace gp {
namespace {

// A level of two pairs in the top row: two shots of the right colours win it.
const char* kPairs =
    "MODE 0\nSIZE 11/19\nLIMIT 0/6\nCOLOR LIMIT 2\nSTARS 20/40/60\nPOWERUPS 0/0/0/0\nGAMEMODETYPE 0\n"
    "1 1 2 2 0 0 0 0 0 0 0\n";
// Served as a level number no shipped level, tutorial or tip has.
constexpr int kLevel = 999;

std::string Cert(const std::string& shots, int level = kLevel) {
    return "# a comment\nLEVEL " + std::to_string(level) + "\nSEED 3\nSHOTS " + shots + "\n";
}

TEST(CertificateText, ABadCertificateSaysWhereAndWhat) {
    struct Case {
        std::string text;
        std::string message;
    };
    // The messages are fragments, looked for anywhere in the error, so the lamp case can leave out
    // the file and line. A missing SHOTS or LEVEL line is reported with the file name alone, since
    // there is no line to point at.
    const Case cases[] = {
        {Cert("-1.15,0.00 1,x"), "cert.txt:4: \"SHOTS -1.15,0.00 1,x\": \"1,x\" is neither a point x,y"},
        {Cert("@2,11"), "cert.txt:4: \"SHOTS @2,11\": \"@2,11\" is not a cell"},
        {Cert("lamp:PINK 1,1"), "\"lamp:PINK\": the lamps are RED, BLUE, GREEN and YELLOW"},
        {Cert("swap"), "cert.txt:4: \"SHOTS swap\": no shots"},
        {Cert("1,1", 12), "cert.txt:2: \"LEVEL 12\": this is the certificate of level 12, not of level 999"},
        {"LEVEL 999\nSEED -1\nSHOTS 1,1\n", "cert.txt:2: \"SEED -1\": \"-1\" is not a seed"},
        {"LEVEL x\n", "cert.txt:1: \"LEVEL x\": \"x\" is not a level number"},
        {"LEVEL 999\nSEED 1\n", "cert.txt: no SHOTS line"},
        {"SEED 1\nSHOTS 1,1\n", "cert.txt: no LEVEL line"},
        {Cert("1,1") + "SOLVED 3/100\n", "cert.txt:5: \"SOLVED 3/100\": SOLVED takes stars/score/shots"},
        {Cert("1,1") + "MADE patterns x\n", "cert.txt:5: \"MADE patterns x\": MADE takes"},
        {Cert("1,1") + "AIMS 1,1\n", "cert.txt:5: \"AIMS 1,1\": unknown line"},
    };
    for (const Case& c : cases) {
        Certificate cert;
        std::string error;
        EXPECT_FALSE(ParseCertificate(c.text, "cert.txt", kLevel, cert, error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
    }
}

// Fills a certificate by hand, writes it out with ToText and parses that text again. The fields
// hold values unlike one another, so a figure read into the wrong place would show.
TEST(CertificateText, ReadsBackWhatItWrites) {
    Certificate cert;
    cert.level = 12;
    cert.seed = 77;
    std::string error;
    // The steps are compared as text further down, so they are spelled here just as StepsText
    // writes them, with two decimals to a coordinate.
    ASSERT_TRUE(ParsePlaySteps("swap -0.27,0.18 @3,4 lamp:RED 1.00,-2.50 boost:aim", cert.steps, error)) << error;
    cert.solved = SolvedFigures{2, 14040, 4, 6200};
    // Hashed with \r\n line ends here and compared below with the hash of the same text ending in
    // \n; the two must be equal.
    cert.levelHash = LevelTextHash("MODE 0\r\n1 1\r\n");
    cert.madeBy = "pictures";
    cert.madeSeed = 12001;
    Certificate back;
    ASSERT_TRUE(ParseCertificate(cert.ToText(), "12.txt", 12, back, error)) << error;
    EXPECT_EQ(back.seed, 77u);
    EXPECT_EQ(StepsText(back.steps), "swap -0.27,0.18 @3,4 lamp:RED 1.00,-2.50 boost:aim");
    // Must stop the test when the figures are absent, because the next lines dereference them.
    ASSERT_TRUE(back.solved);
    EXPECT_EQ(back.solved->score, 14040);
    EXPECT_EQ(back.solved->scoreAtWin, 6200);
    EXPECT_EQ(back.levelHash, LevelTextHash("MODE 0\n1 1\n")) << "line ends do not change a level";
    EXPECT_EQ(back.madeBy, "pictures");
    EXPECT_EQ(back.madeSeed, 12001u);
}

class CertifyPlay : public ::testing::Test {
protected:
    // Parses the shots as a certificate of level 999 and replays it on the given level text. A
    // value is returned, so a parse failure is recorded with EXPECT and the replay still runs. The
    // text from Cert has no LEVELHASH line.
    CertifyResult Judge(const std::string& shots, const std::string& level = kPairs) {
        Certificate cert;
        std::string error;
        EXPECT_TRUE(ParseCertificate(Cert(shots), "Certificates/999.txt", kLevel, cert, error)) << error;
        return CertifyWith(cert, level, "Certificates/999.txt", test::ShippedItems());
    }
};

TEST_F(CertifyPlay, AWinningCertificateWinsWithAStar) {
    CertifyResult r = Judge("-1.15,0.00 -0.54,0.14");
    EXPECT_TRUE(r.ok) << r.ToJson();
    EXPECT_GE(r.replay.stars, 1);
    EXPECT_EQ(r.replay.shots, 2);
    EXPECT_EQ(r.replay.state, PlayState::Won);
    EXPECT_EQ(r.replay.hashes.size(), 2u) << "a hash for each shot";
}

TEST_F(CertifyPlay, StepsAfterTheWinAreNotTaken) {
    CertifyResult r = Judge("-1.15,0.00 -0.54,0.14 3.00,2.00 swap");
    EXPECT_TRUE(r.ok) << r.ToJson();
    // Four steps are given, but the second shot wins, so the count stays at 2: neither the third
    // shot nor the swap is taken.
    EXPECT_EQ(r.replay.stepsTaken, 2);
    EXPECT_EQ(r.replay.shots, 2);
}

TEST_F(CertifyPlay, ACertificateThatLosesSaysHowFarItGot) {
    CertifyResult r = Judge("-1.15,0.00 3.00,2.00");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("Certificates/999.txt: the certificate loses: after 2 of its 2 shots level 999 is not won"),
              std::string::npos)
        << r.error;
    // The level's limit is 6 shots and 2 were fired, which leaves 4.
    EXPECT_NE(r.error.find("4 shots left"), std::string::npos) << r.error;
}

// The level's POWERUPS are 0/0/0/0, so the lamp step is refused before a shot is fired. Steps are
// counted from 1 in the message.
TEST_F(CertifyPlay, AStepThatCannotBeTakenIsNamed) {
    CertifyResult r = Judge("lamp:RED -1.15,0.00 -0.54,0.14");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("step 1 (lamp:RED)"), std::string::npos) << r.error;
}

// A certificate proves the game a player gets: one for a level whose text
// has changed since fails, even when its old win still holds (it passed
// without a word), and one that buys a booster fails (it passed too).
TEST_F(CertifyPlay, ACertificateOfAChangedLevelOrWithAPurchaseFailsAndSaysWhy) {
    // Turns the last bubble of the second pair from 2 into 3, so the shots' old targets are no
    // longer two pairs.
    const std::string changed = std::string(kPairs).replace(std::string(kPairs).find("1 1 2 2"), 7, "1 1 2 3");
    const struct {
        const char* what;
        std::string shots, level, says;
        bool ok;
    } cases[] = {
        {"the level it was made on", "-1.15,0.00 -0.54,0.14", kPairs, "", true},
        {"a changed level, its old win lost", "3.00,2.00", changed, "has changed since the certificate was made", false},
        {"a changed level, its old win still holding", "-1.15,0.00 -0.54,0.14", std::string(kPairs) + "\n\n",
         "has changed since the certificate was made", false},
        {"a booster bought", "boost:aim -1.15,0.00 -0.54,0.14", kPairs, "step 1 (boost:aim) buys a booster", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Certificate cert;
        std::string error;
        // The recorded hash is that of kPairs in every case, whichever level is then judged. In
        // the third case two extra line ends leave the board as it was but change the hash, so the
        // certificate fails although its shots would still win. In the booster case the hash
        // matches, so the purchase alone is the reason.
        ASSERT_TRUE(ParseCertificate(Cert(c.shots) + "LEVELHASH " + LevelTextHash(kPairs) + "\n", "c.txt", kLevel,
                                     cert, error))
            << error;
        CertifyResult r = CertifyWith(cert, c.level, "c.txt", test::ShippedItems());
        EXPECT_EQ(r.ok, c.ok) << r.error;
        if (!c.says.empty()) {
            EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
        }
    }
}

TEST(HashTable, ReadsBackWhatItWritesAndSaysWhereTheHashesPart) {
    // The first hash begins with a zero digit, which has to survive the 16-digit text form. Level
    // 12 has a line without hashes, which is different from level 5 below, which has no line at
    // all.
    const HashTable table{{3, {0x0123456789abcdefull, 0xfedcba9876543210ull}}, {12, {}}};
    HashTable back;
    std::string error;
    ASSERT_TRUE(ParseHashTable(HashTableText(table), "hashes.txt", back, error)) << error;
    EXPECT_EQ(back, table);
    struct Case {
        int level;
        std::vector<uint64_t> hashes;
        std::string says;  // empty: they agree
    } cases[] = {
        {3, {0x0123456789abcdefull, 0xfedcba9876543210ull}, ""},
        {3, {0x0123456789abcdefull, 0x1ull}, "after shot 2 the model's hash is 0000000000000001, the hash table's fedcba9876543210"},
        {3, {0x0123456789abcdefull}, "the replay ended after 1 shots, the hash table has 2"},
        {12, {0x1ull}, "shot 1 is past the 0 shots of the hash table"},
        {5, {}, "level 5 has no line in the hash table"},
    };
    // An empty answer means agreement. Otherwise the text names the first difference, counting
    // shots from 1: a differing hash, a replay that ended early, or a shot beyond the table's
    // last.
    for (const Case& c : cases) EXPECT_EQ(CompareHashes(table, c.level, c.hashes), c.says) << c.level;
}

TEST(HashTable, ABadLineIsNamed) {
    const std::pair<const char*, const char*> cases[] = {
        {"# a comment\nx 0123456789abcdef\n", "hashes.txt:2: \"x 0123456789abcdef\": \"x\" is not a level number"},
        {"1 0123456789abcdeg\n", "hashes.txt:1: \"0123456789abcdeg\" is not a hash (16 hex digits)"},
        {"1 123\n", "hashes.txt:1: \"123\" is not a hash"},
        {"1\n1 0123456789abcdef\n", "hashes.txt:2: level 1 has a line already"},
    };
    for (auto [text, says] : cases) {
        HashTable t;
        std::string error;
        EXPECT_FALSE(ParseHashTable(text, "hashes.txt", t, error)) << text;
        // The message has to begin with the expected text, so the file name comes first; what
        // follows it is left open.
        EXPECT_EQ(error.find(says), 0u) << error;
    }
}

}  // namespace
}  // namespace gp
