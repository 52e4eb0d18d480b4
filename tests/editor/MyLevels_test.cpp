// The player's own levels in the save-data folder: listed in order, named
// anew without taking a used name, and written whole or not at all.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/ItemTable.h"
#include "editor/MyLevels.h"
#include "platform/Resources.h"
#include "support/RunBinary.h"
#include "support/ModelHarness.h"

namespace gp {
namespace {

const char* kPlayable = "MODE 2\nSIZE 11/5\nLIMIT 0/9\n3 3 11 0 0 0 0 0 0 0 0\n";

TEST(MyLevels, ListsAndNamesTheLevelsInTheFolder) {
    test::TempDir dir;
    MyLevels mine(dir.path().string());
    EXPECT_TRUE(mine.List().empty());  // no folder yet
    EXPECT_EQ(std::filesystem::path(mine.NewPath()).filename(), "level-001.txt");
    std::filesystem::create_directories(mine.folder());
    for (const char* name : {"level-010.txt", "level-002.txt", "castle.txt", "notes.md"})
        dir.Write(std::string(MyLevels::kFolder) + "/" + name, kPlayable);
    const auto list = mine.List();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].title, "My level 2");
    EXPECT_EQ(list[1].title, "My level 10");
    EXPECT_EQ(list[2].title, "castle");
    EXPECT_EQ(std::filesystem::path(mine.NewPath()).filename(), "level-011.txt");
}

TEST(MyLevels, WritesOnlyPlayableLevelsAndNeverHalfAFile) {
    const ItemTable& items = test::ShippedItems();
    test::TempDir dir;
    const std::string path = dir / "levels/level-001.txt";
    std::string error;
    ASSERT_TRUE(MyLevels::Save(items, path, kPlayable, error)) << error;
    EXPECT_EQ(test::ReadAll(path), kPlayable);
    // A level the game's reader refuses is not written, and the one there stays.
    EXPECT_FALSE(MyLevels::Save(items, path, "MODE 2\nSIZE 11/5\n3 3 3 0 0 0 0 0 0 0 0\n", error));
    EXPECT_NE(error.find(path + ":1: a RescuePets level needs pets"), std::string::npos) << error;
    EXPECT_EQ(test::ReadAll(path), kPlayable);
    // A place that cannot be written: said, and nothing left behind.
    std::filesystem::create_directories(dir / "blocked");
    EXPECT_FALSE(MyLevels::Save(items, dir / "blocked", kPlayable, error));
    EXPECT_NE(error.find("cannot"), std::string::npos) << error;
    for (const auto& e : std::filesystem::directory_iterator(dir.path() / "levels"))
        EXPECT_EQ(e.path().filename(), "level-001.txt");
}

}  // namespace
}  // namespace gp
