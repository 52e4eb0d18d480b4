#pragma once
// Command-line commands over the game's data: the item table and level
// files, read with the game's own readers. Each returns the process exit
// code (0 success, 1 bad input) and writes nothing outside `out` and `err`.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/LevelRecord.h"

namespace gp {

class ItemTable;

// Prints the item table of `assetsDir`/items.txt as a JSON array, one
// object per row: index, color, itemType, powerUp, successor, score, tag
// (enumeration names; "" for no tag and for the placeholder's colour).
// A bad table prints its error to `err` and returns 1.
int RunItemsCommand(const std::string& assetsDir, std::ostream& out, std::ostream& err);

// Reads each level file with the level reader, against the item table of
// `assetsDir`, and prints one JSON object per file on its own line: file,
// target, maxCols, maxRows, limit, colors, stars[3], powerups[4],
// gameModeType, colorsDict (colour names in key order), totalTarget,
// gridRows. Each file is read into a fresh level record, so a value one
// file leaves out is not taken from the file before it. A bad file prints
// "FILE:LINE: message" to `err`; the others are still checked and the
// result is 1.
int RunCheckLevelCommand(const std::string& assetsDir, const std::vector<std::string>& files, std::ostream& out,
                         std::ostream& err);

// Reads the level file at `path` (a regular file, at most
// Resources::kMaxTextBytes) into `text` and through the full level reader,
// against the current item table, into a fresh level record. On failure
// `error` is "PATH:LINE: message" or "PATH: reason" and false is returned.
bool ReadLevelFile(const std::string& path, std::string& text, std::string& error);

// The item table of `assetsDir` into `table`, for the commands that play
// levels on their models; false with the table's error.
bool ReadItemTable(const std::string& assetsDir, ItemTable& table, std::string& error);
// The level a command plays, read before any play so that a bad one is
// reported once: the file `file` when one is given (its text goes to
// `text`), else the shipped level `level`. False with `error` naming the
// file, line and value.
bool ReadCommandLevel(int level, const std::string& file, const ItemTable& table, std::optional<std::string>& text,
                      LevelRecord& record, std::string& error);

}  // namespace gp
