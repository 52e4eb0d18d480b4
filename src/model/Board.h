#pragma once
// The grid of a level as a value: 121 rows of 11 cells, each empty or
// holding one bubble, which is an item-table kind and the little a bubble
// remembers of its own (that it counts for a top-row goal). Rows are
// numbered from 0 at the top; odd rows are shifted right by half a column
// (see Geometry.h). No scene, no physics: neighbours are the grid's.
#include <array>
#include <cstdint>
#include <vector>

#include "model/Geometry.h"

namespace gp {

struct CellRef final {
    int row = -1, col = -1;
    constexpr bool Valid() const { return row >= 0 && row < geometry::kRows && col >= 0 && col < geometry::kColumns; }
    constexpr int Index() const { return row * geometry::kColumns + col; }
    static constexpr CellRef FromIndex(int i) { return {i / geometry::kColumns, i % geometry::kColumns}; }
    constexpr bool operator==(const CellRef&) const = default;
};

struct Bubble final {
    int16_t kind = 0;          // item-table index; 0: the cell is empty
    uint8_t topRowGoal = 0;    // began in the top row of a Top level and counts for its goal
    constexpr bool operator==(const Bubble&) const = default;
};

class Board final {
public:
    const Bubble& At(CellRef c) const { return cells_[size_t(c.Index())]; }
    Bubble& At(CellRef c) { return cells_[size_t(c.Index())]; }
    bool Empty(CellRef c) const { return At(c).kind == 0; }
    bool Occupied(CellRef c) const { return c.Valid() && At(c).kind != 0; }
    void Clear(CellRef c) { At(c) = {}; }
    const std::array<Bubble, geometry::kCells>& cells() const { return cells_; }

    // The six cells touching `c` that lie on the board: the row above, the
    // two beside it, the row below, each left to right.
    static int Neighbours(CellRef c, std::array<CellRef, 6>& out);
    static bool Adjacent(CellRef a, CellRef b);
    // `c` and every cell within `radius` steps of it, each once: `c`'s own
    // ring first (rows top to bottom, columns left to right, `c` among
    // them), then outwards ring by ring.
    static std::vector<CellRef> Around(CellRef c, int radius);

private:
    std::array<Bubble, geometry::kCells> cells_{};
};

}  // namespace gp
