// The command line as a player or a script meets it: bad values are
// refused at once with a message naming them, and a bad level never
// reaches the save data.
#include "app/cli/CommandLine.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/ItemTable.h"
#include "platform/Prefs.h"
#include "platform/Resources.h"

namespace gp {
namespace {

namespace fs = std::filesystem;

struct Outcome {
    int code = 0;
    std::string err;
};

// Runs the command line inside the test process, with a program name put in front as argv[0]. The
// argv pointers point into the strings of args, so args must not change once they are collected.
// Both output streams are captured; stdout is thrown away and stderr is returned for the tests to
// search.
Outcome Glimmerpop(std::vector<std::string> args) {
    args.insert(args.begin(), "glimmerpop");
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    Outcome r;
    r.code = RunCommandLine(int(argv.size()), argv.data());
    testing::internal::GetCapturedStdout();
    r.err = testing::internal::GetCapturedStderr();
    return r;
}

// Resumes one character after each match, so overlapping matches count: "aa" is found twice in
// "aaa". The tests use it to show that a message appears exactly once, which a plain find could
// not.
size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class CommandLineTest : public testing::Test {
protected:
    void SetUp() override {
        // The test's name and the process id keep tests that run side by side out of each other's
        // folders.
        dir_ = fs::temp_directory_path() /
               ("glimmerpop_cli_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                std::to_string(::getpid()));
        // Clears what an earlier process with the same id may have left behind.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // The assets folder is a setting of the whole process, so without this a later test would
        // be pointed into the folder deleted next.
        Resources::SetAssetsDir("");
        fs::remove_all(dir_);
    }
    std::string Write(const std::string& name, const std::string& text) {
        std::string path = (dir_ / name).string();
        // The unnamed stream is closed at the end of this statement, so the file is complete
        // before its path is returned. Binary mode keeps the line ends as given.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // Gives only the path and does not create the folder, so a test can tell from its existence
    // whether the program wrote save data.
    std::string DataDir() const { return (dir_ / "data").string(); }
    fs::path dir_;
};

TEST_F(CommandLineTest, BadValuesAreRefusedNamingTheOption) {
    // 18446744073709551616 is 2^64, one more than the largest 64-bit unsigned value, which the
    // last run of this test accepts. "7x" catches a parser that stops at the first character that
    // is no digit.
    struct Case {
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {{"--headless", "--seed", "-1"}, "--seed: \"-1\" is not a seed: a whole number from 0 to 18446744073709551615"},
        {{"--headless", "--seed", "18446744073709551616"}, "\"18446744073709551616\" is not a seed"},
        {{"--headless", "--seed", "7x"}, "\"7x\" is not a seed"},
        {{"play", "--level", "1", "--seed", "-3", "--shots", "0,1"}, "\"-3\" is not a seed"},
        {{"--headless", "--frames", "0"}, "--frames: Value 0 not in range 1 to 2147483647"},
        {{"--headless", "--frames", "-5"}, "--frames"},
    };
    for (const Case& c : cases) {
        Outcome r = Glimmerpop(c.args);
        EXPECT_NE(r.code, 0) << c.says;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    // The run that is meant to succeed gets a data folder under dir_, so that its files are
    // removed with the test's own.
    Outcome r = Glimmerpop({"--headless", "--seed", "18446744073709551615", "--data-dir", DataDir()});
    EXPECT_EQ(r.code, 0) << "the largest seed is a seed: " << r.err;
}

TEST_F(CommandLineTest, AMissingOrBadLevelExitsAtOnceAndStoresNothing) {
    std::string levels = (dir_ / "assets" / "Levels").string();
    fs::create_directories(levels);
    // Copied while AssetsDir still names the usual assets; after SetAssetsDir below it would name
    // the test's own folder.
    fs::copy_file(Resources::AssetsDir() + "/items.txt", dir_ / "assets" / "items.txt");
    // Each level is bad in its own way: level 1 has no file, level 2 has a board of 5 columns
    // declared on its second line, and level 3 is a directory bearing a level file's name.
    std::ofstream(levels + "/2.txt") << "MODE 0\nSIZE 5/20\n1 1 1 1 1\n";
    fs::create_directory(levels + "/3.txt");
    Resources::SetAssetsDir((dir_ / "assets").string());
    struct Case {
        std::string level, says;
    } cases[] = {
        {"1", "Levels/1.txt: no such file"},
        {"2", "Levels/2:2: \"SIZE 5/20\": a board is 11 columns wide, not 5"},
        {"3", "Levels/3.txt: is a directory, not a file"},
    };
    for (const Case& c : cases) {
        Outcome r = Glimmerpop({"--headless", "--level", c.level, "--data-dir", DataDir()});
        EXPECT_EQ(r.code, 1) << r.err;
        EXPECT_NE(r.err.find("--level " + c.level + ": "), std::string::npos) << r.err;
        EXPECT_EQ(Count(r.err, c.says), 1u) << r.err;
        // Checked after every case, and the folder is not cleared between them, so a single run
        // that stored something fails the test.
        EXPECT_FALSE(fs::exists(DataDir())) << "no save data is made, so no later start opens the bad level";
    }
}

TEST_F(CommandLineTest, APlayedFileIsNamedInItsErrorOnce) {
    std::string bad = Write("bad.txt", "MODE 0\nSIZE 11/6\n" + std::string(5000, '1') + "\n");
    std::string folder = (dir_ / "folder").string();
    fs::create_directory(folder);
    // The same bad file goes through three commands to hold them to one form of message. /dev/zero
    // has no end, so a command that tried to read it whole would not come back.
    struct Case {
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {{"play", "--file", bad, "--shots", "0,1"}, bad + ":3: \""},
        {{"autoplay", "--file", bad}, bad + ":3: \""},
        {{"check-level", bad}, bad + ":3: \""},
        {{"play", "--file", folder, "--shots", "0,1"}, folder + ": is a directory, not a file"},
        {{"autoplay", "--file", "/dev/zero"}, "/dev/zero: is not a regular file"},
    };
    for (const Case& c : cases) {
        Outcome r = Glimmerpop(c.args);
        EXPECT_EQ(r.code, 1) << r.err;
        EXPECT_EQ(Count(r.err, c.says), 1u) << r.err;
        // One line end in all of stderr means that no second message or usage text follows the
        // error.
        EXPECT_EQ(Count(r.err, "\n"), 1u) << "one line for one fault: " << r.err;
        EXPECT_LT(r.err.size(), 400u) << "the long line is quoted short";
    }
}

}  // namespace
}  // namespace gp
