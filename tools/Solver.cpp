#include "tools/Solver.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <fmt/format.h>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "board/Square.h"
#include "board/creatorBall.h"
#include "play/AimPath.h"
#include "bubbles/Ball.h"
#include "play/DrawLine.h"
#include "play/DrawRealLine.h"
#include "core/ItemTable.h"
#include "core/LevelData.h"
#include "platform/Camera.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "play/mainscript.h"
#include "rules/GameEvent.h"
#include "rules/Lamp.h"
#include "tools/ForkPool.h"
#include "tools/Replay.h"
#include "tools/ScriptedPlayer.h"
#include "tools/StateTree.h"

namespace gp {

std::string SolveResult::ToJson() const {
    std::string aims;
    for (const PlayStep& s : steps) aims += (aims.empty() ? "\"" : ", \"") + StepWord(s) + "\"";
    std::string out = fmt::format(
        R"({{"level": {}, "won": {}, "stars": {}, "score": {}, "shots": {}, "aims": [{}], "seconds": {:.2f})", level,
        won ? "true" : "false", stars, score, shots, aims, seconds);
    if (!error.empty()) out += R"(, "error": ")" + error + "\"";
    return out + "}";
}

namespace {

// ---- In the processes of the game: the state, carried forward and described ----

// The one game of a node's process.
std::unique_ptr<ScriptedPlayer>& Player() {
    static std::unique_ptr<ScriptedPlayer> player;
    return player;
}

bool OpenLevel(const SolveOptions& o) {
    Random::Game().Seed(o.seed);
    Player() = std::make_unique<ScriptedPlayer>();
    std::string error;
    if (!Player()->Open(o.level, o.levelText, error)) return false;
    WaitReadyOrWon(*Player());
    return true;
}

bool ApplyMove(const std::string& move) {
    ScriptedPlayer& p = *Player();
    std::vector<PlayStep> steps;
    std::string error;
    if (!ParsePlaySteps(move, steps, error)) return false;
    for (const PlayStep& step : steps) {
        if (!WaitReadyOrWon(p)) return false;
        std::string why;
        if (!TakeStep(p, step, nullptr, why)) return false;
    }
    WaitReadyOrWon(p);
    return true;
}

enum class Outcome { Playing = 0, Won = 1, Lost = 2 };

// A move worth trying from a state, with a first guess of its worth.
struct Move {
    double guess = 0;
    std::string words;
};

// How far the level's goal is from done, in bubbles still in the way.
int GoalLeft(creatorBall& grid) {
    switch (LevelData::GetTarget()) {
        case TargetType::RescuePets:
        case TargetType::Top: return std::max(0, LevelData::GetTotalTargetCount() - LevelData::GetTargetCount());
        case TargetType::Round: {
            if (LevelData::GetTargetCount() >= LevelData::GetTotalTargetCount()) return 0;
            // The fewest bubbles a shot must clear to come to rest beside
            // the wheel: a cheapest path from the field's outside to a cell
            // next to the wheel, each bubble on it counting one, stones and
            // the wheel barring the way.
            Square* wheel = nullptr;
            for (const Ref<Square>& ref : grid.squares)
                if (Square* sq = ref.get(); sq && sq->Busy() && sq->Busy()->gameObject()->CompareTag("centerball"))
                    wheel = sq;
            if (!wheel) return 1;
            auto barred = [](Square* sq) {
                Ball* b = sq->Busy();
                return b && (b->color() == ItemColor::Unbreakable);
            };
            std::map<Square*, int> cost;
            std::vector<std::pair<int, Square*>> open;
            for (Square* n : grid.GetSquaresAround(wheel, 1))
                if (n != wheel && !barred(n)) {
                    const int c = n->Busy() ? 1 : 0;
                    cost[n] = c;
                    open.push_back({c, n});
                }
            int best = 99;
            while (!open.empty()) {
                std::pop_heap(open.begin(), open.end(), std::greater<>());
                auto [c, sq] = open.back();
                open.pop_back();
                if (c > cost[sq] || c >= best) continue;
                const int away = std::abs(sq->row - wheel->row) + std::abs(sq->col - wheel->col);
                if (away >= 7 || (!sq->Busy() && away >= 5)) {
                    best = c;
                    continue;
                }
                for (Square* n : grid.GetSquaresAround(sq, 1)) {
                    if (n == sq || n == wheel || barred(n)) continue;
                    const int nc = c + (n->Busy() ? 1 : 0);
                    auto it = cost.find(n);
                    if (it != cost.end() && it->second <= nc) continue;
                    cost[n] = nc;
                    open.push_back({nc, n});
                    std::push_heap(open.begin(), open.end(), std::greater<>());
                }
            }
            return 1 + best;
        }
    }
    return 0;
}

// Worth of landing a bubble of `colour` where the aiming line ends on `t`.
double Guess(Ball* t, bool bounce, bool ceiling, ItemColor colour) {
    if (!t) return ceiling ? 2.0 : -20.0;
    double v = 0;
    if (t->color() == colour) {
        std::vector<Ball*> group{t};
        t->checkNextNearestColor(group, 0);
        v += group.size() >= 2 ? 100.0 + 30.0 * double(group.size()) : 25.0;
        for (Ball* b : group)
            if (b->itemType() == ItemTypes::Cub) v += 60;
    }
    for (const Ref<Ball>& n : t->nearBalls)
        if (Ball* b = n.get(); b && b->itemType() == ItemTypes::Extra) v += 40;
    if (t->itemType() == ItemTypes::Extra) v += 60;
    if (t->gameObject()->CompareTag("centerball")) v += 300;
    v += 2.0 * t->gameObject()->position().y;
    if (bounce) v -= 3;
    return v;
}

// Sweeps the aiming line across the field, as a player dragging a finger,
// without letting a frame pass: one aim for each different end of the line.
// Leaves the line's prediction and the pointer as they fell: only for a
// copy of the game that is thrown away afterwards.
std::vector<Move> SweepMoves() {
    std::vector<Move> moves;
    mainscript* m = mainscript::Instance();
    Scene& scene = Player()->scene();
    AimPath* path = scene.FindObjectOfType<DrawLine>();
    if (!path) path = scene.FindObjectOfType<DrawRealLine>();
    Camera* cam = Camera::main();
    Ball* shot = m ? m->lauchingBall.get() : nullptr;
    if (!m || !path || !cam || !shot) return moves;
    const Vector3 from = shot->gameObject()->position();
    struct Seen {
        const void* target;
        bool bounce;
        const void* cell;
        Ref<Ball> ball;
        bool operator==(const Seen& o) const { return target == o.target && bounce == o.bounce && cell == o.cell; }
    };
    struct Run {
        Seen what;
        int first, last;
        std::vector<Vector2> aims;
    };
    std::vector<Run> runs;
    for (int i = 0; i <= 320; ++i) {
        const float angle = (10.f + float(i) * 0.5f) * kDeg2Rad;
        Vector3 aim = from + Vector3{std::cos(angle), std::sin(angle), 0} * 4.5f;
        if (aim.y <= m->lowerLineAngle + 0.15f) continue;
        const PlayStep step = AimAt(aim.xy());
        aim = {step.a, step.b, 0};
        Input::InjectMouseMove(cam->WorldToScreenPoint(aim));
        Input::BeginFrame();
        if (!m->ReleaseWouldShoot(shot, aim)) continue;
        path->Draw(AimPath::waypoints, 0);
        Seen s{m->BallOnLine[0].get(), m->touchTheBorder[0], m->reverseMesh[0].get(), m->BallOnLine[0]};
        if (!runs.empty() && runs.back().what == s && runs.back().last == i - 1) {
            runs.back().last = i;
            runs.back().aims.push_back(aim.xy());
        } else {
            runs.push_back({s, i, i, {aim.xy()}});
        }
    }
    // A release over a button (the swap bubble, a lamp) is the button's.
    // Such aims are taken out of their runs, which may split them.
    auto overUi = [&](Vector2 aim) {
        Input::InjectMouseMove(cam->WorldToScreenPoint({aim.x, aim.y, 0}));
        Input::BeginFrame();
        return EventSystem::IsPointerOverGameObject();
    };
    for (Run& r : runs) {
        const Vector2 middle = r.aims[r.aims.size() / 2];
        if (!overUi(middle)) continue;
        std::vector<Vector2> clear;
        for (Vector2 a : r.aims)
            if (!overUi(a)) clear.push_back(a);
        r.aims = clear;
    }
    runs.erase(std::remove_if(runs.begin(), runs.end(), [](const Run& r) { return r.aims.empty(); }), runs.end());
    // The middle of the widest run of each end: the aim least likely to
    // slip to a neighbour.
    std::vector<const Run*> best;
    for (const Run& r : runs) {
        auto it = std::find_if(best.begin(), best.end(), [&](const Run* b) { return b->what == r.what; });
        if (it == best.end())
            best.push_back(&r);
        else if (r.aims.size() > (*it)->aims.size())
            *it = &r;
    }
    ItemColor now = shot->color();
    ItemColor next = now;
    if (GameObject* second = m->boxSecond.get())
        if (auto* sq = second->GetComponent<Square>(); sq && sq->Busy()) next = sq->Busy()->color();
    const bool plain = shot->powerUp == Powerups::NONE && !shot->colorBoost;
    for (const Run* r : best) {
        const std::string aim = StepWord(AimAt(r->aims[r->aims.size() / 2]));
        Ball* t = r->what.ball.get();
        moves.push_back({Guess(t, r->what.bounce, r->what.cell != nullptr, now), aim});
        if (next != now && plain) moves.push_back({Guess(t, r->what.bounce, r->what.cell != nullptr, next) - 1, "swap " + aim});
    }
    // A lamp that can be used now: its power-up at the few aims where it
    // would take most.
    if (!plain) return moves;
    std::vector<Ball*> resting;
    if (creatorBall* grid = creatorBall::Instance())
        for (const Ref<Square>& sq : grid->squares)
            if (Ball* b = sq ? sq->Busy() : nullptr; b && !b->Destroyed()) resting.push_back(b);
    for (Lamp* lamp : scene.FindObjectsOfType<Lamp>()) {
        if (!lamp->CanBeUsed()) continue;
        std::vector<Move> blasts;
        for (const Run* r : best) {
            Ball* t = r->what.ball.get();
            if (!t || !t->square) continue;
            const Vector3 at = t->gameObject()->position();
            const int row = t->square->row, col = t->square->col;
            double taken = 0;
            for (Ball* b : resting) {
                const Square* sq = b->square.get();
                if (!sq) continue;
                const float d = Vector3::Distance(b->gameObject()->position(), at);
                bool hit = false;
                switch (lamp->powerup) {
                    case Powerups::FIRE: hit = d < 1.45f; break;
                    case Powerups::TRIPLE: hit = d < 0.75f; break;
                    case Powerups::WATER: hit = sq->row == row; break;
                    case Powerups::GROW: hit = sq->col == col && sq->row <= row && sq->row >= row - 10; break;
                    case Powerups::NONE: break;
                }
                if (hit) taken += b->itemType() == ItemTypes::Cub ? 4 : b->color() == ItemColor::Unbreakable ? 2 : 1;
            }
            blasts.push_back({40.0 * taken + 2.0 * at.y, "lamp:" + ToString(lamp->colorLamp) + " " +
                                                            StepWord(AimAt(r->aims[r->aims.size() / 2]))});
        }
        std::stable_sort(blasts.begin(), blasts.end(), [](const Move& a, const Move& b) { return a.guess > b.guess; });
        if (blasts.size() > 3) blasts.resize(3);
        moves.insert(moves.end(), blasts.begin(), blasts.end());
    }
    return moves;
}

// The state of the game as the search weighs it; with `moves`, also the
// moves worth trying from it.
std::string Describe(bool moves) {
    ScriptedPlayer& p = *Player();
    mainscript* m = mainscript::Instance();
    creatorBall* grid = creatorBall::Instance();
    const GameState state = p.state();
    Outcome outcome = Outcome::Playing;
    if (IsWon(state) || (m && LevelData::CheckTargetComplete()))
        outcome = Outcome::Won;
    else if (p.Ended() || !ScriptedPlayer::ShotPossible(p.scene()))
        outcome = Outcome::Lost;
    int bubbles = 0;
    uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](uint64_t v) {
        hash ^= v + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
    };
    if (grid)
        for (size_t i = 0; i < grid->squares.size(); ++i) {
            Square* sq = grid->squares[i].get();
            Ball* b = sq ? sq->Busy() : nullptr;
            if (!b || b->Destroyed()) continue;
            ++bubbles;
            mix(i * 64 + uint64_t(ItemTable::Current().IndexOf(b->itemKind())));
        }
    if (m && m->lauchingBall) mix(uint64_t(m->lauchingBall->color()) + 1000);
    mix(uint64_t(mainscript::score));
    std::string out = fmt::format("S {} {} {} {} {} {} {} {} {}\n", int(outcome), m ? m->stars : 0, mainscript::score,
                                  int(LevelData::LimitAmount()), p.shotsFired(), bubbles, grid ? GoalLeft(*grid) : 0,
                                  LevelData::GetTotalTargetCount(), hash);
    if (outcome == Outcome::Playing && moves)
        for (const Move& mv : SweepMoves()) out += fmt::format("M {:.1f} {}\n", mv.guess, mv.words);
    return out;
}

