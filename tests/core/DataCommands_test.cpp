/*
 * Runs the items and check-level commands in process and checks their exit code, their output in
 * out and their complaints in err. The output is JSON, so a small reader turns it into Json
 * values, which the tests compare with the loaded item table, with bounds or with fixed
 * expectations. Bad input goes into a folder made for one test and removed after it. LevelData is
 * static and shared by the whole process, so it is reset when a test ends. The last test calls no
 * command and loads the shipped levels directly.
 */
#include "app/cli/DataCommands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <variant>

#include "TestAssets.h"
#include "core/ItemTable.h"
#include "core/LevelData.h"
#include "core/TextTools.h"
#include "platform/Log.h"

namespace gp {
namespace {

// Just enough JSON to check the commands' output: objects, arrays,
// strings without escapes beyond \" and \\, integers, null.
struct Json {
    // Null comes first, so a Json that was never filled holds null. The accessors use std::get,
    // which throws when the value is of another kind, so a wrong shape stops the test at that
    // point.
    std::variant<std::nullptr_t, long long, std::string, std::vector<Json>, std::map<std::string, Json>> v;
    const std::map<std::string, Json>& Object() const { return std::get<std::map<std::string, Json>>(v); }
    const std::vector<Json>& Array() const { return std::get<std::vector<Json>>(v); }
    const std::string& String() const { return std::get<std::string>(v); }
    long long Int() const { return std::get<long long>(v); }
    const Json& operator[](const std::string& key) const { return Object().at(key); }
};

// Recursive descent with one cursor, i_, that only moves forward. The text is not copied, so it
// must outlive the reader, and a reader is good for a single Read.
class JsonReader {
public:
    explicit JsonReader(std::string_view text) : s_(text) {}
    bool Read(Json& out) {
        if (!Value(out)) return false;
        Skip();
        // Only whitespace may follow the value: two objects on one line, as in {} {}, are refused.
        return i_ == s_.size();
    }

private:
    void Skip() {
        while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
    }
    // Skips whitespace even when ch is not there, but steps over ch only on a match, so callers
    // can try one character after another.
    bool Eat(char ch) {
        Skip();
        if (i_ < s_.size() && s_[i_] == ch) {
            ++i_;
            return true;
        }
        return false;
    }
    bool Str(std::string& out) {
        if (!Eat('"')) return false;
        while (i_ < s_.size() && s_[i_] != '"') {
            if (s_[i_] == '\\') ++i_;
            if (i_ < s_.size()) out += s_[i_++];
        }
        return Eat('"');
    }
    bool Value(Json& out) {
        Skip();
        if (i_ >= s_.size()) return false;
        char ch = s_[i_];
        if (ch == '{') {
            ++i_;
            std::map<std::string, Json> object;
            if (!Eat('}')) {
                do {
                    std::string key;
                    Json value;
                    // A key seen twice is an error, since the map could keep only one of the two
                    // values. After a comma another key must follow, so {"a":1,} fails in Str at
                    // the closing brace.
                    if (!Str(key) || !Eat(':') || !Value(value) || object.count(key)) return false;
                    object.emplace(key, std::move(value));
                } while (Eat(','));
                if (!Eat('}')) return false;
            }
            out.v = std::move(object);
            return true;
        }
        if (ch == '[') {
            ++i_;
            std::vector<Json> array;
            if (!Eat(']')) {
                do {
                    Json value;
                    if (!Value(value)) return false;
                    array.push_back(std::move(value));
                } while (Eat(','));
                if (!Eat(']')) return false;
            }
            out.v = std::move(array);
            return true;
        }
        if (ch == '"') {
            std::string text;
            if (!Str(text)) return false;
            out.v = std::move(text);
            return true;
        }
        if (s_.substr(i_, 4) == "null") {
            i_ += 4;
            out.v = nullptr;
            return true;
        }
        // Whatever is left has to be an integer. For 1.5 the slice is just 1; the .5 stays behind
        // and is refused by the enclosing object or array, or by Read.
        size_t start = i_;
        if (s_[i_] == '-') ++i_;
        while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) ++i_;
        auto value = ParseInt(s_.substr(start, i_ - start));
        if (!value) return false;
        out.v = static_cast<long long>(*value);
        return true;
    }
    std::string_view s_;
    size_t i_ = 0;
};

Json Parse(const std::string& text) {
    Json json;
    // The failure is not fatal. If no value could be read, the caller gets null, and its next
    // typed access throws.
    EXPECT_TRUE(JsonReader(text).Read(json)) << text;
    return json;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // A final newline adds no empty line, so the number of lines is the number of records printed.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> ShippedLevels() {
    std::vector<std::string> files;
    // Counts up from 1 and stops at the first number without a file, so a gap in the numbering
    // would hide the levels after it.
    for (int n = 1; std::filesystem::exists(test::AssetsDir() + "/Levels/" + std::to_string(n) + ".txt"); ++n)
        files.push_back(test::AssetsDir() + "/Levels/" + std::to_string(n) + ".txt");
    return files;
}

class DataCommandsTest : public testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the folder name, which keeps the tests of this fixture out of
        // each other's files.
        dir_ = std::filesystem::temp_directory_path() /
               ("glimmerpop_datacmd_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir_);
        LevelData::Reset();
    }
    std::string Write(const std::string& name, const std::string& text) {
        std::string path = (dir_ / name).string();
        // Binary mode keeps \r\n as written. The temporary stream closes at the end of the
        // statement, so the file is complete before a command opens it.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::filesystem::path dir_;
    std::ostringstream out, err;
};

TEST_F(DataCommandsTest, ItemsPrintsOneObjectPerRow) {
    ASSERT_EQ(RunItemsCommand(test::AssetsDir(), out, err), 0) << err.str();
    EXPECT_EQ(err.str(), "");
    Json json = Parse(out.str());
    const auto& rows = json.Array();
    ASSERT_EQ(static_cast<int>(rows.size()), LevelData::items.Count());
    std::set<std::string> tags;
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        // The seven fields are the ones looked up below, so an extra field in the output fails
        // here.
        EXPECT_EQ(row.Object().size(), 7u);
        EXPECT_EQ(row["index"].Int(), static_cast<long long>(i));
        const ItemKind& kind = *LevelData::items.At(static_cast<int>(i));
        EXPECT_EQ(row["itemType"].String(), ToString(kind.itemType));
        EXPECT_EQ(row["powerUp"].String(), ToString(kind.powerUp));
        EXPECT_EQ(row["successor"].Int(), kind.appearBallAfterDestroyNum);
        EXPECT_EQ(row["score"].Int(), kind.score);
        ItemColor color{};
        // Row 0 is the placeholder and prints an empty colour; the other rows must print a name
        // that TryParse knows.
        EXPECT_TRUE(i == 0 ? row["color"].String().empty() : TryParse(row["color"].String(), color));
        if (!row["tag"].String().empty()) tags.insert(row["tag"].String());
    }
    EXPECT_EQ(tags, (std::set<std::string>{"light", "cloud", "black_hole"}));
}

