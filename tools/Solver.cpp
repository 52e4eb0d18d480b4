#include "tools/Solver.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fmt/format.h>
#include <set>

#include "core/ItemTable.h"
#include "tools/BoardReading.h"
#include "tools/ModelLevel.h"
#include "tools/Replay.h"
#include "tools/WorkerThreads.h"

namespace gp {

std::string SolveResult::ToJson() const {
    std::string aims;
    for (const PlayStep& s : steps) aims += (aims.empty() ? "\"" : ", \"") + StepWord(s) + "\"";
    std::string out = fmt::format(
        R"({{"level": {}, "won": {}, "stars": {}, "score": {}, "shots": {}, "aims": [{}], "nodes": {}, "seconds": {:.2f})",
        level, won ? "true" : "false", stars, score, shots, aims, statesTried, seconds);
    if (timedOut) out += R"(, "stopped": "time")";
    else if (outOfNodes) out += R"(, "stopped": "nodes")";
    if (!error.empty()) out += R"(, "error": ")" + error + "\"";
    return out + "}";
}

namespace {

// A move worth trying from a state: its steps, and a first guess of its worth.
struct Move {
    double guess = 0;
    std::vector<PlayStep> steps;
};

// Worth of landing a bubble of `colour` where the aiming line ends: on the
// bubble in `target` (none: the line ends at the top border, `ceiling`, or
// nowhere).
double Guess(const LevelModel& m, CellRef target, bool bounce, bool ceiling, ItemColor colour) {
    if (!target.Valid() || !m.board().Occupied(target)) return ceiling ? 2.0 : -20.0;
    const ItemKind& t = m.Kind(m.board().At(target).kind);
    double v = 0;
    if (Matchable(t) && t.color == colour) {
        const std::vector<CellRef> group = ColourGroup(m, target, colour);
        v += group.size() >= 2 ? 100.0 + 30.0 * double(group.size()) : 25.0;
        for (CellRef c : group)
            if (m.Kind(m.board().At(c).kind).itemType == ItemTypes::Cub) v += 60;
    }
    std::array<CellRef, 6> around;
    const int n = Board::Neighbours(target, around);
    for (int i = 0; i < n; ++i)
        if (m.board().Occupied(around[size_t(i)]) &&
            m.Kind(m.board().At(around[size_t(i)]).kind).itemType == ItemTypes::Extra)
            v += 40;
    if (t.itemType == ItemTypes::Extra) v += 60;
    if (t.itemType == ItemTypes::Rotation) v += 300;
    v += 2.0 * m.CellWorld(target).y;
    if (bounce) v -= 3;
    return v;
}

// What the aiming line ends on, as the search tells aims apart.
struct LineEnd {
    PathEnd end = PathEnd::Open;
    CellRef touched;  // PathEnd::Bubble
    CellRef rest;     // PathEnd::Top: the cell under the border
    bool bounce = false;
    bool operator==(const LineEnd&) const = default;
};

LineEnd EndOf(const AimPreview& p) {
    LineEnd e;
    e.end = p.end;
    e.bounce = p.path.Bounces() > 0;
    if (p.end == PathEnd::Bubble) e.touched = p.touched;
    if (p.end == PathEnd::Top) e.rest = p.rest;
    return e;
}

PlayStep LampStep(ItemColor c) {
    PlayStep s;
    s.kind = PlayStep::Kind::Lamp;
    s.lamp = c;
    s.word = "lamp:" + ToString(c);
    return s;
}

// Sweeps the aiming line across the field, as a player dragging a finger:
// one aim for each different end of the line, the middle of the widest
// run of aims that end there (the aim least likely to slip to a
// neighbour), each with the moves it makes.
std::vector<Move> SweepMoves(const LevelModel& m) {
    std::vector<Move> moves;
    if (m.state() != PlayState::Aiming || m.LauncherCount() == 0) return moves;
    struct Run {
        LineEnd what;
        int last = 0;
        std::vector<const SweptAim*> aims;
    };
    std::vector<SweptAim> swept = SweepAims(m, 10, 170, 321);
    // A shot that bursts past a round field or vanishes in a black hole
    // changes nothing but the bubbles to come: a pass, which a beam of
    // states that all pass would keep choosing over any shot that lands
    // without a pop. Such aims are moves only when there is nothing else.
    auto lands = [](const SweptAim& s) { return s.line.rest.Valid() && !s.line.swallowed; };
    if (std::any_of(swept.begin(), swept.end(), lands))
        swept.erase(std::remove_if(swept.begin(), swept.end(), [&](const SweptAim& s) { return !lands(s); }),
                    swept.end());
    std::vector<Run> runs;
    for (const SweptAim& s : swept) {
        const LineEnd e = EndOf(s.line);
        if (!runs.empty() && runs.back().what == e && runs.back().last == s.index - 1) {
            runs.back().last = s.index;
            runs.back().aims.push_back(&s);
        } else {
            runs.push_back({e, s.index, {&s}});
        }
    }
    std::vector<const Run*> best;
    for (const Run& r : runs) {
        auto it = std::find_if(best.begin(), best.end(), [&](const Run* b) { return b->what == r.what; });
        if (it == best.end())
            best.push_back(&r);
        else if (r.aims.size() > (*it)->aims.size())
            *it = &r;
    }
    const LauncherBubble now = m.Launcher(0);
    const ItemColor nowColour = m.Kind(now.kind).color;
    const bool plain = m.Kind(now.kind).powerUp == Powerups::NONE && !now.colorBubble;
    const bool canSwap = m.CanSwap();
    const ItemColor nextColour = canSwap ? m.Kind(m.Launcher(1).kind).color : nowColour;
    for (const Run* r : best) {
        const PlayStep& aim = r->aims[r->aims.size() / 2]->step;
        const bool ceiling = r->what.end == PathEnd::Top;
        moves.push_back({Guess(m, r->what.touched, r->what.bounce, ceiling, nowColour), {aim}});
        if (canSwap && nextColour != nowColour && plain)
            moves.push_back({Guess(m, r->what.touched, r->what.bounce, ceiling, nextColour) - 1, {SwapStep(), aim}});
    }
    // A lamp that can be used now: its power-up at the few aims where it
    // would take most.
    if (!plain) return moves;
    for (ItemColor lamp : {ItemColor::RED, ItemColor::BLUE, ItemColor::GREEN, ItemColor::YELLOW}) {
        const LampStatus status = m.Lamp(lamp);
        if (!status.shown || !status.full) continue;
        const Powerups power = LevelModel::LampPowerUp(lamp);
        std::vector<Move> blasts;
        for (const Run* r : best) {
            const CellRef t = r->what.touched;
            if (!t.Valid()) continue;
            const Vector2 at = m.CellWorld(t);
            double taken = 0;
            const auto& cells = m.board().cells();
            for (int i = 0; i < geometry::kCells; ++i) {
                if (cells[size_t(i)].kind == 0) continue;
                const CellRef c = CellRef::FromIndex(i);
                const float d = Vector2::Distance(m.CellWorld(c), at);
                bool hit = false;
                switch (power) {
                    case Powerups::FIRE: hit = d < 1.45f; break;
                    case Powerups::TRIPLE: hit = d < 0.75f; break;
                    case Powerups::WATER: hit = c.row == t.row; break;
                    case Powerups::GROW: hit = c.col == t.col && c.row <= t.row && c.row >= t.row - 10; break;
                    case Powerups::NONE: break;
                }
                if (!hit) continue;
                const ItemKind& k = m.Kind(cells[size_t(i)].kind);
                taken += k.itemType == ItemTypes::Cub ? 4 : k.color == ItemColor::Unbreakable ? 2 : 1;
            }
            blasts.push_back({40.0 * taken + 2.0 * at.y, {LampStep(lamp), r->aims[r->aims.size() / 2]->step}});
        }
        std::stable_sort(blasts.begin(), blasts.end(), [](const Move& a, const Move& b) { return a.guess > b.guess; });
        if (blasts.size() > 3) blasts.resize(3);
        moves.insert(moves.end(), blasts.begin(), blasts.end());
    }
    return moves;
}

// A state the search stands on.
struct Line {
    LevelModel model;
    std::vector<PlayStep> steps;
    int bubbles = 0, goalLeft = 0;
    std::vector<Move> moves;
};

void Describe(Line& l) {
    l.bubbles = l.model.BubbleCount();
    l.goalLeft = GoalLeft(l.model);
}

// How good a state still in play looks.
double Worth(const Line& l) {
    const LevelModel& m = l.model;
    const int total = m.goalTotal();
    const double goalDone = total > 0 ? double(total - std::min(l.goalLeft, total)) / total : 0;
    return double(m.score()) + 2500.0 * goalDone - 400.0 * l.goalLeft - 15.0 * l.bubbles;
}

// A move tried from a state of the beam.
struct Tried {
    int from = 0;                // the state's rank in the beam
    int rank = 0;                // the move's rank among the state's moves tried
    const Move* move = nullptr;
    bool played = false;  // every step was taken
    Line line;
};

// The order the outcomes go on in: by worth, then by where they came from,
// so that equal worths are told apart by the beam's own order and never by
// which worker finished first.
bool GoesBefore(const Tried& a, const Tried& b) {
    const double wa = Worth(a.line), wb = Worth(b.line);
    if (wa != wb) return wa > wb;
    if (a.from != b.from) return a.from < b.from;
    return a.rank < b.rank;
}

bool Better(const LevelModel& a, const LevelModel& b) {
    if (a.score() != b.score()) return a.score() > b.score();
    return a.shotsFired() < b.shotsFired();
}

}  // namespace