// A move's outcome; the empty move: the state itself with its moves.
std::string Evaluate(const std::string& move) {
    if (move.empty()) return Describe(true);
    if (!ApplyMove(move)) return "X\n";
    return Describe(false);
}

// ---- In the searching process ----

struct StateInfo {
    bool valid = false;
    Outcome outcome = Outcome::Playing;
    int stars = 0, score = 0, shotsLeft = 0, shots = 0, bubbles = 0, goalLeft = 0, goalTotal = 0;
    uint64_t hash = 0;
    std::vector<Move> moves;
};

StateInfo ParseState(const std::string& text) {
    StateInfo s;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("S ", 0) == 0) {
            std::istringstream f(line.substr(2));
            int outcome = 0;
            f >> outcome >> s.stars >> s.score >> s.shotsLeft >> s.shots >> s.bubbles >> s.goalLeft >> s.goalTotal >>
                s.hash;
            s.outcome = Outcome(outcome);
            s.valid = bool(f);
        } else if (line.rfind("M ", 0) == 0) {
            Move mv;
            std::istringstream f(line.substr(2));
            f >> mv.guess;
            std::getline(f, mv.words);
            size_t a = mv.words.find_first_not_of(' ');
            if (a != std::string::npos) s.moves.push_back({mv.guess, mv.words.substr(a)});
        }
    }
    return s;
}

