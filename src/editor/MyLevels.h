#pragma once
// The player's own levels: text files in the game's level format in the
// folder "levels" of the save-data folder. Only levels the game's reader
// accepts are written, and a file is replaced whole or not at all (written
// beside its place, then moved there), so a save cut short never leaves a
// broken level, nor loses the one it was replacing.
#include <cstdint>
#include <string>
#include <vector>

namespace gp {

class ItemTable;

struct MyLevel {
    std::string path;   // the file
    std::string title;  // shown on the page: "My level 3", or the file's own name
};

class MyLevels final {
public:
    static constexpr const char* kFolder = "levels";

    explicit MyLevels(std::string dataDir) : dataDir_(std::move(dataDir)) {}

    std::string folder() const;
    // The levels in the folder, in the order of their titles' numbers then
    // names; files that are not ".txt" are left out. Empty when the
    // folder does not exist yet.
    std::vector<MyLevel> List() const;
    // A file name in the folder that no level uses yet ("level-004.txt").
    std::string NewPath() const;
    // "My level 4" for ".../level-004.txt", the file's stem otherwise.
    static std::string TitleOf(const std::string& path);

    // Writes the level text to `path` (creating its folder). The text must
    // be one the game's reader accepts; false with `error` ("PATH:LINE:
    // message" from the reader, or why the file could not be written).
    // Through a link the file it leads to is written and the link stays;
    // what is not a regular file (a device, a FIFO, a folder) is never
    // replaced, and a link that leads nowhere is refused.
    static bool Save(const ItemTable& items, const std::string& path, const std::string& text, std::string& error);

private:
    std::string dataDir_;
};

}  // namespace gp