SolveResult Solve(const LevelModel& start, const SolveOptions& o, const SolveControl& control) {
    const auto began = std::chrono::steady_clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count(); };
    auto cancelled = [&] { return control.cancelled && control.cancelled(); };
    const bool trace = std::getenv("GLIMMERPOP_SOLVE_TRACE") != nullptr;
    SolveResult result;
    result.level = start.level();
    TaskPool pool(o.workers > 0 ? o.workers : DefaultWorkers(8));

    std::vector<Line> beam(1);
    beam[0].model = start;
    beam[0].model.Settle();
    Describe(beam[0]);
    beam[0].moves = SweepMoves(beam[0].model);
    if (beam[0].model.Ended() || beam[0].moves.empty()) beam.clear();

    std::optional<Line> bestWin;
    int firstWinDepth = -1;
    for (int depth = 0; !beam.empty(); ++depth) {
        // The most promising moves of every state of the beam, in order.
        std::vector<Tried> tried;
        for (size_t li = 0; li < beam.size(); ++li) {
            std::vector<const Move*> moves;
            for (const Move& mv : beam[li].moves) moves.push_back(&mv);
            std::stable_sort(moves.begin(), moves.end(), [](const Move* a, const Move* b) { return a->guess > b->guess; });
            if (int(moves.size()) > o.movesPerState) moves.resize(size_t(o.movesPerState));
            for (size_t mi = 0; mi < moves.size(); ++mi) tried.push_back({int(li), int(mi), moves[mi], false, {}});
        }
        // The budget of states cuts the last depth short, in the order above.
        const int64_t left = std::max<int64_t>(0, o.nodeBudget - result.statesTried);
        const bool lastDepth = int64_t(tried.size()) >= left;
        if (lastDepth) tried.resize(size_t(left));
        pool.Run(int(tried.size()), [&](int i) {
            if (cancelled()) return;
            Tried& t = tried[size_t(i)];
            const Line& parent = beam[size_t(t.from)];
            t.line.model = parent.model;
            for (const PlayStep& step : t.move->steps) {
                std::string why;
                if (!WaitReady(t.line.model) || !TakeStep(t.line.model, step, nullptr, why)) return;
            }
            t.line.model.Settle();
            t.played = true;
            Describe(t.line);
        });
        if (cancelled()) {
            result.cancelled = true;
            break;
        }
        result.statesTried += int64_t(tried.size());
        result.depth = depth + 1;
        std::vector<Tried*> going;
        for (Tried& t : tried) {
            if (!t.played) continue;
            const LevelModel& m = t.line.model;
            if (m.state() == PlayState::Won) {
                if (!bestWin || Better(m, bestWin->model)) {
                    t.line.steps = beam[size_t(t.from)].steps;
                    t.line.steps.insert(t.line.steps.end(), t.move->steps.begin(), t.move->steps.end());
                    bestWin = t.line;
                }
                if (firstWinDepth < 0) firstWinDepth = depth;
            } else if (m.state() == PlayState::Aiming) {
                going.push_back(&t);
            }
        }
        // The best different states go on.
        std::sort(going.begin(), going.end(), [](const Tried* a, const Tried* b) { return GoesBefore(*a, *b); });
        std::vector<Line> kept;
        // Of outcomes with the same state, the first in that order goes on.
        std::set<uint64_t> seen;
        for (Tried* t : going) {
            if (int(kept.size()) >= o.beam) break;
            if (!seen.insert(t->line.model.Hash()).second) continue;
            t->line.steps = beam[size_t(t->from)].steps;
            t->line.steps.insert(t->line.steps.end(), t->move->steps.begin(), t->move->steps.end());
            kept.push_back(std::move(t->line));
        }
        const bool enough = firstWinDepth >= 0 && depth >= firstWinDepth + 2;
        if (trace)
            std::fprintf(stderr, "depth %d: %zu tried, %zu going on, best win %lld, best worth %.0f, %.3f s\n", depth,
                         tried.size(), kept.size(), bestWin ? (long long)bestWin->model.score() : -1LL,
                         kept.empty() ? 0.0 : Worth(kept[0]), elapsed());
        if (control.progress)
            control.progress({depth + 1, bool(bestWin), bestWin ? bestWin->model.stars() : 0, result.statesTried,
                              elapsed()});
        if (!kept.empty() && !enough) {
            result.outOfNodes = lastDepth;
            result.timedOut = !lastDepth && elapsed() >= o.budgetSeconds;
        }
        if (kept.empty() || enough || result.outOfNodes || result.timedOut) {
            if (!bestWin && !kept.empty()) beam = std::move(kept);
            else beam.clear();
            break;
        }
        // Their moves, swept side by side.
        pool.Run(int(kept.size()), [&](int i) {
            if (!cancelled()) kept[size_t(i)].moves = SweepMoves(kept[size_t(i)].model);
        });
        if (cancelled()) {
            result.cancelled = true;
            break;
        }
        beam.clear();
        for (Line& l : kept)
            if (!l.moves.empty()) beam.push_back(std::move(l));
    }

    if (bestWin) {
        // Played once more from the start: the win reported is the game's.
        const ReplayResult again = Replay(start, bestWin->steps);
        result.won = again.won;
        result.stars = again.stars;
        result.score = again.score;
        result.scoreAtWin = again.scoreAtWin;
        result.shots = again.shots - start.shotsFired();
        result.steps = bestWin->steps;
        if (!again.won) result.error = "the win found did not hold when played again";
    } else if (!beam.empty()) {
        result.steps = beam[0].steps;
        result.shots = CountShots(result.steps);
    }
    result.seconds = elapsed();
    return result;
}

SolveResult Solve(const SolveOptions& o, const ItemTable& table, const SolveControl& control) {
    ModelSetup setup;
    setup.seed = o.seed;
    LevelModel start;
    std::string error;
    if (!OpenLevelModel(o.level, o.levelText, table, setup, start, error)) {
        SolveResult r;
        r.level = o.level;
        r.error = "the level did not start: " + error;
        return r;
    }
    return Solve(start, o, control);
}

}  // namespace gp
