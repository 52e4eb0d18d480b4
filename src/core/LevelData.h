#pragma once
// The class-wide level record: everything a level file says, held for the
// whole process and overwritten field by field by each load, plus the goal
// accessors that read and advance its goal. The game itself reads levels as
// values (LevelRecord, ReadLevelRecord) and keeps nothing here; the tools
// and tests that read levels the class-wide way use it.
//
// Level files are plain text, one instruction per line:
//   MODE 2              goal: 0 Top, 1 Round, 2 RescuePets
//   SIZE 11/70          columns/rows of the board
//   LIMIT 0/30          limit kind (always 0, shots)/shots
//   COLOR LIMIT 4       number of colours
//   STARS 500/1500/3000 score for one, two and three stars
//   POWERUPS 1/1/1/1    lamps FIRE/GROW/WATER/TRIPLE shown (0 hides)
//   GAMEMODETYPE 1      1 "Save the candies" presentation, else "Clear all Bubbles"
//   1 1 2 0 ...         anything else: a grid row of item-table indexes
//
// Lines holding only blanks are dropped like empty ones; a byte-order mark
// at the start is skipped; CRLF reads like LF.
//
// The reader never throws. A fatal fault stops the load where it is and is
// returned as a LevelLoadError; fields already read keep their new values.
// Faults: a missing or empty file, a value that is not an integer or lies
// outside its bounds, too few fields, a width other than 11 or a height
// outside 1..120, a grid row before the size line or with other than 11
// codes, more grid rows than the height, an item code outside the item
// table, an unknown goal, no "MODE " line, and nothing to play for (a Top
// level with an empty first row, a RescuePets level without pets, a Round
// level without its wheel).
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/ItemEnums.h"
#include "core/ItemKind.h"
#include "core/ItemTable.h"
#include "core/LevelRecord.h"
#include "core/TargetManager.h"

namespace gp {

struct LevelLoadError final {
    std::string file;  // set by the loaders that know it ("Levels/12"); empty from the text readers
    int line = 0;      // 1-based line of the file; 0 when the file itself could not be had
    std::string message;
    // "Levels/12:7: \"SIZE 11/x\": \"x\" is not an integer" ("line 7: ..." without a file)
    std::string ToString() const;
};

class LevelData final {
public:
    static constexpr int kMapColumns = 11;
    static constexpr int kMapRows = 120;
    static constexpr int kMapSize = kMapColumns * kMapRows;
    // The largest values a level may give. They keep every sum and product
    // the game makes of them far inside 32 bits.
    static constexpr int kMaxShots = 9999;
    static constexpr int kMaxStarScore = 100'000'000;
    static constexpr int kMaxColors = 6;
    // Rows a round field is laid out below the top of the board.
    static constexpr int kRoundRowsDown = 6;

    // Item codes of the grid, 11 per row, row by row; 0 is an empty cell.
    static std::array<int32_t, kMapSize> map;
    // Shots left; use LimitAmount(), which never stores a negative value.
    static float limitAmount;
    // Goal holder of the loaded level; none before the first "MODE " line.
    static std::unique_ptr<TargetManager> targetManager;
    // The level's colours under keys 0, 1, 2 ... in order of first appearance.
    static std::map<int, ItemColor> colorsDict;
    static int colors;  // colour limit
    static int star1, star2, star3;
    static int maxCols, maxRows;
    // Lamps of FIRE, GROW, WATER, TRIPLE; 0 hides that lamp.
    static std::array<int, 4> powerups;
    static int gameModeType;
    // Grid rows read by the last full load.
    static int gridRowCount;
    // The item table the reads check codes against; empty until a tool or
    // test puts one in.
    static ItemTable items;

    // --- Seams for the tools and tests that read through it. The defaults
    // keep the record usable alone; an emptied seam behaves like its
    // default. ---
    // Text of a resource path such as "Levels/12"; on failure nothing, with
    // the reason in `error` (naming the file). Default: nothing found.
    static std::function<std::optional<std::string>(const std::string& path, std::string& error)> loadText;
    // The preference "OpenLevel"; default 0.
    static std::function<int()> readOpenLevel;
    // The play controller's `stars`; default 0.
    static std::function<int()> readStars;
    // Stores the play controller's `currentLevel`; default does nothing.
    static std::function<void(int)> writeCurrentLevel;
    // Puts the four seams back to their defaults.
    static void ResetHooks();
    // Puts every field back to its value before any load (tools, tests).
    static void Reset();

    static float LimitAmount();
    // Stores the value; a negative value becomes 0.
    static void LimitAmount(float value);

    // The full read of a level text. False on a fatal fault, described in `error`.
    static bool ProcessGameDataFromString(const std::string& mapText, LevelLoadError* error = nullptr);
    // The light read used on the map: empties colorsDict and applies only "MODE " lines.
    static bool ProcesDataFromString(const std::string& mapText, LevelLoadError* error = nullptr);
    // Full read of "Levels/<currentLevel>".
    static bool LoadDataFromLocal(int currentLevel, LevelLoadError* error = nullptr);
    // Light read of "Levels/<currentLevel>".
    static bool LoadLevel(int currentLevel, LevelLoadError* error = nullptr);
    // The game scene's load: the open level (0 counts as 1) becomes the
    // controller's currentLevel, is fully read, then Callback(maxRows, maxCols)
    // runs. On a fatal fault the callback does not run and false is returned.
    static bool LoadLevel(const std::function<void(int, int)>& Callback, LevelLoadError* error = nullptr);
    // Light read of a level, then its goal type (Top when it names none).
    static TargetType GetTargetOnLevel(int levelNumber, LevelLoadError* error = nullptr);

    static void SetTarget(TargetType type);
    // The goal of the goal holder; Top when there is none.
    static TargetType GetTarget();
    static bool IsTargetCubs();
    static int GetTargetCount();
    static int GetTotalTargetCount();
    static void AddTargetCount(int inc);
    static void SetTotalTargetCount(int inc);
    // The goal holder's goal is reached and the player has at least one star.
    static bool CheckTargetComplete();

    // The goal count a freshly read level requires (the single place it is chosen).
    static int RequiredTargetCount(TargetType type, int petCount, int topRowCount);
    // Bubbles of the top row that a Top level asks the player to clear:
    // all but unbreakable ones, which no shot can remove.
    static int TopRowGoalCount();
    static bool IsTopRowGoal(const ItemKind& kind);

    // The last level read in full, as a value (numbered `number`).
    static LevelRecord Record(int number);

private:
    static LevelRecord record_;
};

}  // namespace gp