TEST_F(DataCommandsTest, ItemsReportsABadTable) {
    Write("items.txt", "0 - - Simple NONE - Replace - 0 20 -\n1 ball_BLUE BLUE Simple NONE - Replace - 5 20 -\n");
    EXPECT_EQ(RunItemsCommand(dir_.string(), out, err), 1);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find((dir_ / "items.txt").string() + ":2: successor:"), std::string::npos) << err.str();
}

TEST_F(DataCommandsTest, CheckLevelAcceptsEveryShippedLevel) {
    auto files = ShippedLevels();
    ASSERT_GE(files.size(), 10u);
    ASSERT_EQ(RunCheckLevelCommand(test::AssetsDir(), files, out, err), 0) << err.str();
    EXPECT_EQ(err.str(), "");
    auto lines = Lines(out.str());
    ASSERT_EQ(lines.size(), files.size());
    std::set<std::string> goals;
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(files[i]);
        Json level = Parse(lines[i]);
        EXPECT_EQ(level["file"].String(), files[i]);
        std::string goal = level["target"].String();
        goals.insert(goal);
        EXPECT_EQ(level["maxCols"].Int(), 11);
        long long rows = level["gridRows"].Int();
        // A round field needs at least six rows more than its grid: 9 grid rows call for maxRows
        // of 15 or more.
        EXPECT_GE(level["maxRows"].Int(), goal == "Round" ? rows + 6 : rows);
        // Limits come from the solver's win and the level's slack on the
        // curve: a few more shots than a planned game needs (the longest,
        // a late caged-pets level, takes over sixty).
        EXPECT_GE(level["limit"].Int(), 6);
        EXPECT_LE(level["limit"].Int(), 70);
        // Three colours at first, all six of the game's later on.
        const auto& colors = level["colorsDict"].Array();
        EXPECT_GE(colors.size(), 3u);
        EXPECT_LE(colors.size(), 6u);
        EXPECT_EQ(level["colors"].Int(), static_cast<long long>(colors.size()));
        const auto& stars = level["stars"].Array();
        ASSERT_EQ(stars.size(), 3u);
        EXPECT_GT(stars[0].Int(), 0);
        EXPECT_LT(stars[0].Int(), stars[1].Int());
        EXPECT_LT(stars[1].Int(), stars[2].Int());
        EXPECT_EQ(level["powerups"].Array().size(), 4u);
        EXPECT_GT(level["totalTarget"].Int(), 0) << goal;
    }
    EXPECT_EQ(goals, (std::set<std::string>{"Top", "Round", "RescuePets"}));
}

