/*
 * Reads a level model through const references and keeps nothing between calls, so an answer holds
 * only for the board as it stood. The colour questions rest on a flood fill over neighbouring
 * cells: one fill starts from a given cell, and a shot's resting place merges the fills around it.
 * The distance to the goal comes from the model's own counts, except on a round field, where a
 * cheapest-path search runs outward from the wheel. The sweep turns angles into play steps and
 * previews each step as it will be played.
 */
#include "tools/BoardReading.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "core/ItemTable.h"

namespace gp {

bool Matchable(const ItemKind& kind) { return kind.itemType == ItemTypes::Simple || kind.itemType == ItemTypes::Cub; }

namespace {

bool OfColour(const LevelModel& m, CellRef c, ItemColor colour) {
    if (!m.board().Occupied(c)) return false;
    const ItemKind& k = m.Kind(m.board().At(c).kind);
    return Matchable(k) && k.color == colour;
}

}  // namespace

std::vector<CellRef> ColourGroup(const LevelModel& m, CellRef from, ItemColor colour) {
    std::vector<CellRef> group;
    if (!OfColour(m, from, colour)) return group;
    std::vector<uint8_t> seen(geometry::kCells, 0);
    group.push_back(from);
    seen[size_t(from.Index())] = 1;
    std::array<CellRef, 6> around;
    // The group doubles as the fill's queue: cells pushed here are visited later by the same loop.
    // It goes by index and reads size() anew because a push may move the vector's storage.
    for (size_t i = 0; i < group.size(); ++i) {
        const int n = Board::Neighbours(group[i], around);
        for (int k = 0; k < n; ++k) {
            const CellRef x = around[size_t(k)];
            if (seen[size_t(x.Index())] || !OfColour(m, x, colour)) continue;
            // Marked when queued rather than when visited, or a cell beside two members would
            // enter the group twice.
            seen[size_t(x.Index())] = 1;
            group.push_back(x);
        }
    }
    return group;
}

std::vector<CellRef> GroupAtRest(const LevelModel& m, CellRef rest, ItemColor colour) {
    std::vector<CellRef> group;
    if (!rest.Valid()) return group;
    std::array<CellRef, 6> around;
    const int n = Board::Neighbours(rest, around);
    for (int k = 0; k < n; ++k) {
        // Two neighbours of the resting cell may belong to one group; the second is skipped so
        // that its bubbles count once. Separate groups that meet only at this cell are both added.
        if (std::find(group.begin(), group.end(), around[size_t(k)]) != group.end()) continue;
        for (CellRef c : ColourGroup(m, around[size_t(k)], colour)) group.push_back(c);
    }
    return group;
}

CellRef FindWheel(const LevelModel& m) {
    if (m.goal() != TargetType::Round) return {};
    const auto& cells = m.board().cells();
    for (int i = 0; i < geometry::kCells; ++i)
        if (cells[size_t(i)].kind != 0 && m.Kind(cells[size_t(i)].kind).itemType == ItemTypes::Rotation)
            return CellRef::FromIndex(i);
    return {};
}

int GoalLeft(const LevelModel& m) {
    if (m.GoalReached()) return 0;
    if (m.goal() != TargetType::Round) return std::max(0, m.goalTotal() - m.goalCount());
    // A cheapest path from the field's outside to a cell next to the
    // wheel, each bubble on it counting one, stones and the wheel barring
    // the way.
    const CellRef wheel = FindWheel(m);
    // The goal is not reached yet, so a missing wheel still counts one rather than zero.
    if (!wheel.Valid()) return 1;
    const Board& board = m.board();
    auto barred = [&](CellRef c) {
        return board.Occupied(c) && m.Kind(board.At(c).kind).color == ItemColor::Unbreakable;
    };
    std::vector<int> cost(geometry::kCells, 1 << 20);
    using Entry = std::pair<int, int>;  // cost, cell index
    std::vector<Entry> open;
    std::array<CellRef, 6> around;
    const int n = Board::Neighbours(wheel, around);
    for (int i = 0; i < n; ++i) {
        const CellRef c = around[size_t(i)];
        if (barred(c)) continue;
        const int k = board.Occupied(c) ? 1 : 0;
        if (k < cost[size_t(c.Index())]) {
            cost[size_t(c.Index())] = k;
            open.push_back({k, c.Index()});
        }
    }
    std::make_heap(open.begin(), open.end(), std::greater<>());
    // Stays 99 when stones close the wheel in, which makes the result 100.
    int best = 99;
    while (!open.empty()) {
        std::pop_heap(open.begin(), open.end(), std::greater<>());
        const auto [k, index] = open.back();
        open.pop_back();
        const CellRef c = CellRef::FromIndex(index);
        // A cell can be queued again at a lower cost, so its older entry is stale. Entries come
        // out cheapest first, so once a way out is found the rest are just drained.
        if (k > cost[size_t(index)] || k >= best) continue;
        const int away = std::abs(c.row - wheel.row) + std::abs(c.col - wheel.col);
        // Outside is judged by row plus column distance from the wheel: 7 for a bubble, 5 for an
        // empty cell. A way out through two bubbles costs 2 and returns 3.
        if (away >= 7 || (!board.Occupied(c) && away >= 5)) {
            best = k;
            continue;
        }
        const int m2 = Board::Neighbours(c, around);
        for (int i = 0; i < m2; ++i) {
            const CellRef x = around[size_t(i)];
            if (x == wheel || barred(x)) continue;
            const int nk = k + (board.Occupied(x) ? 1 : 0);
            if (nk >= cost[size_t(x.Index())]) continue;
            cost[size_t(x.Index())] = nk;
            open.push_back({nk, x.Index()});
            std::push_heap(open.begin(), open.end(), std::greater<>());
        }
    }
    return 1 + best;
}

namespace {

// The sides of the narrowest view the game shows (9:16), a little inside.
constexpr float kViewLeft = geometry::kCameraX - 3.9f;
constexpr float kViewRight = geometry::kCameraX + 3.9f;

}  // namespace

std::vector<SweptAim> SweepAims(const LevelModel& m, float fromDegrees, float toDegrees, int count) {
    std::vector<SweptAim> out;
    const Vector2 from = geometry::kCatapult;
    for (int i = 0; i < count; ++i) {
        // Both ends are included: 71 aims from 12 to 168 degrees lie 156/70, about 2.23, degrees
        // apart. A single aim takes the start and avoids dividing by zero.
        const float degrees = count > 1 ? fromDegrees + (toDegrees - fromDegrees) * float(i) / float(count - 1) : fromDegrees;
        const float a = degrees * kDeg2Rad;
        const Vector2 d{std::cos(a), std::sin(a)};
        // A point on the aim a finger can hold: 4.5 from the catapult, or
        // nearer where the side of the view comes first.
        float reach = 4.5f;
        if (d.x > 1e-6f) reach = std::min(reach, (kViewRight - from.x) / d.x);
        if (d.x < -1e-6f) reach = std::min(reach, (kViewLeft - from.x) / d.x);
        const Vector2 point = from + d * reach;
        SweptAim s;
        s.index = i;
        s.step = AimAt(point);
        // The check and the preview use the step's own coordinates, not the unrounded point.
        // Skipped aims leave gaps in the indices.
        const Vector2 aim{s.step.a, s.step.b};
        if (!m.CanRelease(aim)) continue;
        s.line = m.Preview(aim);
        if (!s.line.valid) continue;
        out.push_back(std::move(s));
    }
    return out;
}

}  // namespace gp
