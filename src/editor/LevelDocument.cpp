/*
 * Holds a level as a header and a flat grid, and converts it to and from the game's text format.
 * ToText writes the fields directly, while FromText runs the game's reader, which fills the static
 * LevelData record, and copies the result from there. Because that record is shared, each read
 * overwrites the level it held before.
 */
#include "editor/LevelDocument.h"

#include <algorithm>

#include "core/LevelData.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace gp {

// rows_ is declared before cells_ and so is initialised first; swapping the two members would size
// the grid from an unset value.
LevelDocument::LevelDocument() : cells_(size_t(rows_) * kColumns, 0) {}

void LevelDocument::SetRows(int rows) {
    rows_ = std::clamp(rows, 1, kMaxRows);
    // Cells are stored row by row at a fixed width, so resizing at the end adds or drops whole
    // bottom rows and leaves the others in place.
    cells_.resize(size_t(rows_) * kColumns, 0);
}

int LevelDocument::UsedRows() const {
    // Searches from the bottom, so empty rows between bubbles still count: a single bubble in row
    // 4 gives 5.
    for (int r = rows_ - 1; r >= 0; --r)
        for (int c = 0; c < kColumns; ++c)
            if (Code(r, c) != 0) return r + 1;
    return 0;
}

int LevelDocument::Code(int row, int col) const {
    return Inside(row, col) ? cells_[size_t(row) * kColumns + size_t(col)] : 0;
}

bool LevelDocument::SetCode(int row, int col, int code) {
    if (!Inside(row, col)) return false;
    // The code itself is not checked against the item table.
    cells_[size_t(row) * kColumns + size_t(col)] = code;
    return true;
}

std::string LevelDocument::ToText() const {
    const LevelHeader& h = header;
    std::string out;
    out += "MODE " + std::to_string(int(h.goal)) + "\n";
    out += "SIZE " + std::to_string(kColumns) + "/" + std::to_string(rows_) + "\n";
    out += "LIMIT 0/" + std::to_string(h.shots) + "\n";
    out += "COLOR LIMIT " + std::to_string(h.colors) + "\n";
    out += "STARS " + std::to_string(h.stars[0]) + "/" + std::to_string(h.stars[1]) + "/" +
           std::to_string(h.stars[2]) + "\n";
    out += "POWERUPS " + std::to_string(h.lamps[0]) + "/" + std::to_string(h.lamps[1]) + "/" +
           std::to_string(h.lamps[2]) + "/" + std::to_string(h.lamps[3]) + "\n";
    out += "GAMEMODETYPE " + std::to_string(h.gameModeType) + "\n";
    // The SIZE line keeps the full height, so a 20-row board with bubbles in its top 3 rows writes
    // SIZE 11/20 and 3 grid rows.
    const int grid = std::max(1, UsedRows());
    for (int r = 0; r < grid; ++r) {
        for (int c = 0; c < kColumns; ++c) out += (c ? " " : "") + std::to_string(Code(r, c));
        out += "\n";
    }
    return out;
}

bool LevelDocument::FromText(const std::string& text, LevelDocument& out, LevelLoadError& error) {
    // A level without a countable colour draws fallback colours: reading
    // must not move the game's random sequence.
    Random saved = Random::Game();
    bool ok;
    {
        LogCapture quiet;  // the reader's own notes (the mode line) are not news here
        LevelData::Reset();
        ok = LevelData::ProcessGameDataFromString(text, &error);
    }
    // Comes before the test of `ok`, so a refused text puts the random state back too. `out` is
    // untouched in that case.
    Random::Game() = saved;
    if (!ok) return false;
    LevelDocument doc;
    doc.header.goal = LevelData::GetTarget();
    doc.header.colors = LevelData::colors;
    doc.header.shots = int(LevelData::LimitAmount());
    doc.header.stars = {LevelData::star1, LevelData::star2, LevelData::star3};
    doc.header.lamps = LevelData::powerups;
    doc.header.gameModeType = LevelData::gameModeType;
    // The height must be set before the cells, because SetCode ignores rows outside the board.
    doc.SetRows(LevelData::maxRows);
    for (int r = 0; r < doc.rows(); ++r)
        for (int c = 0; c < kColumns; ++c)
            doc.SetCode(r, c, LevelData::map[size_t(r) * LevelData::kMapColumns + size_t(c)]);
    out = std::move(doc);
    return true;
}

}  // namespace gp
