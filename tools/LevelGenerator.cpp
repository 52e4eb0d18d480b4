#include "tools/LevelGenerator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fmt/format.h>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "platform/Random.h"

namespace gp {

namespace {

// Item codes of the shipped item table.
namespace code {
constexpr int kStone = 8;
constexpr int kClearShell = 31, kGlassShell = 32, kWheel = 33, kLight = 34, kCloud = 35, kBlackHole = 36;
constexpr int Pet(int colour) { return colour + 8; }
constexpr int Shell(int colour) { return colour + 18; }
constexpr int DoubleShell(int colour) { return colour + 24; }
// The colour a code shows, 0 for kinds without one of the six.
int ColourOf(int c) {
    if (c >= 1 && c <= 6) return c;
    if (c >= 9 && c <= 14) return c - 8;
    if (c >= 19 && c <= 24) return c - 18;
    if (c >= 25 && c <= 30) return c - 24;
    return 0;
}
bool IsPlain(int c) { return c >= 1 && c <= 6; }
}  // namespace code

// The wheel of a round field sits at the grid's pivot.
constexpr int kWheelRow = 4, kWheelCol = 5;

// A board under construction: rows of 11 cells, odd rows shifted right by
// half a cell and one cell shorter.
class Board {
public:
    explicit Board(int rows) : rows_(rows), cells_(size_t(rows) * 11, 0) {}
    int rows() const { return rows_; }
    static int Width(int r) { return r % 2 ? 10 : 11; }
    bool In(int r, int c) const { return r >= 0 && r < rows_ && c >= 0 && c < Width(r); }
    int Get(int r, int c) const { return In(r, c) ? cells_[size_t(r) * 11 + size_t(c)] : 0; }
    void Set(int r, int c, int v) {
        if (In(r, c)) cells_[size_t(r) * 11 + size_t(c)] = v;
    }
    static int Mirror(int r, int c) { return r % 2 ? 9 - c : 10 - c; }
    void SetBoth(int r, int c, int v) {
        Set(r, c, v);
        Set(r, Mirror(r, c), v);
    }
    // Centre of a cell in cell widths (x right, y down; rows sqrt(3)/2 apart).
    static double X(int r, int c) { return c + (r % 2 ? 0.5 : 0.0); }
    static double Y(int r) { return r * 0.866; }
    std::vector<std::pair<int, int>> Neighbours(int r, int c) const {
        std::vector<std::pair<int, int>> out;
        const int a = r % 2 ? c : c - 1, b = r % 2 ? c + 1 : c;
        for (auto [nr, nc] : {std::pair{r, c - 1}, {r, c + 1}, {r - 1, a}, {r - 1, b}, {r + 1, a}, {r + 1, b}})
            if (In(nr, nc)) out.push_back({nr, nc});
        return out;
    }
    // Cells at most `d` steps from (r, c) on the grid.
    int Steps(int r0, int c0, int r1, int c1) const {
        // Axial coordinates of the offset grid.
        auto q = [](int r, int c) { return c - (r - (r & 1)) / 2; };
        const int dq = q(r1, c1) - q(r0, c0), dr = r1 - r0;
        return (std::abs(dq) + std::abs(dr) + std::abs(dq + dr)) / 2;
    }
    template <class F>
    void ForEach(F f) const {
        for (int r = 0; r < rows_; ++r)
            for (int c = 0; c < Width(r); ++c) f(r, c);
    }
    int Count(const std::function<bool(int)>& pred) const {
        int n = 0;
        ForEach([&](int r, int c) { n += pred(Get(r, c)); });
        return n;
    }
    BoardRows Rows() const {
        BoardRows out;
        for (int r = 0; r < rows_; ++r) out.emplace_back(cells_.begin() + r * 11, cells_.begin() + r * 11 + 11);
        return out;
    }

private:
    int rows_;
    std::vector<int> cells_;
};

// The random source of one board.
struct Dice {
    explicit Dice(uint64_t seed) : rng(seed * 0x9e3779b97f4a7c15ull + 12345) {}
    Random rng;
    int Range(int a, int b) { return rng.Range(a, b); }  // a <= n < b
    double Unit() { return double(rng.Value()); }
    bool Chance(double p) { return Unit() < p; }
    template <class T>
    const T& Pick(const std::vector<T>& v) { return v[size_t(Range(0, int(v.size())))]; }
};

// The level's colours, in a shuffled order: slot 0 is the first.
std::vector<int> Palette(Dice& d, int colours) {
    std::vector<int> all{1, 2, 3, 4, 5, 6};
    for (int i = 5; i > 0; --i) std::swap(all[size_t(i)], all[size_t(d.Range(0, i + 1))]);
    all.resize(size_t(std::clamp(colours, 1, 6)));
    return all;
}

// ---- Shapes: which cells of the board hold bubbles ----

using Shape = std::function<bool(int r, int c)>;

Shape PickShape(Dice& d, int rows, bool symmetricOnly) {
    const double mid = 5.0;
    std::vector<Shape> shapes{
        [](int, int) { return true; },
        [=](int r, int c) {  // a bowl: narrower towards the bottom
            return std::fabs(Board::X(r, c) - mid) <= 5.6 - 3.2 * double(r) / std::max(1, rows - 1);
        },
        [=](int r, int c) {  // a V: a notch cut up from the bottom middle
            return r < rows / 2 || std::fabs(Board::X(r, c) - mid) >= 0.8 + 2.2 * double(r - rows / 2) / std::max(1, rows / 2);
        },
        [=](int r, int c) {  // an hourglass
            const double w = 5.6 - 2.6 * std::sin(M_PI * double(r) / std::max(1, rows - 1));
            return std::fabs(Board::X(r, c) - mid) <= w;
        },
        [=](int r, int c) {  // two towers under a bridge
            return r < 3 || std::fabs(Board::X(r, c) - mid) >= 1.4;
        },
        [=](int r, int c) {  // a zigzag lower edge
            const int depth = rows - 1 - int(std::fabs(std::fmod(Board::X(r, c), 4.0) - 2.0));
            return r <= depth;
        },
        [=](int r, int c) {  // three fingers
            return r < 3 || std::fmod(Board::X(r, c) + 0.5, 4.0) < 2.6;
        },
    };
    if (symmetricOnly) shapes.erase(shapes.begin() + 5);  // the zigzag leans
    return shapes[size_t(d.Range(0, int(shapes.size())))];
}

// ---- Colourings: which of the palette's colours each cell takes ----

using Colouring = std::function<int(int r, int c)>;  // slot of the palette

// A structured colouring: bands, stripes, slants, checks, rings or patches,
// narrower later in the curve.
Colouring PickColouring(Dice& d, int colours, double fine, bool symmetric) {
    const double w = std::max(1.0, 2.4 - 1.4 * fine + 0.8 * d.Unit());
    const int h = d.Range(1, fine < 0.3 ? 3 : 2);
    auto sx = [symmetric](int r, int c) { return symmetric ? std::fabs(Board::X(r, c) - 5.0) : Board::X(r, c); };
    const int kind = d.Range(0, 6);
    const int n = colours;
    // A different colour order per band, so that stripes do not line up
    // into one long run of a colour.
    std::vector<int> shift;
    for (int i = 0; i < 16; ++i) shift.push_back(d.Range(0, n));
    std::vector<std::array<double, 3>> seeds;
    for (int i = 0; i < 10 + int(14 * fine); ++i)
        seeds.push_back({d.Unit() * (symmetric ? 5.5 : 10.5), d.Unit() * 11.0, double(d.Range(0, n))});
    const double cx = 5.0, cy = d.Unit() * 4.0;
    switch (kind) {
        case 0:  // bricks
            return [=](int r, int c) {
                const int band = r / h;
                return (int((sx(r, c) + (band % 2) * w) / (2 * w)) + shift[size_t(band) % 16]) % n;
            };
        case 1: return [=](int r, int c) { return (int(sx(r, c) / w) + shift[size_t(r / (h + 1)) % 16]) % n; };
        case 2: return [=](int r, int c) { return int((sx(r, c) + Board::Y(r) * 0.6) / w) % n; };
        case 3: return [=](int r, int c) { return (int(sx(r, c) / w) + r / h) % n; };
        case 4:
            return [=](int r, int c) {
                const double dx = Board::X(r, c) - cx, dy = Board::Y(r) - cy;
                return int(std::sqrt(dx * dx + dy * dy) / w) % n;
            };
        default:
            return [=](int r, int c) {
                double best = 1e9;
                int slot = 0;
                for (auto& s : seeds) {
                    const double dx = sx(r, c) - s[0], dy = Board::Y(r) - s[1];
                    if (dx * dx + dy * dy < best) {
                        best = dx * dx + dy * dy;
                        slot = int(s[2]);
                    }
                }
                return slot;
            };
    }
}

// Small clusters grown cell by cell: each cell takes the colour of a
// neighbour already coloured with chance `stick`, else a colour none of
// them has. Cluster sizes of two to four, as a player meets them.
void GrowClusters(Board& b, Dice& d, const std::vector<int>& palette, double stick, bool symmetric) {
    b.ForEach([&](int r, int c) {
        if (!b.Get(r, c)) return;
        if (symmetric && c > Board::Mirror(r, c)) return;
        std::vector<int> near;
        for (auto [nr, nc] : b.Neighbours(r, c))
            if ((nr < r || (nr == r && nc < c)) && code::IsPlain(b.Get(nr, nc))) near.push_back(b.Get(nr, nc));
        int colour;
        if (!near.empty() && d.Chance(stick)) {
            colour = d.Pick(near);
        } else {
            std::vector<int> others;
            for (int p : palette)
                if (std::find(near.begin(), near.end(), p) == near.end()) others.push_back(p);
            colour = others.empty() ? d.Pick(palette) : d.Pick(others);
        }
        if (symmetric)
            b.SetBoth(r, c, colour);
        else
            b.Set(r, c, colour);
    });
}

// A field of colour in a shape: the ground most families build on.
void FillField(Board& b, Dice& d, const std::vector<int>& palette, const LevelPlan& plan, bool symmetric) {
    Shape shape = PickShape(d, b.rows(), symmetric);
    b.ForEach([&](int r, int c) {
        if (shape(r, c)) b.Set(r, c, palette[0]);
    });
    if (d.Chance(0.55)) {
        GrowClusters(b, d, palette, 0.62 - 0.22 * plan.t, symmetric);
    } else {
        Colouring colour = PickColouring(d, int(palette.size()), plan.t, symmetric);
        b.ForEach([&](int r, int c) {
            if (b.Get(r, c)) b.Set(r, c, palette[size_t(colour(r, c)) % palette.size()]);
        });
    }
}

// Some cells take another colour of the palette: the later the level, the
// more.
void Sprinkle(Board& b, Dice& d, const std::vector<int>& palette, double share) {
    b.ForEach([&](int r, int c) {
        if (code::IsPlain(b.Get(r, c)) && d.Chance(share)) b.Set(r, c, d.Pick(palette));
    });
}

// ---- Pictures ----

// Symmetric pictures hanging from the top row, one text per row after it
// (odd rows ten cells, even rows eleven): '.' empty, 'b' to 'f' colours
// of the palette (after the top row's), '#' a stone. Only the left half
// and the middle count: the right half is the mirror of the left.
const std::vector<std::pair<const char*, std::vector<const char*>>>& Pictures() {
    static const std::vector<std::pair<const char*, std::vector<const char*>>> pictures{
        {"heart", {".bbb..bbb.", "bbbbbbbbbbb", "bcbbbbbbcb", ".bbbbbbbbb.", ".bbbbbbbb.", "..bbbbbbb..", "...bbbb...",
                   "....bbb...."}},
        {"flower", {"...bbbb...", "..bcccccb..", ".bccddccb.", "..bcccccb..", "...bbbb...", ".....e.....",
                    "...eeee...", "....eee...."}},
        {"mushroom", {"..bbbbbb..", ".bbcbbbcbb.", "bbbbbbbbbb", "bcbbbbbbbcb", "..dddddd..", "...ddddd...",
                      "...dddd...", "...ddddd..."}},
        {"smiley", {"..bbbbbb..", ".bbbbbbbbb.", ".bcbbbbcb.", "bbccbbbccbb", "bbbbbbbbbb", "bbdbbbbbdbb",
                    ".bddddddb.", "..bbbbbbb..", "...bbbb..."}},
        {"tree", {"....bb....", "....bbb....", "...bccb...", "...bbbbb...", "..bbccbb..", "..bbbbbbb..",
                  ".bbbbbbbb.", ".bcbbbbbcb.", "....dd....", "....ddd...."}},
        {"butterfly", {".bb....bb.", "bbbb...bbbb", "bccb..bccb", "bcccbdbcccb", ".bbbddbbb.", "..bbbdbbb..",
                       ".bccbbccb.", "bbbb...bbbb"}},
        {"house", {"....bb....", "...bbbbb...", "..bbbbbb..", ".bbbbbbbbb.", "cccccccccc", "cddcccccddc",
                   "cccceecccc", "ccccceccccc"}},
        {"rocket", {"....bb....", "....bbb....", "...bccb...", "...bcccb...", "...bbbb...", "...bdddb...",
                    "..bbddbb..", ".bb.eee.bb.", "....ee...."}},
        {"star", {"....bb....", "....bbb....", "...bbbb...", "bbbbbcbbbbb", ".bbbccbbb.", "..bbbbbbb..",
                  "..bbbbbb..", ".bbb...bbb.", "bb......bb"}},
        {"crown", {"b...bb...b", "bb..bbb..bb", "bbbbbbbbbb", "bcbbdbdbbcb", "bbbbbbbbbb", ".eeeeeeeee."}},
        {"icecream", {"..bbbbbb..", ".bbcbbbcbb.", ".bbbbbbbb.", ".ccccccccc.", "..dddddd..", "...ddddd...",
                      "...dddd...", "....ddd....", "....dd...."}},
        {"owl", {".b......b.", ".bbbbbbbbb.", "bccbbbbccb", "bcdcbbbcdcb", "bccbeebccb", ".bbbbebbbb.",
                 ".bbbbbbbb.", "..bbbbbbb..", "..ff..ff.."}},
        {"ghost", {"..bbbbbb..", ".bbbbbbbbb.", "bbccbbccbb", "bbcdcbcdcbb", "bbbbbbbbbb", "bbbbbbbbbbb",
                   "bbbbbbbbbb", "b.bb.b.bb.b"}},
        {"umbrella", {"...bbbb...", "..bcbcbcb..", ".bbbbbbbb.", "bcbcbcbcbcb", "....dd....", ".....d.....",
                      "....dd....", "...d.d.d..."}},
        {"castle", {"b.b.bb.b.b", "bbbbbbbbbbb", ".bccbbccb.", ".bccbbbccb.", ".bbbbbbbb.", ".bbbddbbbb.",
                    ".bbbddbbb.", ".bbbdddbbb."}},
    };
    return pictures;
}

// The top row: short runs of the palette's colours, never two runs of one
// colour side by side.
void TopRow(Board& b, Dice& d, const std::vector<int>& palette, bool symmetric) {
    int last = -1;
    for (int c = 0; c < 11;) {
        int colour = d.Pick(palette);
        if (colour == last && palette.size() > 1) continue;
        const int run = d.Range(1, 4);
        for (int k = 0; k < run && c < 11; ++k, ++c) {
            if (symmetric && c > 5) break;
            b.Set(0, c, colour);
        }
        last = colour;
        if (symmetric && c > 5) break;
    }
    if (symmetric)
        for (int c = 0; c < 5; ++c) b.Set(0, Board::Mirror(0, c), b.Get(0, c));
}

void DrawPicture(Board& b, Dice& d, const std::vector<int>& palette, const LevelPlan& plan) {
    const auto& [name, rows] = Pictures()[size_t(d.Range(0, int(Pictures().size())))];
    (void)name;
    TopRow(b, d, palette, true);
    // The picture's letters take colours of the palette, the top row's
    // first colour left for the background where there are few colours.
    std::map<char, int> slot;
    std::vector<int> order = palette;
    for (int i = int(order.size()) - 1; i > 0; --i) std::swap(order[size_t(i)], order[size_t(d.Range(0, i + 1))]);
    for (int i = 0; i < 5; ++i) slot[char('b' + i)] = order[size_t(i) % order.size()];
    // A picture's areas keep their colour in most cells, the others mixed
    // in, so that it reads from afar and still pops a few at a time; the
    // later, the more mixed.
    const double keep = 0.72 - 0.22 * plan.t;
    for (size_t i = 0; i < rows.size() && int(i) + 1 < b.rows(); ++i) {
        const int r = int(i) + 1;
        const std::string line = rows[i];
        for (int c = 0; c < Board::Width(r); ++c) {
            if (c > Board::Mirror(r, c)) continue;
            const char ch = c < int(line.size()) ? line[size_t(c)] : '.';
            if (ch == '#') b.SetBoth(r, c, code::kStone);
            else if (slot.count(ch)) b.SetBoth(r, c, d.Chance(keep) ? slot[ch] : d.Pick(palette));
        }
    }
}

// ---- The special bubbles laid over a field ----

// Cells holding a plain bubble, from row `fromRow` down, shuffled.
std::vector<std::pair<int, int>> PlainCells(const Board& b, Dice& d, int fromRow, int toRow = 1000) {
    std::vector<std::pair<int, int>> out;
    b.ForEach([&](int r, int c) {
        if (r >= fromRow && r <= toRow && code::IsPlain(b.Get(r, c))) out.push_back({r, c});
    });
    for (int i = int(out.size()) - 1; i > 0; --i) std::swap(out[size_t(i)], out[size_t(d.Range(0, i + 1))]);
    return out;
}

// `count` pets spread over the board, each taking its cell's colour, away
// from each other and from the top row.
std::vector<std::pair<int, int>> PlacePets(Board& b, Dice& d, int count, const std::vector<int>& palette) {
    std::vector<std::pair<int, int>> placed;
    // Pets hang high, where no cut brings them down: each must be reached
    // through the board and popped with its own colour, which its
    // neighbours mostly do not share.
    const int to = std::min(3, std::max(1, b.rows() / 2));
    for (int tries = 0; tries < 5 && int(placed.size()) < count; ++tries) {
        for (auto [r, c] : PlainCells(b, d, 0, to + tries)) {
            if (int(placed.size()) >= count) break;
            bool apart = true;
            for (auto [pr, pc] : placed) apart = apart && b.Steps(r, c, pr, pc) >= 3 - std::min(tries, 1);
            if (!apart) continue;
            const int colour = b.Get(r, c);
            b.Set(r, c, code::Pet(colour));
            for (auto [nr, nc] : b.Neighbours(r, c))
                if (b.Get(nr, nc) == colour && d.Chance(0.6)) {
                    int other = d.Pick(palette);
                    if (other == colour) other = palette[(size_t(std::find(palette.begin(), palette.end(), colour) - palette.begin()) + 1) % palette.size()];
                    b.Set(nr, nc, other);
                }
            placed.push_back({r, c});
        }
    }
    return placed;
}

void AddShells(Board& b, Dice& d, const LevelPlan& plan, double share, int fromRow = 1) {
    for (auto [r, c] : PlainCells(b, d, fromRow)) {
        if (!d.Chance(share)) continue;
        const int colour = b.Get(r, c);
        const double roll = d.Unit();
        if (plan.clearShells && roll < 0.12)
            b.Set(r, c, d.Chance(0.5) ? code::kClearShell : code::kGlassShell);
        else if (plan.doubleShells && roll < 0.12 + 0.4 * plan.t)
            b.Set(r, c, code::DoubleShell(colour));
        else
            b.Set(r, c, code::Shell(colour));
    }
}

void AddStones(Board& b, Dice& d, double share, int fromRow = 2) {
    for (auto [r, c] : PlainCells(b, d, fromRow))
        if (d.Chance(share)) b.Set(r, c, code::kStone);
}

void AddPowerBubbles(Board& b, Dice& d, const LevelPlan& plan, int count) {
    if (plan.powerBubbles.empty()) return;
    const auto cells = PlainCells(b, d, 2);
    // On the level that brings a kind in, the first of them is that kind.
    int newest = 0;
    for (auto [first, kind] : {std::pair{firsts::kFireBubble, 15}, {firsts::kGrowBubble, 16},
                               {firsts::kWaterBubble, 17}, {firsts::kTripleLamp, 18}})
        if (plan.number == first) newest = kind;
    for (int i = 0; i < count && i < int(cells.size()); ++i)
        b.Set(cells[size_t(i)].first, cells[size_t(i)].second,
              i == 0 && newest ? newest : d.Pick(plan.powerBubbles));
}

// ---- The families ----

void Patterns(Board& b, Dice& d, const std::vector<int>& palette, const LevelPlan& plan) {
    const bool symmetric = d.Chance(0.6);
    FillField(b, d, palette, plan, symmetric);
    Sprinkle(b, d, palette, 0.1 + 0.15 * plan.t);
}

void Cages(Board& b, Dice& d, const std::vector<int>& palette, const LevelPlan& plan) {
    FillField(b, d, palette, plan, d.Chance(0.5));
    Sprinkle(b, d, palette, 0.04 + 0.1 * plan.t);
    // Each pet behind a ring: stones with a gap or two, or shells, thicker later.
    for (auto [r, c] : PlacePets(b, d, std::max(plan.pets, 2), palette)) {
        const bool stone = plan.number >= firsts::kStones && d.Chance(0.35 + 0.3 * plan.t);
        int gaps = plan.t < 0.3 ? 2 : 1;
        for (auto [nr, nc] : b.Neighbours(r, c)) {
            if (nr < 1 || !code::IsPlain(b.Get(nr, nc))) continue;
            if (gaps > 0 && d.Chance(0.3)) {
                --gaps;
                continue;
            }
            if (stone)
                b.Set(nr, nc, code::kStone);
            else if (plan.number >= firsts::kShells)
                b.Set(nr, nc, plan.doubleShells && d.Chance(plan.t) ? code::DoubleShell(b.Get(nr, nc))
                                                                     : code::Shell(b.Get(nr, nc)));
        }
    }
}

void ShellWalls(Board& b, Dice& d, const std::vector<int>& palette, const LevelPlan& plan) {
    FillField(b, d, palette, plan, d.Chance(0.6));
    const int every = d.Range(2, 4);
    const int first = d.Range(1, every + 1);
    const bool zigzag = d.Chance(0.4);
    b.ForEach([&](int r, int c) {
        const int colour = b.Get(r, c);
        if (!code::IsPlain(colour)) return;
        const int wallRow = zigzag ? first + (int(Board::X(r, c)) / 3 % 2) : first;
        if (r < wallRow || (r - wallRow) % (every + 1) != 0) return;
        if (d.Chance(0.15)) return;  // a gap in the wall
        const double roll = d.Unit();
        if (plan.clearShells && roll < 0.1)
            b.Set(r, c, code::kClearShell);
        else if (plan.doubleShells && roll < 0.1 + 0.45 * plan.t)
            b.Set(r, c, code::DoubleShell(colour));
        else
            b.Set(r, c, code::Shell(colour));
    });
}

void StoneMazes(Board& b, Dice& d, const std::vector<int>& palette, const LevelPlan& plan) {
    FillField(b, d, palette, plan, true);
    // Runs of stone: a few short walls, each mirrored, between rows 2 and the end.
    const int walls = 2 + int(3 * plan.t) + d.Range(0, 2);
    for (int w = 0; w < walls; ++w) {
        int r = d.Range(2, std::max(3, b.rows()));
        int c = d.Range(0, 5);
        const int length = d.Range(2, 5);
        const bool slant = d.Chance(0.4);
        for (int k = 0; k < length; ++k) {
            if (code::IsPlain(b.Get(r, c))) b.SetBoth(r, c, code::kStone);
            if (slant) {
                ++r;
                c += r % 2 ? 0 : 1;
            } else {
                ++c;
            }
        }
    }
}

void LightRows(Board& b, Dice& d, const std::vector<int>& palette, const LevelPlan& plan) {
    FillField(b, d, palette, plan, d.Chance(0.5));
    Sprinkle(b, d, palette, 0.05 + 0.1 * plan.t);
    const int count = 1 + (b.rows() > 8) + d.Range(0, 2);
    std::set<int> used;
    for (int i = 0; i < count; ++i) {
        int r = d.Range(2, std::max(3, b.rows() - 1));
        if (used.count(r)) continue;
        used.insert(r);
        const int step = d.Range(3, 5);
        for (int c = d.Range(0, step); c < Board::Width(r); c += step)
            if (code::IsPlain(b.Get(r, c))) b.Set(r, c, code::kLight);
    }
}

void Clouds(Board& b, Dice& d, const std::vector<int>& palette, const LevelPlan& plan) {
    FillField(b, d, palette, plan, d.Chance(0.6));
    const double share = 0.07 + 0.1 * plan.t;
    for (auto [r, c] : PlainCells(b, d, 1))
        if (d.Chance(share)) b.SetBoth(r, c, code::kCloud);
}

void BlackHoles(Board& b, Dice& d, const std::vector<int>& palette, const LevelPlan& plan) {
    FillField(b, d, palette, plan, d.Chance(0.6));
    // Black holes under the lowest bubbles, hanging where shots come from.
    const int count = 1 + int(2 * plan.t) + d.Range(0, 2);
    std::vector<std::pair<int, int>> lowest;
    for (int c = 0; c < 11; ++c)
        for (int r = b.rows() - 1; r >= 2; --r)
            if (code::IsPlain(b.Get(r, c))) {
                lowest.push_back({r, c});
                break;
            }
    for (int i = int(lowest.size()) - 1; i > 0; --i) std::swap(lowest[size_t(i)], lowest[size_t(d.Range(0, i + 1))]);
    for (int i = 0; i < count && i < int(lowest.size()); ++i) {
        auto [r, c] = lowest[size_t(i)];
        b.Set(r, c, code::kBlackHole);
    }
}

void PowerSpots(Board& b, Dice& d, const std::vector<int>& palette, const LevelPlan& plan) {
    FillField(b, d, palette, plan, d.Chance(0.6));
    Sprinkle(b, d, palette, 0.04 + 0.08 * plan.t);
    AddPowerBubbles(b, d, plan, 2 + d.Range(0, 2));
}

void Wheels(Board& b, Dice& d, const std::vector<int>& palette, const LevelPlan& plan) {
    const int radius = std::clamp(3 + int(std::lround(1.0 * plan.t)) + d.Range(0, 2) - (plan.relief ? 1 : 0), 3, 4);
    const int rings = d.Range(0, 2);  // colour by ring or by sector
    const int sectors = d.Range(3, 7);
    b.ForEach([&](int r, int c) {
        const int steps = b.Steps(kWheelRow, kWheelCol, r, c);
        if (steps == 0 || steps > radius) return;
        const double angle = std::atan2(Board::Y(r) - Board::Y(kWheelRow), Board::X(r, c) - Board::X(kWheelRow, kWheelCol));
        const int slot = rings == 0 ? steps : int(std::floor((angle + M_PI) / (2 * M_PI) * sectors));
        b.Set(r, c, palette[size_t(std::abs(slot)) % palette.size()]);
    });
    Sprinkle(b, d, palette, 0.1 + 0.15 * plan.t);
    b.Set(kWheelRow, kWheelCol, code::kWheel);
    // The wheel's own ring: stones guard it, with openings to win through.
    const auto ring = b.Neighbours(kWheelRow, kWheelCol);
    const int openings = plan.t < 0.15 ? 2 : 1;
    std::vector<size_t> order(ring.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    for (int i = int(order.size()) - 1; i > 0; --i) std::swap(order[size_t(i)], order[size_t(d.Range(0, i + 1))]);
    for (size_t k = size_t(openings); k < order.size(); ++k) {
        auto [r, c] = ring[order[k]];
        b.Set(r, c, code::kStone);
    }
    // Later wheels have a second, broken ring of stones.
    if (plan.t > 0.3)
        b.ForEach([&](int r, int c) {
            if (b.Steps(kWheelRow, kWheelCol, r, c) == 2 && code::IsPlain(b.Get(r, c)) && d.Chance(0.35)) b.Set(r, c, code::kStone);
        });
}

// The top row of a Top level is its goal: short runs of colour, so that
// it takes several shots, each one reached through the board.
void BreakTopRow(Board& b, Dice& d, const std::vector<int>& palette) {
    int last = -1, run = 0;
    for (int c = 0; c < 11; ++c) {
        if (!code::IsPlain(b.Get(0, c))) {
            last = -1;
            continue;
        }
        const bool keep = last > 0 && run < 2 && d.Chance(0.5);
        int colour = keep ? last : d.Pick(palette);
        if (!keep && colour == last && palette.size() > 1) colour = palette[(size_t(std::find(palette.begin(), palette.end(), colour) - palette.begin()) + 1) % palette.size()];
        run = colour == last ? run + 1 : 1;
        b.Set(0, c, colour);
        last = colour;
    }
}

// Keeps only the bubbles that hang: from the top row, or on a round field
// from the wheel.
void DropLoose(Board& b, bool round) {
    std::vector<char> held(size_t(b.rows()) * 11, 0);
    std::vector<std::pair<int, int>> stack;
    b.ForEach([&](int r, int c) {
        const bool anchor = round ? b.Get(r, c) == code::kWheel : r == 0;
        if (anchor && b.Get(r, c)) {
            held[size_t(r) * 11 + size_t(c)] = 1;
            stack.push_back({r, c});
        }
    });
    while (!stack.empty()) {
        auto [r, c] = stack.back();
        stack.pop_back();
        for (auto [nr, nc] : b.Neighbours(r, c))
            if (b.Get(nr, nc) && !held[size_t(nr) * 11 + size_t(nc)]) {
                held[size_t(nr) * 11 + size_t(nc)] = 1;
                stack.push_back({nr, nc});
            }
    }
    b.ForEach([&](int r, int c) {
        if (!held[size_t(r) * 11 + size_t(c)]) b.Set(r, c, 0);
    });
}

// Every colour of the palette is on the board: a colour a shape or a
// pattern left out takes over a few cells of the most common one.
void KeepEveryColour(Board& b, Dice& d, const std::vector<int>& palette) {
    for (int colour : palette) {
        // Only plain bubbles and pets bring a colour to the launcher.
        if (b.Count([colour](int v) { return v == colour || v == code::Pet(colour); }) > 0) continue;
        std::map<int, int> count;
        b.ForEach([&](int r, int c) { count[b.Get(r, c)] += code::IsPlain(b.Get(r, c)); });
        int common = 0;
        for (auto [k, n] : count)
            if (code::IsPlain(k) && (!common || n > count[common])) common = k;
        int changed = 0;
        for (auto [r, c] : PlainCells(b, d, 1))
            if (b.Get(r, c) == common && changed < 3) {
                b.Set(r, c, colour);
                ++changed;
            }
    }
}

}  // namespace

BoardRows GenerateBoard(const LevelPlan& plan, uint64_t seed) {
    if (plan.family == Family::Hand) return {};
    Dice d(seed);
    const std::vector<int> palette = Palette(d, plan.colours);
    const bool round = plan.goal == TargetType::Round;
    Board b(round ? std::max(plan.rows, 9) : plan.rows);
    switch (plan.family) {
        case Family::Hand: break;
        case Family::Patterns: Patterns(b, d, palette, plan); break;
        case Family::Pictures: DrawPicture(b, d, palette, plan); break;
        case Family::Cages: Cages(b, d, palette, plan); break;
        case Family::ShellWalls: ShellWalls(b, d, palette, plan); break;
        case Family::StoneMazes: StoneMazes(b, d, palette, plan); break;
        case Family::Wheels: Wheels(b, d, palette, plan); break;
        case Family::LightRows: LightRows(b, d, palette, plan); break;
        case Family::Clouds: Clouds(b, d, palette, plan); break;
        case Family::BlackHoles: BlackHoles(b, d, palette, plan); break;
        case Family::PowerSpots: PowerSpots(b, d, palette, plan); break;
    }
    // What every board may carry besides its family's own: a few stones and
    // shells as the curve rises, pets on pet levels.
    if (plan.family != Family::StoneMazes && plan.family != Family::Wheels) AddStones(b, d, plan.stones * 0.5);
    if (plan.family != Family::ShellWalls && plan.family != Family::Cages) AddShells(b, d, plan, plan.shells * 0.5, round ? 0 : 1);
    if (plan.family != Family::PowerSpots && plan.number > firsts::kTripleLamp && d.Chance(0.3))
        AddPowerBubbles(b, d, plan, 1);
    if (plan.goal == TargetType::RescuePets && plan.family != Family::Cages) PlacePets(b, d, plan.pets, palette);
    if (plan.goal == TargetType::Top) BreakTopRow(b, d, palette);
    KeepEveryColour(b, d, palette);
    DropLoose(b, round);
    return b.Rows();
}

int LimitFor(const LevelPlan& plan, const SolverFigures& solved) {
    const int greedy = plan.forgiving && solved.greedyShots > 0 ? solved.greedyShots + 2 : 0;
    return std::max(solved.shots + plan.slack, greedy);
}

LevelNumbers NumbersFor(const LevelPlan& plan, const SolverFigures& solved) {
    LevelNumbers n;
    n.limit = LimitFor(plan, solved);
    auto round50 = [](double v) { return std::max(50, int(std::lround(v / 50.0)) * 50); };
    int atWin = std::max(50, solved.scoreAtWin);
    if (plan.forgiving && solved.greedyShots > 0) atWin = std::max(50, std::min(atWin, solved.greedyScoreAtWin));
    n.star1 = std::min(round50(atWin * plan.star1), atWin / 50 * 50);
    n.star1 = std::max(50, n.star1);
    n.star3 = std::max(n.star1 + 100, round50(solved.finalScore * plan.star3));
    n.star2 = std::clamp(round50(solved.finalScore * plan.star2), n.star1 + 50, n.star3 - 50);
    return n;
}

std::string LevelText(const LevelPlan& plan, const BoardRows& board, const LevelNumbers& numbers) {
    const std::vector<int> colours = ColoursOf(board);
    const int rows = int(board.size());
    std::string out = fmt::format("MODE {}\nSIZE 11/{}\nLIMIT 0/{}\nCOLOR LIMIT {}\nSTARS {}/{}/{}\nPOWERUPS {}/{}/{}/{}\nGAMEMODETYPE {}\n",
                                  int(plan.goal), std::min(120, std::max(rows + 13, 19)), numbers.limit,
                                  std::max<size_t>(2, colours.size()), numbers.star1, numbers.star2, numbers.star3,
                                  plan.lamps[0], plan.lamps[1], plan.lamps[2], plan.lamps[3], plan.gameModeType());
    for (const auto& row : board) {
        std::string line;
        for (size_t c = 0; c < 11; ++c) line += (c ? " " : "") + std::to_string(c < row.size() ? row[c] : 0);
        out += line + "\n";
    }
    return out;
}

BoardRows BoardOf(const std::string& levelText) {
    BoardRows out;
    std::istringstream in(levelText);
    std::string line;
    static const char* keys[] = {"MODE ", "SIZE ", "LIMIT ", "COLOR LIMIT ", "STARS ", "POWERUPS ", "GAMEMODETYPE "};
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        bool keyword = false;
        for (const char* k : keys) keyword = keyword || line.rfind(k, 0) == 0;
        if (keyword) continue;
        std::istringstream cells(line);
        std::vector<int> row;
        int v;
        while (cells >> v) row.push_back(v);
        out.push_back(row);
    }
    return out;
}

bool OneGroupClearsGoal(TargetType goal, const BoardRows& rows) {
    if (goal == TargetType::Round || rows.empty()) return false;
    Board b(int(rows.size()));
    for (int r = 0; r < b.rows(); ++r)
        for (int c = 0; c < Board::Width(r) && c < int(rows[size_t(r)].size()); ++c) b.Set(r, c, rows[size_t(r)][size_t(c)]);
    auto matches = [](int v) { return code::IsPlain(v) || (v >= 9 && v <= 14); };
    auto isGoal = [goal](int r, int v) {
        return goal == TargetType::Top ? r == 0 && v != 0 && v != code::kStone && v != code::kWheel &&
                                             v != code::kCloud && v != code::kBlackHole
                                       : v >= 9 && v <= 14;
    };
    std::vector<int> group(size_t(b.rows()) * 11, -1);
    int groups = 0;
    b.ForEach([&](int r, int c) {
        if (!matches(b.Get(r, c)) || group[size_t(r) * 11 + size_t(c)] >= 0) return;
        const int colour = code::ColourOf(b.Get(r, c));
        std::vector<std::pair<int, int>> stack{{r, c}};
        group[size_t(r) * 11 + size_t(c)] = groups;
        while (!stack.empty()) {
            auto [cr, cc] = stack.back();
            stack.pop_back();
            for (auto [nr, nc] : b.Neighbours(cr, cc))
                if (matches(b.Get(nr, nc)) && code::ColourOf(b.Get(nr, nc)) == colour &&
                    group[size_t(nr) * 11 + size_t(nc)] < 0) {
                    group[size_t(nr) * 11 + size_t(nc)] = groups;
                    stack.push_back({nr, nc});
                }
        }
        ++groups;
    });
    for (int g = 0; g < groups; ++g) {
        int size = 0;
        for (int v : group) size += v == g;
        if (size < 2) continue;
        Board after = b;
        after.ForEach([&](int r, int c) {
            if (group[size_t(r) * 11 + size_t(c)] == g) after.Set(r, c, 0);
        });
        DropLoose(after, false);
        int left = 0;
        after.ForEach([&](int r, int c) { left += isGoal(r, after.Get(r, c)); });
        if (left == 0) return true;
    }
    return false;
}

std::vector<int> ColoursOf(const BoardRows& board) {
    std::vector<int> out;
    for (const auto& row : board)
        for (int v : row) {
            const int c = code::ColourOf(v);
            // The colour table counts plain and pet bubbles (not shells).
            if (c && (code::IsPlain(v) || (v >= 9 && v <= 14)) && std::find(out.begin(), out.end(), c) == out.end())
                out.push_back(c);
        }
    return out;
}

}  // namespace gp
