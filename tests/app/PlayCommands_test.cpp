// `glimmerpop play` with lamps pressed and boosters put in play between the
// shots: each shot's line names the power-up it carried and counts what
// its effect popped; a step that cannot be done says why and play goes on;
// with --hash each line carries the model's hash, the same on every run.
#include "app/cli/PlayCommands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/ItemTable.h"
#include "platform/Prefs.h"
#include "platform/Resources.h"

namespace gp {
namespace {

namespace fs = std::filesystem;

// Five full rows: every power-up shot into them pops a good few.
const char* kRows =
    "MODE 0\nSIZE 11/20\nLIMIT 0/20\nCOLOR LIMIT 3\nSTARS 100/8000/9000\nPOWERUPS 1/1/1/1\n"
    "1 2 3 1 2 3 1 2 3 1 2\n2 3 1 2 3 1 2 3 1 2 3\n3 1 2 3 1 2 3 1 2 3 1\n"
    "1 2 3 1 2 3 1 2 3 1 2\n2 3 1 2 3 1 2 3 1 2 3\n";

// What one run of the play command gave back: its exit code, its output split into lines, one for
// each shot, and its error text.
struct Played {
    int code = 0;
    std::vector<std::string> lines;
    std::string err;
};

class PlayCommand : public ::testing::Test {
protected:
    void SetUp() override {
        // The name holds the process id but not the test's, so tests in separate processes keep
        // apart, while those in one process write the file afresh in turn.
        file_ = fs::temp_directory_path() / ("glimmerpop_play_" + std::to_string(::getpid()) + ".txt");
        std::ofstream(file_) << kRows;
    }
    void TearDown() override {
        fs::remove(file_);
    }
    // Plays the steps in shots on the fixture's level, with string streams in place of the
    // console. The defaults give no stock and no hashes, so a test names only what it needs.
    Played Play(const std::string& shots, int stock = 0, bool hash = false) {
        PlayCommandOptions o;
        o.file = file_.string();
        o.shots = shots;
        o.stock = stock;
        o.hash = hash;
        std::ostringstream out, err;
        Played p;
        p.code = RunPlayCommand(o, out, err);
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);) p.lines.push_back(line);
        p.err = err.str();
        return p;
    }
    fs::path file_;
};

// Reads the whole number that follows a field's name. The 4 covers the two quotes, the colon and
// the space: for popped, the digits start 6 + 4 = 10 characters after the opening quote. A missing
// field gives -1, which fails the lower bounds and the exact count asked for below.
int Field(const std::string& line, const std::string& name) {
    size_t at = line.find("\"" + name + "\": ");
    return at == std::string::npos ? -1 : std::stoi(line.substr(at + name.size() + 4));
}

TEST_F(PlayCommand, EachLampsShotNamesItsPowerUpAndCountsItsEffect) {
    Played p = Play("lamp:YELLOW @5,5 lamp:GREEN @5,2 lamp:BLUE @5,8 @5,5", 1);
    ASSERT_EQ(p.code, 0) << p.err;
    ASSERT_EQ(p.lines.size(), 4u) << p.err;
    // The last shot has no lamp step before it, so its NONE shows that a power-up does not carry
    // over from the shot before.
    const char* powers[] = {"TRIPLE", "GROW", "WATER", "NONE"};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NE(p.lines[i].find(std::string("\"powerUp\": \"") + powers[i] + "\""), std::string::npos) << p.lines[i];
    // These are lower bounds, so an effect that pops more bubbles still passes.
    EXPECT_GE(Field(p.lines[0], "popped"), 3) << "a triple blast under the rows: " << p.lines[0];
    EXPECT_GE(Field(p.lines[1], "popped"), 4) << "a grow column: " << p.lines[1];
    EXPECT_GE(Field(p.lines[2], "popped"), 8) << "a wave along a row: " << p.lines[2];
    EXPECT_TRUE(p.err.empty()) << p.err;
}

