/*
 * Answers which cells touch which on the staggered grid from coordinates alone; no cell's contents
 * are read. One helper lists a cell together with its on-board neighbours. The neighbour list
 * drops the centre from that, adjacency searches the list, and the wider search repeats the helper
 * from the cells found so far.
 */
#include "model/Board.h"

#include <algorithm>

namespace gp {

namespace {

// The 3-row block around `c` in reading order, `c` included.
int Block(CellRef c, std::array<CellRef, 7>& out) {
    int n = 0;
    for (int r = c.row - 1; r <= c.row + 1; ++r) {
        // Rows above and below an even row reach one column left; an odd
        // row's reach one column right.
        int from = c.col - 1, to = c.col + 1;
        if (r != c.row) {
            from = (c.row & 1) ? c.col : c.col - 1;
            to = (c.row & 1) ? c.col + 1 : c.col;
        }
        for (int col = from; col <= to; ++col) {
            CellRef x{r, col};
            if (x.Valid()) out[size_t(n++)] = x;
        }
    }
    return n;
}

}  // namespace

int Board::Neighbours(CellRef c, std::array<CellRef, 6>& out) {
    std::array<CellRef, 7> block;
    const int n = Block(c, block);
    int k = 0;
    for (int i = 0; i < n; ++i)
        if (!(block[size_t(i)] == c)) out[size_t(k++)] = block[size_t(i)];
    return k;
}

bool Board::Adjacent(CellRef a, CellRef b) {
    std::array<CellRef, 6> n;
    const int k = Neighbours(a, n);
    return std::find(n.begin(), n.begin() + k, b) != n.begin() + k;
}

std::vector<CellRef> Board::Around(CellRef c, int radius) {
    std::vector<CellRef> result;
    if (!c.Valid()) return result;
    std::array<CellRef, 7> block;
    const int n = Block(c, block);
    result.assign(block.begin(), block.begin() + n);
    // The first block already is radius 1, so a radius of 0 or less gives that ring too. Each pass
    // walks a copy: walking `result` itself would also visit cells just appended and spread
    // further than one step.
    for (int step = 1; step < radius; ++step) {
        const std::vector<CellRef> ring = result;
        for (CellRef x : ring) {
            const int m = Block(x, block);
            for (int i = 0; i < m; ++i)
                if (std::find(result.begin(), result.end(), block[size_t(i)]) == result.end())
                    result.push_back(block[size_t(i)]);
        }
    }
    return result;
}

}  // namespace gp
