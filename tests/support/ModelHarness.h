#pragma once
// Level models from a few lines of level text, for tests of the rules: a
// board in the level format, the shipped item table, and shots aimed into
// a chosen cell.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/ItemTable.h"
#include "core/LevelData.h"
#include "core/LevelRecord.h"
#include "model/LevelModel.h"

namespace gp::test {

inline const ItemTable& ShippedItems() {
    static const ItemTable table = [] {
        ItemTable t;
        ItemTableError error;
        if (!ItemTable::LoadFile(std::string(GLIMMERPOP_TEST_ASSETS) + "/items.txt", t, error))
            ADD_FAILURE() << error.ToString();
        return t;
    }();
    return table;
}

inline std::string ShippedLevelText(int level) {
    std::ifstream in(std::string(GLIMMERPOP_TEST_ASSETS) + "/Levels/" + std::to_string(level) + ".txt",
                     std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline LevelRecord ReadRecord(const std::string& text, int number = 0) {
    LevelRecord r;
    LevelLoadError error;
    if (!ReadLevelRecord(text, ShippedItems(), r, &error)) ADD_FAILURE() << error.ToString();
    r.number = number;
    return r;
}

// A level text: a header for `goal` with `shots` shots, then `rows`.
inline std::string LevelText(const std::vector<std::string>& rows, int shots = 20, int goal = 0,
                             const std::string& stars = "10/20/30") {
    std::string t = "MODE " + std::to_string(goal) + "\nSIZE 11/" + std::to_string(std::max<size_t>(rows.size() + 8, 20)) +
                    "\nLIMIT 0/" + std::to_string(shots) + "\nCOLOR LIMIT 3\nSTARS " + stars +
                    "\nPOWERUPS 1/1/1/1\n";
    for (const std::string& r : rows) t += r + "\n";
    return t;
}

inline LevelModel MakeModel(const std::string& text, ModelSetup setup = {}, int number = 0) {
    LevelModel m;
    std::string error;
    if (!LevelModel::Create(ReadRecord(text, number), ShippedItems(), setup, m, error)) ADD_FAILURE() << error;
    return m;
}

// An aim whose shot comes to rest in `cell`, nearest the straight line to
// the cell's centre; none when no aim reaches it.
inline std::optional<Vector2> AimInto(const LevelModel& m, CellRef cell) {
    const Vector2 from = geometry::kCatapult;
    const Vector2 centre = m.CellWorld(cell);
    const float direct = std::atan2(centre.y - from.y, centre.x - from.x);
    for (int k = 0; k <= 1800; ++k) {
        const float off = (k % 2 ? 1.f : -1.f) * float((k + 1) / 2) * 0.0005f;
        const float a = direct + off;
        const Vector2 aim = from + Vector2{std::cos(a), std::sin(a)} * 6.f;
        if (!m.CanRelease(aim) && m.state() == PlayState::Aiming) continue;
        const AimPreview p = m.Preview(aim);
        if (p.valid && p.rest == cell) return aim;
    }
    return std::nullopt;
}

// Shoots the catapult bubble into `cell` and lets the shot play out;
// the events of the shot.
inline std::vector<ModelEvent> ShootInto(LevelModel& m, CellRef cell) {
    std::vector<ModelEvent> events;
    m.Settle(&events);
    const std::optional<Vector2> aim = AimInto(m, cell);
    if (!aim) {
        ADD_FAILURE() << "no aim rests in (" << cell.row << ", " << cell.col << ")";
        return events;
    }
    m.Step(ModelInput::Release(*aim), events);
    m.Settle(&events);
    return events;
}

inline int Count(const std::vector<ModelEvent>& events, ModelEvent::Kind kind) {
    int n = 0;
    for (const ModelEvent& e : events) n += e.kind == kind;
    return n;
}

// The item-table index in a cell (0: empty).
inline int CodeAt(const LevelModel& m, int row, int col) { return m.board().At({row, col}).kind; }

// Makes the catapult bubble a plain bubble of `colour`, through the
// model's own rules: swaps and lamps cannot do that, so tests that need a
// given shot colour take a seed that deals it.
inline bool CatapultIs(const LevelModel& m, int code) { return m.LauncherCount() > 0 && m.Launcher(0).kind == code; }

}  // namespace gp::test
