#pragma once
// One level as its file gives it, as a value: what the level reader makes
// of a level text, with nothing process-wide about it. The level model is
// made from one, and the game reads its levels into them, through its
// context (ReadGameLevel); the class-wide LevelData keeps a copy of the
// last level read for the tools and tests that read it there.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/ItemEnums.h"

namespace gp {

class Context;
class ItemTable;
struct LevelLoadError;

struct LevelRecord final {
    static constexpr int kColumns = 11;
    static constexpr int kMaxRows = 120;

    int number = 0;                   // the level's number; 0 for a level read from elsewhere
    TargetType goal = TargetType::Top;
    bool goalNamed = false;           // the text had a "MODE " line
    int rows = 0;                     // the height of "SIZE"
    int shots = 40;                   // "LIMIT", never negative
    int colorLimit = 0;               // "COLOR LIMIT"
    int star1 = 0, star2 = 0, star3 = 0;
    std::array<int, 4> powerups{};    // lamps of FIRE, GROW, WATER, TRIPLE; 0 hides one
    int gameModeType = -1;
    // The level's colours in order of first appearance in the grid (or the
    // fallback colours of a grid that names none).
    std::vector<ItemColor> colors;
    // Item codes of the grid rows the file gives, 11 per row, top row first.
    std::vector<int32_t> codes;
    int gridRows = 0;
    int pets = 0;
    int requiredCount = 0;            // what the goal counts up to
    // What the reader would tell a developer about the text (the mode type
    // it read, a colour limit it could not meet). The reader itself logs
    // nothing, so levels can be read on any thread; the class-wide reader
    // logs these.
    std::vector<std::string> notes;

    int32_t Code(int row, int col) const {
        const size_t i = size_t(row) * kColumns + size_t(col);
        return row >= 0 && col >= 0 && col < kColumns && i < codes.size() ? codes[i] : 0;
    }
};

// The full read of a level text into `out`, whose fields serve as the
// values of lines the text does not give. False on a fatal fault, described
// in `error` (line and message; the caller names the file). Item codes are
// checked against `table`.
bool ReadLevelRecord(const std::string& text, const ItemTable& table, LevelRecord& out, LevelLoadError* error);

// Bubbles of the top row that a Top level asks the player to clear: all
// but unbreakable ones, which no shot can remove.
int TopRowGoalCount(const LevelRecord& level, const ItemTable& table);

// Where a game's level texts come from, one per context: the assets'
// files ("Levels/12" is assets/Levels/12.txt), unless a test, the level
// editor trying a level or a tool serves others in their place.
struct LevelTexts final {
    // The text of a resource path such as "Levels/12"; on failure nothing,
    // with the reason in `error` (naming the file).
    using Loader = std::function<std::optional<std::string>(const std::string& path, std::string& error)>;
    Loader load;  // empty: the assets
    std::optional<std::string> Load(const std::string& path, std::string& error) const;
    static LevelTexts& Of(Context& context);
};

// The game's full read of level `number` with its item table, into `out`
// (whose fields serve as the values of lines the text leaves out). A fault
// is logged, naming the file, and returned in `error`.
bool ReadGameLevel(Context& context, int number, LevelRecord& out, LevelLoadError* error = nullptr);
// A short hash of a level file's text (FNV-1a, 64 bits, in hex), blind to
// line ends: CRLF and LF hash alike. A win certificate names the text it
// was made on by it.
std::string LevelTextHash(const std::string& text);
// The seed of the bubble sequence a level's win certificate
// (Certificates/N.txt) was proven on, when the certificate is for the very
// text of Levels/N the game reads: every attempt of every player then
// meets that sequence. Nothing for a level without one (a level being
// tried in the editor, a text of a test's own).
std::optional<uint64_t> ProvenSeed(Context& context, int number);
// The light read the map makes of a level: its goal (Top when the file
// names none, or cannot be read; that fault is logged).
TargetType ReadGameLevelGoal(Context& context, int number, LevelLoadError* error = nullptr);

}  // namespace gp
