/*
 * Keeps a level's header and its grid of item codes, and turns them into level text and back. The
 * height and the cell vector change together in SetRows, and cells are read and written through
 * Code and SetCode, which check bounds first.
 */
#include "editor/LevelDocument.h"

#include <algorithm>

#include "core/LevelData.h"
#include "core/LevelRecord.h"
#include "platform/Log.h"

namespace gp {

// rows_ is declared before cells_, so its default is already set here: 20 rows of 11 make 220
// zeros.
LevelDocument::LevelDocument() : cells_(size_t(rows_) * kColumns, 0) {}

void LevelDocument::SetRows(int rows) {
    rows_ = std::clamp(rows, 1, kMaxRows);
    // The width is fixed and cells lie row by row, so resizing cuts or adds whole rows at the
    // bottom and the remaining cells keep their index.
    cells_.resize(size_t(rows_) * kColumns, 0);
}

int LevelDocument::UsedRows() const {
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
    // An empty board still writes one row of zeros. SIZE carries the full height, so only empty
    // rows are left out.
    const int grid = std::max(1, UsedRows());
    for (int r = 0; r < grid; ++r) {
        for (int c = 0; c < kColumns; ++c) out += (c ? " " : "") + std::to_string(Code(r, c));
        out += "\n";
    }
    return out;
}

bool LevelDocument::FromText(const std::string& text, const ItemTable& items, LevelDocument& out,
                             LevelLoadError& error) {
    LevelRecord level;
    if (!ReadLevelRecord(text, items, level, &error)) return false;
    // Filled apart from `out`, which a refused text therefore leaves unchanged.
    LevelDocument doc;
    doc.header.goal = level.goal;
    doc.header.colors = level.colorLimit;
    doc.header.shots = level.shots;
    doc.header.stars = {level.star1, level.star2, level.star3};
    doc.header.lamps = level.powerups;
    doc.header.gameModeType = level.gameModeType;
    // Must come before the cells, since SetCode drops those outside the board.
    doc.SetRows(level.rows);
    for (int r = 0; r < doc.rows(); ++r)
        for (int c = 0; c < kColumns; ++c) doc.SetCode(r, c, level.Code(r, c));
    out = std::move(doc);
    return true;
}

}  // namespace gp
