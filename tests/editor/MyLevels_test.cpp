// The player's own levels in the save-data folder: listed in order, named
// anew without taking a used name, and written whole or not at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include <sys/stat.h>
#include <sys/sysmacros.h>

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
    EXPECT_NE(error.find("nothing was saved"), std::string::npos) << error;
    for (const auto& e : std::filesystem::directory_iterator(dir.path() / "levels"))
        EXPECT_EQ(e.path().filename(), "level-001.txt");
}

// A save through a link writes the file it leads to and the link stays;
// nothing that is not a regular file is ever replaced (a device node, a
// FIFO and a folder were, by a plain file), and a link to nowhere is refused.
TEST(MyLevels, SavesThroughALinkAndNeverOverWhatIsNoFile) {
    namespace fs = std::filesystem;
    const ItemTable& items = test::ShippedItems();
    test::TempDir dir;
    dir.Write("kept.txt", "an old level");
    fs::permissions(dir.path() / "kept.txt", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink("kept.txt", dir.path() / "link.txt");
    fs::create_symlink("link.txt", dir.path() / "link-to-link.txt");
    std::string error;
    for (const char* link : {"link.txt", "link-to-link.txt"}) {
        SCOPED_TRACE(link);
        ASSERT_TRUE(MyLevels::Save(items, dir / link, kPlayable, error)) << error;
        EXPECT_TRUE(fs::is_symlink(dir.path() / link));
        EXPECT_EQ(test::ReadAll(dir / "kept.txt"), kPlayable);
        EXPECT_EQ(fs::status(dir.path() / "kept.txt").permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write)
            << "who may read it is kept";
    }

    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0644), 0);
    fs::create_directory(dir.path() / "folder");
    fs::create_symlink("fifo", dir.path() / "link-to-fifo.txt");
    fs::create_symlink("gone/level.txt", dir.path() / "link-to-nowhere.txt");
    struct Refused {
        std::string path;
        const char* says;
    };
    std::vector<Refused> refused = {
        {dir / "fifo", "fifo: is not a regular file; nothing was saved over it"},
        {dir / "link-to-fifo.txt", "link-to-fifo.txt: is not a regular file; nothing was saved over it"},
        {dir / "folder", "folder: is a folder; nothing was saved over it"},
        {dir / "link-to-nowhere.txt", "link-to-nowhere.txt: is a link to gone/level.txt, which cannot be reached"},
    };
    // A device node of the test's own, never one of the machine's (a save
    // run as root would replace it). Making one takes root; elsewhere the
    // FIFO stands for it.
    const bool device = mknod((dir / "device").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    if (device) refused.push_back({dir / "device", "device: is not a regular file; nothing was saved over it"});
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.path);
        EXPECT_FALSE(MyLevels::Save(items, r.path, kPlayable, error));
        EXPECT_NE(error.find(r.says), std::string::npos) << error;
    }
    if (device) {
        EXPECT_TRUE(fs::is_character_file(dir.path() / "device"));
    }
    EXPECT_TRUE(fs::is_fifo(dir.path() / "fifo"));
    EXPECT_TRUE(fs::is_directory(dir.path() / "folder"));
    EXPECT_TRUE(fs::is_symlink(dir.path() / "link-to-nowhere.txt"));
    EXPECT_FALSE(fs::exists(dir.path() / "gone"));
    for (const auto& e : fs::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().string().find(".saving-"), std::string::npos) << "nothing left behind: " << e.path();
}

}  // namespace
}  // namespace gp