// The score a won state ends with at the win screen, roughly: what is left
// of the board falls for 200 a bubble, each shot kept is fired for 300.
double FinalGuess(const StateInfo& s) { return s.score + 200.0 * s.bubbles + 300.0 * s.shotsLeft; }

// How good a state still in play looks.
double Worth(const StateInfo& s) {
    const double goalDone = s.goalTotal > 0 ? double(s.goalTotal - std::min(s.goalLeft, s.goalTotal)) / s.goalTotal : 0;
    return s.score + 2500.0 * goalDone - 400.0 * s.goalLeft - 15.0 * s.bubbles;
}

struct Line {
    int node = -1;
    std::vector<PlayStep> steps;
    StateInfo info;
};

struct Win {
    std::vector<PlayStep> steps;
    double guess = 0;
};

std::vector<PlayStep> Extend(const std::vector<PlayStep>& steps, const std::string& move) {
    std::vector<PlayStep> out = steps;
    std::string error;
    ParsePlaySteps(move, out, error);
    return out;
}

}  // namespace

SolveResult Solve(const SolveOptions& o) {
    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    SolveResult result;
    result.level = o.level;
    const int workers = o.workers > 0 ? o.workers : ForkPool::DefaultWorkers(8);

    StateTree::Hooks hooks;
    hooks.open = [&o] { return OpenLevel(o); };
    hooks.apply = ApplyMove;
    hooks.evaluate = Evaluate;
    StateTree tree(hooks, workers);
    if (!tree.Start(result.error)) {
        result.seconds = elapsed();
        return result;
    }
    tree.Try(0, "", 0);
    std::vector<StateTree::Reply> first = tree.Collect();
    std::vector<Line> beam;
    if (!first.empty() && first[0].ok) beam.push_back({0, {}, ParseState(first[0].text)});
    if (beam.empty() || !beam[0].info.valid) {
        result.error = "the level did not start";
        result.seconds = elapsed();
        return result;
    }

    std::vector<Win> wins;
    int firstWinDepth = -1;
    for (int depth = 0; !beam.empty(); ++depth) {
        // Every promising move from every state of the beam.
        std::vector<std::pair<int, std::string>> tried;  // (line, move)
        for (size_t li = 0; li < beam.size(); ++li) {
            std::vector<Move> moves = beam[li].info.moves;
            std::stable_sort(moves.begin(), moves.end(), [](const Move& a, const Move& b) { return a.guess > b.guess; });
            if (int(moves.size()) > o.movesPerState) moves.resize(size_t(o.movesPerState));
            for (const Move& mv : moves) {
                tree.Try(beam[li].node, mv.words, int(tried.size()));
                tried.push_back({int(li), mv.words});
            }
        }
        std::vector<Line> next;
        std::vector<StateTree::Reply> replies = tree.Collect();
        std::sort(replies.begin(), replies.end(), [](const auto& a, const auto& b) { return a.tag < b.tag; });
        for (const StateTree::Reply& r : replies) {
            ++result.statesTried;
            if (!r.ok) continue;
            StateInfo info = ParseState(r.text);
            if (!info.valid) continue;
            const auto& [li, move] = tried[size_t(r.tag)];
            if (info.outcome == Outcome::Won) {
                wins.push_back({Extend(beam[size_t(li)].steps, move), FinalGuess(info)});
                if (firstWinDepth < 0) firstWinDepth = depth;
            } else if (info.outcome == Outcome::Playing) {
                next.push_back({beam[size_t(li)].node, Extend(beam[size_t(li)].steps, move), std::move(info)});
            }
        }
        // The best different states go on.
        std::stable_sort(next.begin(), next.end(),
                         [](const Line& a, const Line& b) { return Worth(a.info) > Worth(b.info); });
        std::vector<Line> kept;
        std::set<uint64_t> seen;
        for (Line& l : next) {
            if (int(kept.size()) >= o.beam) break;
            if (!seen.insert(l.info.hash).second) continue;
            kept.push_back(std::move(l));
        }
        const bool enough = firstWinDepth >= 0 && depth >= firstWinDepth + 2;
        if (std::getenv("GLIMMERPOP_SOLVE_TRACE"))
            std::fprintf(stderr, "depth %d: %zu tried, %zu going on, %zu wins, best worth %.0f, %.2f s\n", depth,
                         tried.size(), kept.size(), wins.size(), kept.empty() ? 0.0 : Worth(kept[0].info), elapsed());
        if (kept.empty() || enough || elapsed() > o.budgetSeconds) break;
        // The kept states become nodes: the move that led to each is carried
        // out for good in a copy of its parent.
        std::vector<Line> made;
        std::map<int, size_t> byNode;
        for (Line& l : kept) {
            // The steps added by the last move are those past the parent's.
            const Line* parent = nullptr;
            for (const Line& b : beam)
                if (b.node == l.node) parent = &b;
            std::vector<PlayStep> added(l.steps.begin() + long(parent ? parent->steps.size() : 0), l.steps.end());
            const int id = tree.Spawn(l.node, StepsText(added));
            byNode[id] = made.size();
            made.push_back({id, std::move(l.steps), std::move(l.info)});
        }
        std::vector<Line> spawned;
        for (const StateTree::Reply& r : tree.Collect())
            if (r.ok && byNode.count(r.node)) spawned.push_back(std::move(made[byNode[r.node]]));
        for (const Line& b : beam) tree.Drop(b.node);
        // Their moves, swept in throwaway copies.
        for (size_t i = 0; i < spawned.size(); ++i) tree.Try(spawned[i].node, "", int(i));
        beam.clear();
        std::vector<StateTree::Reply> swept = tree.Collect();
        std::sort(swept.begin(), swept.end(), [](const auto& a, const auto& b) { return a.tag < b.tag; });
        for (const StateTree::Reply& r : swept) {
            if (!r.ok) continue;
            StateInfo info = ParseState(r.text);
            if (!info.valid || info.moves.empty()) continue;
            spawned[size_t(r.tag)].info.moves = std::move(info.moves);
            beam.push_back(std::move(spawned[size_t(r.tag)]));
        }
    }

    // The best wins, replayed from the start to the win screen.
    std::stable_sort(wins.begin(), wins.end(), [](const Win& a, const Win& b) { return a.guess > b.guess; });
    if (wins.size() > 4) wins.resize(4);
    ForkPool pool(workers);
    std::vector<ForkOutcome> checked = pool.Run(int(wins.size()), [&](int i) {
        ReplayOptions full;
        full.toWinScreen = true;
        ReplayResult r = Replay(o.level, o.levelText, o.seed, wins[size_t(i)].steps, full);
        ReplayResult atWin = Replay(o.level, o.levelText, o.seed, wins[size_t(i)].steps);
        return fmt::format("{} {} {} {} {}", r.won ? 1 : 0, r.stars, r.score, r.shots, atWin.score);
    });
    for (size_t i = 0; i < checked.size(); ++i) {
        if (!checked[i].ok) continue;
        int won = 0, stars = 0, score = 0, shots = 0, scoreAtWin = 0;
        std::istringstream(checked[i].text) >> won >> stars >> score >> shots >> scoreAtWin;
        if (!won) continue;
        if (!result.won || score > result.score || (score == result.score && shots < result.shots)) {
            result.won = true;
            result.stars = stars;
            result.score = score;
            result.scoreAtWin = scoreAtWin;
            result.shots = shots;
            result.steps = wins[i].steps;
        }
    }
    if (!result.won && !beam.empty()) {
        result.steps = beam[0].steps;
        result.shots = CountShots(result.steps);
    }
    result.seconds = elapsed();
    return result;
}

}  // namespace gp