TEST_F(PlayCommand, AStepThatCannotBeDoneSaysWhyAndPlayGoesOn) {
    // No stock, an empty red lamp, and a booster already in play.
    Played p = Play("lamp:BLUE @5,5 lamp:RED @5,5 boost:extra boost:aim boost:extra swap @5,5", 0);
    // A step refused during play leaves the exit code at 0, and the three aims still give three
    // lines.
    ASSERT_EQ(p.code, 0) << p.err;
    ASSERT_EQ(p.lines.size(), 3u) << p.err;
    EXPECT_NE(p.err.find("lamp:BLUE before shot 1: the BLUE lamp could not be used: the lamp is empty"),
              std::string::npos)
        << p.err;
    EXPECT_NE(p.err.find("lamp:RED before shot 2"), std::string::npos) << p.err;
    // The first boost:extra went into play, so the second finds its slot taken. Steps are numbered
    // by the shot they come before, which is why this one, after two aims, says shot 3.
    EXPECT_NE(p.err.find("boost:extra before shot 3: the extra booster: the extra slot is in play already"),
              std::string::npos)
        << p.err;
    // A refused step is named in the error text, so finding no mention of this one shows that it
    // was accepted.
    EXPECT_EQ(p.err.find("boost:aim"), std::string::npos) << "the long aim went into play: " << p.err;
    EXPECT_EQ(p.err.find("swap"), std::string::npos) << p.err;
    for (const std::string& line : p.lines) EXPECT_NE(line.find("\"powerUp\": \"NONE\""), std::string::npos) << line;
    // The level's LIMIT line gives 20, and 20 - 3 = 17; a booster or a swap that cost a shot would
    // leave less.
    EXPECT_EQ(Field(p.lines[2], "limit"), 17) << "a booster fires no shot: three shots, three spent";
}

TEST_F(PlayCommand, EachShotsHashIsTheModelsAndTheSameOnEveryRun) {
    const std::string steps = "@5,5 swap @5,2 @5,8";
    // Two runs with hashes are compared line by line, and a third without them shows that the
    // field is left out unless asked for.
    Played a = Play(steps, 0, true), b = Play(steps, 0, true), plain = Play(steps);
    ASSERT_EQ(a.lines.size(), 3u) << a.err;
    EXPECT_EQ(a.lines, b.lines);
    std::set<std::string> hashes;
    for (size_t i = 0; i < a.lines.size(); ++i) {
        const size_t at = a.lines[i].find("\"hash\": \"");
        ASSERT_NE(at, std::string::npos) << a.lines[i];
        // Skips the 9 characters of the field's name and opening quote and takes the 16 of the
        // hash. The set drops duplicates, so it reaches three entries only if all three hashes
        // differ.
        hashes.insert(a.lines[i].substr(at + 9, 16));
        EXPECT_EQ(plain.lines[i].find("hash"), std::string::npos) << "only with --hash: " << plain.lines[i];
    }
    EXPECT_EQ(hashes.size(), 3u) << "each shot leaves another state";
}

TEST_F(PlayCommand, BadStepsAreRefusedBeforePlay) {
    const std::pair<const char*, const char*> cases[] = {
        {"lamp:PINK @1,1", "the lamps are RED, BLUE, GREEN and YELLOW"},
        {"boost:speed @1,1", "the boosters are extra, color and aim"},
        {"lamp:RED", "no aims given"},
        {"lamp @1,1", "is neither a point x,y, a cell @row,col, swap, lamp:COLOUR nor boost:NAME"},
    };
    // Exit code 1 with no lines sets a list that is refused outright apart from a step that fails
    // in play. lamp:RED alone is well formed, but a list needs at least one aim.
    for (auto [shots, says] : cases) {
        Played p = Play(shots);
        EXPECT_EQ(p.code, 1) << shots;
        EXPECT_NE(p.err.find(says), std::string::npos) << shots << ": " << p.err;
        EXPECT_TRUE(p.lines.empty());
    }
}

}  // namespace
}  // namespace gp
