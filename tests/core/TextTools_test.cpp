#include "core/TextTools.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace gp {
namespace {

// Quoted values reach terminals and the error screen: they are cut to a
// readable length between characters, and bytes that are not text are
// shown as escapes.
TEST(TextTools, QuotedIsShortAndSafeToShow) {
    const std::string ellipsis = "\xE2\x80\xA6";
    struct Case {
        const char* what;
        std::string text, quoted;
    } cases[] = {
        {"plain", "SIZE 11/x", "\"SIZE 11/x\""},
        {"quotes and backslashes", "a\"b\\c", "\"a\\\"b\\\\c\""},
        {"a carriage return and a tab", "1\t2\r", "\"1\t2\\r\""},
        {"control bytes", std::string("\x1b[2J\0z", 6), "\"\\x1B[2J\\x00z\""},
        {"well-formed UTF-8 stays", "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "\"\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\""},
        {"broken UTF-8 is escaped", "\xAD\xC3\x28\xE0\x80\xAF\xED\xA0\x80", "\"\\xAD\\xC3(\\xE0\\x80\\xAF\\xED\\xA0\\x80\""},
        {"80 characters are kept", std::string(80, 'x'), "\"" + std::string(80, 'x') + "\""},
        {"the 81st is cut", std::string(81, 'x'), "\"" + std::string(80, 'x') + ellipsis + "\""},
        {"cut between characters", [] {
             std::string s;
             for (int i = 0; i < 100; ++i) s += "\xC3\xA9";
             return s;
         }(), [&] {
             std::string s = "\"";
             for (int i = 0; i < 80; ++i) s += "\xC3\xA9";
             return s + ellipsis + "\"";
         }()},
    };
    for (const Case& c : cases) EXPECT_EQ(Quoted(c.text), c.quoted) << c.what;
    // A line of nothing but stray continuation bytes is cut like any other.
    EXPECT_LE(Quoted(std::string(100000, '\xAD')).size(), 2 + 80 * 4 + ellipsis.size());
}

}  // namespace
}  // namespace gp

namespace gp {
namespace {

// A file written whole replaces the old one, in a folder made for it; one
// that cannot be written says so, naming the path, and leaves nothing half
// written behind.
TEST(TextTools, WriteTextFileReplacesTheFileWholeOrSaysWhy) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("glimmerpop_write_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const std::string path = (dir / "sub" / "t.txt").string();
    std::string error;
    ASSERT_TRUE(WriteTextFile(path, "first\n", error)) << error;
    ASSERT_TRUE(WriteTextFile(path, "second\n", error)) << error;
    EXPECT_EQ(ReadTextFile(path, error).value_or(""), "second\n");
    EXPECT_FALSE(fs::exists(path + ".writing"));
    fs::create_directories(dir / "folder");
    EXPECT_FALSE(WriteTextFile((dir / "folder").string(), "x", error));
    EXPECT_NE(error.find((dir / "folder").string() + ": "), std::string::npos) << error;
    EXPECT_FALSE(fs::exists((dir / "folder").string() + ".writing"));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace gp
