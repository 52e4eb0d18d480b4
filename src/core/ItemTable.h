#pragma once
// The item table: every bubble kind of the game, in the order level files
// and successor indexes name them. It is read from a text file of the
// assets ("items.txt") and checked as a whole when read, so that bubble
// making and opening can rely on it:
//   - row 0 is the placeholder (no picture, no colour, no successor);
//   - every colour BLUE..ORANGE has a plain kind (a Simple row);
//   - every power-up FIRE, GROW, WATER, TRIPLE has an Extra row;
//   - every successor index lies inside the table, and no chain of
//     successors returns to a kind already passed;
//   - scores lie in 0..100000.
// Only a regular file of at most Resources::kMaxTextBytes is read.
#include <string>
#include <string_view>
#include <vector>

#include "core/ItemKind.h"

namespace gp {

class Context;

// Where and why a table was refused.
struct ItemTableError final {
    std::string file;
    int line = 0;          // 1-based; 0 when the fault is the table as a whole
    std::string field;     // column name, e.g. "successor"; empty when the file could not be read
    std::string value;     // the offending text, may be empty
    std::string message;   // names the value
    // "items.txt:14: successor: index 40 is outside the table (0..36)"
    std::string ToString() const;
};

class ItemTable final {
public:
    // The file name of the game's table inside the assets directory.
    static constexpr const char* kFileName = "items.txt";
    // Points of one bubble at most: a board full of them still scores far
    // inside 32 bits.
    static constexpr int kMaxScore = 100'000;

    ItemTable() = default;

    // Reads and checks a table written in the items.txt format. `fileName`
    // only names the text in error messages. On failure `table` is unchanged.
    static bool Parse(std::string_view text, const std::string& fileName, ItemTable& table,
                      ItemTableError& error);
    // The same for a file on disk; a missing file is an error too.
    static bool LoadFile(const std::string& path, ItemTable& table, ItemTableError& error);

    // Reads `assetsDir`/items.txt (the shipped table when `assetsDir` is
    // the assets folder).
    static bool LoadDir(const std::string& assetsDir, ItemTable& table, ItemTableError& error);

    // The game's table, one per context: the one put in with Use (or Load),
    // else the shipped table of the assets folder, read the first time it
    // is asked for (empty when it cannot be read: the application reads it
    // itself at start and says why). Bubbles point into its rows, so it is
    // replaced only while no bubble exists.
    static const ItemTable& Of(Context& context);
    static void Use(Context& context, ItemTable table);
    // Loads `assetsDir`/items.txt into the context; keeps the old one on failure.
    static bool Load(Context& context, const std::string& assetsDir, ItemTableError* error = nullptr);
    // For tests: a table from text (named "items.txt" in messages).
    static bool LoadFromString(Context& context, std::string_view text, ItemTableError* error = nullptr);

    const std::vector<ItemKind>& items() const { return items_; }
    int Count() const { return static_cast<int>(items_.size()); }
    // The row at `index`; null outside the table.
    const ItemKind* At(int index) const;
    // The row's index in this table; -1 for a kind that is not one of its rows.
    int IndexOf(const ItemKind* kind) const;
    // The plain kind of a colour: the first Simple row of that colour; null if none.
    const ItemKind* GetPlainKind(ItemColor color) const;
    // The first Extra row carrying `powerUp`; null if none.
    const ItemKind* GetExtraKind(Powerups powerUp) const;

private:
    std::vector<ItemKind> items_;
};

}  // namespace gp