TEST_F(DataCommandsTest, CheckLevelReportsBadFilesAndGoesOn) {
    std::string good = Write("good.txt", "MODE 2\nSIZE 11/5\n9 1 1 0 0 0 0 0 0 0 0\n");
    std::string bad = Write("bad.txt", "MODE 0\r\nSIZE 11/5\r\nLIMIT 0/x\r\n");
    std::string missing = (dir_ / "missing.txt").string();
    std::string folder = (dir_ / "folder.txt").string();
    std::filesystem::create_directory(folder);
    // The bad file comes before the good one, so anything it left behind would show in the good
    // one's record. /dev/zero has no end and must be refused without being read through.
    EXPECT_EQ(RunCheckLevelCommand(test::AssetsDir(), {bad, good, missing, folder, "/dev/zero"}, out, err), 1);
    auto errors = Lines(err.str());
    // One line for each refused file, in the order of the arguments; the good file adds none.
    ASSERT_EQ(errors.size(), 4u) << err.str();
    // The file has \r\n endings, but the quoted line must come without its \r.
    EXPECT_EQ(errors[0], bad + ":3: \"LIMIT 0/x\": \"x\" is not an integer");
    EXPECT_EQ(errors[1], missing + ": cannot be opened: No such file or directory");
    EXPECT_EQ(errors[2], folder + ": is a directory, not a file");
    EXPECT_EQ(errors[3], "/dev/zero: is not a regular file");
    auto lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 1u);
    Json level = Parse(lines[0]);
    EXPECT_EQ(level["file"].String(), good);
    EXPECT_EQ(level["target"].String(), "RescuePets");
    EXPECT_EQ(level["totalTarget"].Int(), 1);
    EXPECT_EQ(level["gameModeType"].Int(), -1) << "each file starts from a fresh record";
    // good.txt has no LIMIT line, so this is the default and not something taken from bad.txt.
    EXPECT_EQ(level["limit"].Int(), 40);
}

// The shipped levels against the shipped table: every goal and every kind
// is used, rows are full width, round fields turn about their wheel.
TEST(DataLevelsShipped, UseEveryKindAndKeepTheBoardShape) {
    LogCapture quiet;
    ItemTableError tableError;
    ASSERT_TRUE(ItemTable::LoadDir(test::AssetsDir(), LevelData::items, tableError)) << tableError.ToString();
    // A reference, read again after each LevelData::Reset below, so the reset must leave the item
    // table in place.
    const ItemTable& table = LevelData::items;
    std::set<int> used;
    for (const std::string& file : ShippedLevels()) {
        SCOPED_TRACE(file);
        std::string why;
        auto text = ReadTextFile(file, why);
        ASSERT_TRUE(text) << why;
        LevelData::Reset();
        LevelLoadError error;
        ASSERT_TRUE(LevelData::ProcessGameDataFromString(*text, &error)) << error.ToString();
        // The map is stored row by row, 11 cells each: row 4, column 5 is index 4 * 11 + 5 = 49.
        for (size_t i = 0; i < LevelData::map.size(); ++i) {
            int code = LevelData::map[i];
            if (code == 0) continue;
            used.insert(code);
            if (table.At(code)->itemType == ItemTypes::Rotation) {
                EXPECT_EQ(LevelData::GetTarget(), TargetType::Round);
                EXPECT_EQ(i, 4u * 11 + 5) << "the wheel sits at file row 4, column 5";
            }
        }
        for (const auto& line : Lines(*text)) {
            // Grid rows start with a digit or a minus sign; header lines such as MODE or SIZE
            // start with a letter and are passed over.
            if (!line.empty() && (std::isdigit(static_cast<unsigned char>(line[0])) || line[0] == '-')) {
                EXPECT_EQ(SplitDropEmpty(line, " ").size(), 11u) << line;
            }
        }
        // The loop above allows a wheel only at this cell of a round field; this check demands one
        // there, so together they mean exactly one.
        if (LevelData::GetTarget() == TargetType::Round) {
            const ItemKind* centre = table.At(LevelData::map[4 * 11 + 5]);
            EXPECT_EQ(centre->itemType, ItemTypes::Rotation);
        }
    }
    // Starts at 1 because code 0 is an empty cell and was never put into used.
    for (int code = 1; code < table.Count(); ++code) EXPECT_TRUE(used.count(code)) << "kind " << code << " unused";
    LevelData::Reset();
}

}  // namespace
}  // namespace gp
