#include "editor/PlainChecks.h"

#include <deque>
#include <set>

#include "core/ItemTable.h"
#include "core/LevelData.h"
#include "core/TextTools.h"
#include "editor/LevelDocument.h"

namespace gp {

namespace {

struct Cell {
    int row, col;
};

// The six neighbours of a cell on the game's grid: odd rows sit half a
// cell to the right of even ones.
std::vector<Cell> Neighbours(const LevelDocument& doc, int r, int c) {
    const int shift = r % 2 == 0 ? -1 : 0;
    const Cell around[] = {{r, c - 1}, {r, c + 1}, {r - 1, c + shift}, {r - 1, c + shift + 1},
                           {r + 1, c + shift}, {r + 1, c + shift + 1}};
    std::vector<Cell> out;
    for (Cell n : around)
        if (doc.Inside(n.row, n.col)) out.push_back(n);
    return out;
}

// A bubble that only falling removes: a stone, a black hole, the centre.
bool NeverPops(const ItemKind* k) {
    return k && k->color == ItemColor::Unbreakable && k->tag != "cloud" && k->itemType != ItemTypes::Breakable;
}

class Board {
public:
    Board(const LevelDocument& doc, const ItemTable& table) : doc_(doc), table_(table) {
        const int n = doc.rows() * LevelDocument::kColumns;
        fixed_.assign(size_t(n), false);
        open_.assign(size_t(n), false);
        hung_.assign(size_t(n), false);
        round_ = doc.header.goal == TargetType::Round;
    }

    const ItemKind* Kind(int r, int c) const {
        const int code = doc_.Code(r, c);
        return code > 0 ? table_.At(code) : nullptr;
    }
    size_t Index(int r, int c) const { return size_t(r) * LevelDocument::kColumns + size_t(c); }
    bool Fixed(int r, int c) const { return fixed_[Index(r, c)]; }
    bool Open(int r, int c) const { return open_[Index(r, c)]; }
    bool Hung(int r, int c) const { return hung_[Index(r, c)]; }

    // What holds the board up: the top row, or the centre of a round level.
    bool Anchor(int r, int c) const {
        const ItemKind* k = Kind(r, c);
        if (!k) return false;
        return round_ ? k->itemType == ItemTypes::Rotation : r == 0;
    }

    void Work() {
        // Stones that never fall: hanging from an anchor through stones.
        Spread(fixed_, [&](int r, int c) { return Anchor(r, c) && NeverPops(Kind(r, c)); },
               [&](int r, int c) { return NeverPops(Kind(r, c)); });
        // Bubbles hanging at the start, through any bubbles.
        Spread(hung_, [&](int r, int c) { return Anchor(r, c); }, [&](int r, int c) { return Kind(r, c) != nullptr; });
        // Where shots can get to, once everything that can go has gone:
        // from below (round levels: from every side of the field), never
        // through the stones that stay.
        const int last = doc_.rows() - 1;
        Spread(open_,
               [&](int r, int c) {
                   if (Fixed(r, c)) return false;
                   if (!round_) return r == last;
                   return r == 0 || r == last || c == 0 || c == LevelDocument::kColumns - 1;
               },
               [&](int r, int c) { return !Fixed(r, c); });
    }

    bool round() const { return round_; }

private:
    template <class Seed, class Pass>
    void Spread(std::vector<bool>& mark, Seed seed, Pass pass) {
        std::deque<Cell> todo;
        for (int r = 0; r < doc_.rows(); ++r)
            for (int c = 0; c < LevelDocument::kColumns; ++c)
                if (seed(r, c)) {
                    mark[Index(r, c)] = true;
                    todo.push_back({r, c});
                }
        while (!todo.empty()) {
            Cell at = todo.front();
            todo.pop_front();
            for (Cell n : Neighbours(doc_, at.row, at.col))
                if (!mark[Index(n.row, n.col)] && pass(n.row, n.col)) {
                    mark[Index(n.row, n.col)] = true;
                    todo.push_back(n);
                }
        }
    }

    const LevelDocument& doc_;
    const ItemTable& table_;
    std::vector<bool> fixed_, open_, hung_;
    bool round_ = false;
};

}  // namespace

std::vector<std::string> NoWinReasons(const LevelDocument& doc, const ItemTable& table) {
    std::vector<std::string> reasons;
    const LevelHeader& h = doc.header;
    if (h.shots <= 0) reasons.push_back("the level gives no shots");

    bool powers = false, clouds = false;
    for (int lamp : h.lamps) powers = powers || lamp != 0;
    for (int r = 0; r < doc.rows(); ++r)
        for (int c = 0; c < LevelDocument::kColumns; ++c) {
            const int code = doc.Code(r, c);
            const ItemKind* k = code > 0 ? table.At(code) : nullptr;
            if (!k) continue;
            powers = powers || k->itemType == ItemTypes::Extra || k->tag == "light";
            clouds = clouds || k->tag == "cloud";
        }
    if (powers) return reasons;

    Board board(doc, table);
    board.Work();
    int goals = 0, sealed = 0;
    std::set<ItemColor> stuckColours;  // of pets that can never fall
    for (int r = 0; r < doc.rows(); ++r)
        for (int c = 0; c < LevelDocument::kColumns; ++c) {
            const ItemKind* k = board.Kind(r, c);
            if (!k) continue;
            if (h.goal == TargetType::Round && k->itemType == ItemTypes::Rotation) {
                // Won by a shot at rest beside the centre: one must get there.
                bool reachable = false;
                for (Cell n : Neighbours(doc, r, c)) reachable = reachable || board.Open(n.row, n.col);
                if (!reachable) reasons.push_back("no shot can reach the centre: stones that never fall close it in");
                continue;
            }
            const bool pet = h.goal == TargetType::RescuePets && k->itemType == ItemTypes::Cub;
            const bool top = h.goal == TargetType::Top && r == 0 && LevelData::IsTopRowGoal(*k);
            if (!pet && !top) continue;
            ++goals;
            // Shut away and hanging, it stays so: nothing around it ever moves.
            if (!board.Open(r, c) && board.Hung(r, c)) ++sealed;
            if (!pet) continue;
            bool neverFalls = !board.round() && r == 0;
            for (Cell n : Neighbours(doc, r, c)) neverFalls = neverFalls || board.Fixed(n.row, n.col);
            if (neverFalls) stuckColours.insert(k->color);
        }
    if (sealed > 0) {
        const std::string what = h.goal == TargetType::RescuePets ? "pet" : "top-row bubble";
        const std::string which = sealed == goals ? (goals == 1 ? "the " + what : "the " + CountOf(goals, what, what + "s"))
                                                  : std::to_string(sealed) + " of the " + CountOf(goals, what, what + "s");
        reasons.push_back("no shot can reach " + which + ": stones that never fall close " + (sealed == 1 ? "it" : "them") +
                          " in");
    }
    const int needed = int(stuckColours.size());
    if (!clouds && h.shots > 0 && needed > h.shots)
        reasons.push_back("fewer shots than the pets need: " + CountOf(h.shots, "shot", "shots") + " for pets of " +
                          CountOf(needed, "colour", "colours") +
                          " that can never fall, and each colour is popped by a shot of its own");
    return reasons;
}

}  // namespace gp
