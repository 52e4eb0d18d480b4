#include "tools/Autoplayer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fmt/format.h>
#include <vector>

#include "core/ItemTable.h"
#include "tools/BoardReading.h"
#include "tools/ModelLevel.h"

namespace gp {

std::string AutoplayResult::ToJson() const {
    return fmt::format(R"({{"level": {}, "won": {}, "stars": {}, "score": {}, "shots": {}, "state": "{}"}})", level,
                       won ? "true" : "false", stars, score, shots, ToString(state));
}

namespace {

// The aims a player looks at: the aiming line swept across the field.
constexpr int kAims = 71;
constexpr float kFromDegrees = 12, kToDegrees = 168;

// How much a player would like a power-up shot of `power` aimed along
// `line`: the bubbles its effect would take around what the line ends on
// (the shot rests beside it), the higher the better.
double EffectValue(const LevelModel& m, const AimPreview& line, Powerups power) {
    if (line.end != PathEnd::Bubble || !line.touched.Valid()) return -1e9;
    const CellRef at = line.touched;
    std::vector<CellRef> cells;
    switch (power) {
        case Powerups::FIRE: cells = Board::Around(at, 2); break;
        case Powerups::TRIPLE: cells = Board::Around(at, 1); break;
        case Powerups::GROW:
            for (int r = at.row; r >= 0; --r) cells.push_back({r, at.col});
            break;
        case Powerups::WATER:
            for (int c = 0; c < geometry::kColumns; ++c) cells.push_back({at.row, c});
            break;
        case Powerups::NONE: return -1e9;
    }
    int taken = 0;
    for (CellRef c : cells)
        if (m.board().Occupied(c) &&
            (m.Kind(m.board().At(c).kind).color != ItemColor::Unbreakable || power == Powerups::WATER))
            ++taken;
    // Taken bubbles score like a popped group; the higher, the more falls with them.
    return 60 + 30.0 * taken + 2.0 * m.CellWorld(at).y;
}

// How much a player would like a shot of `colour` (any colour, for the
// colour bubble) along `line`.
double Value(const LevelModel& m, const AimPreview& line, ItemColor colour, bool anyColour) {
    if (line.end != PathEnd::Bubble) return line.end == PathEnd::Top ? 1.0 : -5.0;
    if (line.swallowed || !line.rest.Valid()) return -5.0;
    const Bubble& touched = m.board().At(line.touched);
    const ItemKind& t = m.Kind(touched.kind);
    // A power-up bubble of the level goes off when a plain shot lands by it.
    if (t.itemType == ItemTypes::Extra) return EffectValue(m, line, t.powerUp);
    std::vector<CellRef> group;
    if (anyColour) {
        // The colour bubble joins the largest group beside it.
        for (ItemColor c : m.BoardColours()) {
            std::vector<CellRef> g = GroupAtRest(m, line.rest, c);
            if (g.size() > group.size()) group = std::move(g);
        }
    } else {
        group = GroupAtRest(m, line.rest, colour);
    }
    const int joined = int(group.size());
    double v = 0;
    if (joined >= 2) v += 100 + 30 * joined;  // it pops
    else if (joined == 1) v += 20;            // a pair to build on
    else v -= 10;
    // Higher bubbles cut off more below them.
    v += 2.0 * m.CellWorld(line.touched).y;
    switch (m.goal()) {
        case TargetType::Round: {
            const CellRef wheel = FindWheel(m);
            if (wheel.Valid() && Board::Adjacent(line.rest, wheel)) v += 600;
            else if (wheel.Valid() && Board::Adjacent(line.touched, wheel)) v += 400;
            break;
        }
        case TargetType::RescuePets:
            if (joined >= 2)
                for (CellRef c : group)
                    if (m.Kind(m.board().At(c).kind).itemType == ItemTypes::Cub) v += 120;
            break;
        case TargetType::Top:
            if (line.touched.row <= 1 && joined >= 2) v += 40;
            break;
    }
    if (line.path.Bounces() > 0) v -= 3;
    return v;
}

struct Pick {
    double value = -1e18;
    PlayStep step;
};

void Consider(Pick& best, double value, const PlayStep& step) {
    if (value > best.value) best = {value, step};
}

}  // namespace

PlayStep ChooseStep(const LevelModel& m) {
    const std::vector<SweptAim> seen = SweepAims(m, kFromDegrees, kToDegrees, kAims);
    if (seen.empty() || m.LauncherCount() == 0) return AimAt({geometry::kCatapult.x, 3.f});
    const LauncherBubble now = m.Launcher(0);
    const ItemKind& nowKind = m.Kind(now.kind);
    // A power-up bubble in the catapult: where its effect takes most.
    if (nowKind.powerUp != Powerups::NONE) {
        Pick best;
        for (const SweptAim& s : seen) Consider(best, EffectValue(m, s.line, nowKind.powerUp), s.step);
        return best.step;
    }
    Pick plain, swapped;
    const bool canSwap = m.CanSwap();
    const LauncherBubble next = canSwap ? m.Launcher(1) : now;
    for (const SweptAim& s : seen) {
        Consider(plain, Value(m, s.line, nowKind.color, now.colorBubble), s.step);
        if (canSwap) Consider(swapped, Value(m, s.line, m.Kind(next.kind).color, next.colorBubble), s.step);
    }
    // A full lamp, when its effect takes more than the best plain shot
    // (the stocked lamps by a margin: stocks are worth keeping; the red
    // lamp fills again with play).
    if (!now.colorBubble) {
        Pick lamp;
        ItemColor lampColour{};
        for (ItemColor c : {ItemColor::RED, ItemColor::BLUE, ItemColor::GREEN, ItemColor::YELLOW}) {
            const LampStatus status = m.Lamp(c);
            if (!status.shown || !status.full) continue;
            const double margin = c == ItemColor::RED ? 0 : 120;
            for (const SweptAim& s : seen) {
                const double v = EffectValue(m, s.line, LevelModel::LampPowerUp(c)) - margin;
                if (v > lamp.value) {
                    lamp = {v, s.step};
                    lampColour = c;
                }
            }
        }
        if (lamp.value > std::max(plain.value, swapped.value)) {
            PlayStep step;
            step.kind = PlayStep::Kind::Lamp;
            step.lamp = lampColour;
            step.word = "lamp:" + ToString(lampColour);
            return step;
        }
    }
    if (canSwap && m.Kind(next.kind).color != nowKind.color && swapped.value > plain.value + 40) return SwapStep();
    return plain.step;
}

AutoplayResult Autoplay(const LevelModel& start, bool takeContinue) {
    AutoplayResult result;
    result.level = start.level();
    LevelModel m = start;
    bool continued = false;
    const bool trace = std::getenv("GLIMMERPOP_AUTOPLAY_TRACE") != nullptr;
    for (int guard = 0; guard < 400; ++guard) {
        if (!WaitReady(m)) {
            if (m.state() == PlayState::OutOfShots && takeContinue && !continued) {
                continued = true;
                m.Step(ModelInput::AddShots(5));
                continue;
            }
            break;
        }
        const PlayStep step = ChooseStep(m);
        ShotReport shot;
        std::string why;
        if (!TakeStep(m, step, &shot, why)) break;  // never for a step it chose itself
        if (trace && step.IsShot()) std::fprintf(stderr, "%s %s\n", step.word.c_str(), shot.ToJson().c_str());
    }
    m.Settle();
    result.state = m.state();
    result.won = m.state() == PlayState::Won;
    result.stars = m.stars();
    result.score = m.score();
    result.scoreAtWin = result.won ? m.scoreAtWin() : m.score();
    result.shots = m.shotsFired();
    return result;
}

AutoplayResult Autoplay(int level, const std::optional<std::string>& levelText, const ItemTable& table, uint64_t seed,
                        std::string& error, bool takeContinue) {
    ModelSetup setup;
    setup.seed = seed;
    LevelModel m;
    if (!OpenLevelModel(level, levelText, table, setup, m, error)) {
        AutoplayResult r;
        r.level = level;
        return r;
    }
    return Autoplay(m, takeContinue);
}

}  // namespace gp
