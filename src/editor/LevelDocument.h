#pragma once
// A level as the editor holds it: the header fields and the grid of item
// codes (11 a row, as many rows as the board is high), and its text in
// the game's own level format. Texts come in through the game's level
// reader, so a document holds only what the game itself would read.
#include <array>
#include <string>
#include <vector>

#include "core/ItemEnums.h"

namespace gp {

class ItemTable;
struct LevelLoadError;

// The lines of a level file above its grid.
struct LevelHeader {
    TargetType goal = TargetType::RescuePets;  // MODE
    int colors = 4;                            // COLOR LIMIT, 0..6
    int shots = 30;                            // LIMIT, 0..9999
    std::array<int, 3> stars{500, 1500, 3000}; // STARS, score for one, two, three stars
    std::array<int, 4> lamps{0, 0, 0, 0};      // POWERUPS: FIRE, GROW, WATER, TRIPLE; 0 hides the lamp
    int gameModeType = 0;                      // GAMEMODETYPE: 1 "Save the candies", else "Clear all Bubbles"

    bool operator==(const LevelHeader&) const = default;
};

class LevelDocument final {
public:
    static constexpr int kColumns = 11;
    static constexpr int kMaxRows = 120;
    static constexpr int kDefaultRows = 20;
    static constexpr int kMaxShots = 9999;
    static constexpr int kMaxColors = 6;
    static constexpr int kMaxStarScore = 100'000'000;

    LevelHeader header;

    LevelDocument();  // an empty board of kDefaultRows rows

    // The board's height: the "SIZE" line's rows, where shots can land.
    int rows() const { return rows_; }
    // Makes the board `rows` high (clamped to 1..kMaxRows); rows cut off
    // lose their bubbles, new rows are empty.
    void SetRows(int rows);
    // The rows down to the last one holding a bubble (0 for an empty board).
    int UsedRows() const;

    bool Inside(int row, int col) const { return row >= 0 && row < rows_ && col >= 0 && col < kColumns; }
    // The item code of a cell; 0 (empty) outside the board.
    int Code(int row, int col) const;
    // False (nothing changes) outside the board.
    bool SetCode(int row, int col, int code);
    bool Empty() const { return UsedRows() == 0; }

    // The level file: the header lines in the game's order, then the grid
    // rows down to the last used one (at least one row).
    std::string ToText() const;
    // Reads a level text with the game's own reader into `out`; a field
    // the text leaves out gets the value the reader starts from. False,
    // with the reader's own error, when the game would refuse the text.
    // Codes are checked against `items`. Nothing else is touched.
    static bool FromText(const std::string& text, const ItemTable& items, LevelDocument& out, LevelLoadError& error);

    bool operator==(const LevelDocument&) const = default;

private:
    int rows_ = kDefaultRows;
    std::vector<int> cells_;  // rows_ x kColumns, row by row
};

}  // namespace gp
