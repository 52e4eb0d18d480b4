#pragma once
// Fires one shot per aim, each at a freshly opened level, and compares where
// the shot came to rest with what the aiming line said at the release: the
// bubble it named, or the free cell under the top border. The shot takes a
// colour that matches nothing around, so it stays where it landed.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "board/Square.h"
#include "board/creatorBall.h"
#include "play/AimPath.h"
#include "bubbles/Ball.h"
#include "bubbles/ColorManager.h"
#include "content/Content.h"
#include "core/LevelData.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "play/mainscript.h"
#include "support/GameHarness.h"
#include "tools/ScriptedPlayer.h"

namespace gp::test {

struct Landing {
    float degrees = 0;        // the aim, from the launcher (90 is straight up)
    int namedRow = -1, namedCol = -1;  // the bubble the line ended on
    int lineRow = -1, lineCol = -1;    // the cell under the top border the line found
    int row = -1, col = -1;            // where the shot came to rest
    bool bounce = false;
    bool adjacent = false;    // rests in a cell next to the named bubble
    float beyond = 0;         // how far past the named bubble's centre, along the shot's last path
};

struct LandingSweep {
    std::vector<Landing> landings;
    // A landing more than half a row past the named bubble along the path
    // lies on its far side: the shot went through it.
    static constexpr float kFarSide = 0.29f;
    int Named() const { int n = 0; for (auto& l : landings) n += l.namedRow >= 0; return n; }
    int FarSide() const { int n = 0; for (auto& l : landings) n += l.namedRow >= 0 && l.row >= 0 && l.beyond > kFarSide; return n; }
    int NotAdjacent() const { int n = 0; for (auto& l : landings) n += l.namedRow >= 0 && !l.adjacent; return n; }
    int TopShots() const { int n = 0; for (auto& l : landings) n += l.lineRow >= 0; return n; }
    int TopMatched() const {
        int n = 0;
        for (auto& l : landings) n += l.lineRow >= 0 && l.row == l.lineRow && l.col == l.lineCol;
        return n;
    }
};

// A colour the level does not use (or, failing that, any other than `not_`).
inline ItemColor StrangerColour(ItemColor not_) {
    for (ItemColor c : {ItemColor::ORANGE, ItemColor::VIOLET, ItemColor::YELLOW, ItemColor::GREEN, ItemColor::RED,
                        ItemColor::BLUE}) {
        bool used = false;
        for (auto& [k, v] : LevelData::colorsDict) used = used || v == c;
        if (!used && c != not_) return c;
    }
    return not_ == ItemColor::ORANGE ? ItemColor::BLUE : ItemColor::ORANGE;
}

// One shot at the world point `aim` (the pointer is held there, then let go).
inline Landing ShootAt(int level, const std::optional<std::string>& text, Vector2 aimAt, uint64_t seed) {
    Landing out;
    PrepareHeadless(seed);
    ScriptedPlayer player;
    std::string error;
    if (!player.Open(level, text, error) || !player.WaitReady()) return out;
    mainscript* m = mainscript::Instance();
    Ball* shot = m->lauchingBall.get();
    const Ref<Ball> shotRef = shot->ref<Ball>();
    shot->GetComponent<ColorManager>()->SetColor(StrangerColour(ItemColor::random));
    const Vector2 from = AimPath::waypoints[0];
    out.degrees = std::atan2(aimAt.y - from.y, aimAt.x - from.x) * kRad2Deg;
    const Vector3 aim(aimAt);
    player.PressAndHold(aim);
    Ball* named = m->BallOnLine[0].get();
    Square* namedCell = named ? named->square.get() : nullptr;
    const Ref<Square> namedRef = namedCell ? namedCell->ref<Square>() : Ref<Square>();
    out.bounce = m->touchTheBorder[0];
    if (Square* line = m->reverseMesh[0].get()) {
        out.lineRow = line->row;
        out.lineCol = line->col;
    }
    Vector2 namedAt, origin = out.bounce ? m->collidingPoints[0] : from;
    if (namedCell) {
        out.namedRow = namedCell->row;
        out.namedCol = namedCell->col;
        namedAt = namedCell->gameObject()->position().xy();
    }
    // Read the cell the moment the shot takes it: a shot resting on
    // nothing that hangs falls with it right after.
    Input::InjectMouseButton(0, false, Camera::main()->WorldToScreenPoint(aim));
    Square* cell = nullptr;
    for (int i = 0; i < 600 && !cell; ++i) {
        player.Frames(1);
        Ball* b = shotRef.get();
        if (!b || b->Destroyed()) break;
        cell = b->square.get();
    }
    if (!cell) return out;
    out.row = cell->row;
    out.col = cell->col;
    if (Square* nc = namedRef.get()) {
        // Both cells have moved with the grid since the release.
        const Vector2 shift = nc->gameObject()->position().xy() - namedAt;
        const Vector2 rel = cell->gameObject()->position().xy() - shift - namedAt;
        out.beyond = Vector2::Dot(rel, (namedAt - origin).Normalized());
        for (Square* n : creatorBall::Instance()->GetSquaresAround(nc, 1)) out.adjacent = out.adjacent || n == cell;
    }
    return out;
}

// The launcher, where every shot starts (world).
inline Vector2 LauncherAt() { return {board::CatapultX, board::CatapultY}; }

// One shot per aim, the aims given as degrees from the launcher.
inline LandingSweep Sweep(int level, const std::optional<std::string>& text, const std::vector<float>& degrees,
                          uint64_t seed = 1) {
    LandingSweep s;
    for (float d : degrees) {
        const float a = d * kDeg2Rad;
        s.landings.push_back(ShootAt(level, text, LauncherAt() + Vector2{std::cos(a), std::sin(a)} * 4.5f, seed));
    }
    return s;
}

// One shot per aim, the aims given as world points.
inline LandingSweep SweepAt(int level, const std::optional<std::string>& text, const std::vector<Vector2>& aims,
                            uint64_t seed = 1) {
    LandingSweep s;
    for (Vector2 a : aims) s.landings.push_back(ShootAt(level, text, a, seed));
    return s;
}

// The centre of cell (row, column) as a level starts, before any scroll.
inline Vector2 CellAtStart(int row, int col) {
    const float x = board::BuilderX + 0.67f * float(col) + (row % 2 ? 0.33f : 0.f);
    return {x, board::GridRootY + board::BuilderY - 0.58f * float(row)};
}

}  // namespace gp::test
