#include "tools/LevelMaker.h"

#include <chrono>
#include <cmath>
#include <fmt/format.h>
#include <optional>

#include "core/ItemTable.h"
#include "core/LevelData.h"
#include "core/TextTools.h"
#include "tools/Autoplayer.h"
#include "tools/Certificate.h"
#include "tools/LevelGenerator.h"
#include "tools/ModelLevel.h"
#include "tools/Replay.h"
#include "tools/Solver.h"

namespace gp {

std::string MadeLevel::ToJson() const {
    std::string out = fmt::format(
        R"({{"level": {}, "made": {}, "family": "{}", "boardSeed": {}, "shots": {}, "limit": {}, "stars": {}, "score": {}, "seconds": {:.1f})",
        level, ok ? "true" : "false", family, boardSeed, shots, limit, stars, score, seconds);
    if (!error.empty()) out += R"(, "error": ")" + error + "\"";
    return out + "}";
}

uint64_t BoardSeed(int level, int variant) { return uint64_t(level) * 1000 + uint64_t(variant); }

namespace {

std::optional<std::string> ReadFile(const std::string& path) {
    std::string error;
    return ReadTextFile(path, error);
}

// The level reader's verdict on a text.
bool Readable(const std::string& text, const ItemTable& table, std::string& error) {
    LevelRecord record;
    LevelLoadError problem;
    if (ReadLevelRecord(text, table, record, &problem)) return true;
    error = problem.ToString();
    return false;
}

// The steps replayed on the model of `text` played as level `level`.
ReplayResult ReplayText(int level, const std::string& text, uint64_t seed, const std::vector<PlayStep>& steps,
                        const ItemTable& table) {
    LevelRecord record;
    ReplayResult r;
    if (!ReadLevel(level, text, table, record, r.error)) return r;
    ModelSetup setup;
    setup.seed = seed;
    return Replay(record, table, setup, steps);
}

// The greedy autoplayer on a level text, as the autoplayer test plays it
// (seed 1): the shots of its win and the score when the win was decided,
// or {0, 0} when it lost.
std::pair<int, int> GreedyWin(int level, const std::string& text, const ItemTable& table) {
    std::string error;
    const AutoplayResult r = Autoplay(level, text, table, 1, error);
    return r.won ? std::pair<int, int>{r.shots, int(r.scoreAtWin)} : std::pair<int, int>{0, 0};
}

// The number of shots a level at this place of the curve should take a
// good player.
int TargetShots(const LevelPlan& plan) { return int(std::lround(7 + 20 * plan.t + (plan.boss ? 6 : 0))); }

// A win to build a level's numbers on: the board, the steps of the win,
// its shots and the game's seed.
struct FoundWin {
    uint64_t boardSeed = 0;
    BoardRows board;
    std::vector<PlayStep> steps;
    int shots = 0;
    uint64_t gameSeed = 0;
};

using Say = std::function<void(const std::string&)>;

// Sets the level's shot limit and stars from the win and writes the level
// and its certificate. The limit must let the win hold (the last bubbles a
// launcher makes depend on the shots left); the stars come from the win's
// scores replayed with that limit, and the certificate records exactly
// those scores, so the level can be made again from them.
void SetNumbers(int level, const LevelPlan& plan, const FoundWin& win, const MakeOptions& o, const ItemTable& table,
                const Say& say, MadeLevel& made) {
    const std::string levelPath = o.assetsDir + "/Levels/" + std::to_string(level) + ".txt";
    SolverFigures base{win.shots, 0, 0, 0, 0};
    if (plan.forgiving) {
        auto [greedyShots, greedyAtWin] = GreedyWin(level, LevelText(plan, win.board, {80, 50, 100, 150}), table);
        base.greedyShots = greedyShots;
        base.greedyScoreAtWin = greedyAtWin;
        if (say) say(fmt::format("level {}: the greedy autoplayer {}", level,
                                 greedyShots ? fmt::format("wins in {} shots", greedyShots) : "loses"));
    }
    for (int extra = 0; extra < 3; ++extra) {
        LevelNumbers numbers{LimitFor(plan, base) + extra, 50, 100, 150};
        const ReplayResult trial =
            ReplayText(level, LevelText(plan, win.board, numbers), win.gameSeed, win.steps, table);
        if (!trial.won) continue;
        SolverFigures figures = base;
        figures.scoreAtWin = int(trial.scoreAtWin);
        figures.finalScore = int(trial.score);
        LevelNumbers final = NumbersFor(plan, figures);
        final.limit = numbers.limit;
        const std::string text = LevelText(plan, win.board, final);
        const ReplayResult check = ReplayText(level, text, win.gameSeed, win.steps, table);
        if (!check.won || check.stars < 1) continue;
        // On a forgiving level the greedy autoplayer wins the final file too.
        if (base.greedyShots > 0 && GreedyWin(level, text, table).first == 0) continue;
        Certificate cert;
        cert.level = level;
        cert.seed = win.gameSeed;
        cert.steps = win.steps;
        cert.solved = SolvedFigures{check.stars, figures.finalScore, win.shots, figures.scoreAtWin};
        cert.greedyShots = base.greedyShots;
        cert.greedyScoreAtWin = base.greedyScoreAtWin;
        cert.levelHash = LevelTextHash(text);
        cert.madeBy = made.family;
        cert.madeSeed = win.boardSeed;
        std::string error;
        if (!WriteTextFile(levelPath, text, error) ||
            !WriteTextFile(o.assetsDir + "/" + CertificatePath(level), cert.ToText(), error)) {
            made.error = error;
            return;
        }
        made.ok = true;
        made.boardSeed = win.boardSeed;
        made.shots = win.shots;
        made.limit = final.limit;
        made.stars = check.stars;
        made.score = check.score;
        made.hashes = check.hashes;
        return;
    }
    made.error = "the solver's win did not hold with the level's final shot limit";
}

}  // namespace

MadeLevel MakeLevel(int level, const MakeOptions& o, const ItemTable& table, const Say& say) {
    const auto start = std::chrono::steady_clock::now();
    MadeLevel made;
    made.level = level;
    const LevelPlan plan = PlanFor(level);
    made.family = ToString(plan.family);
    const std::string levelPath = o.assetsDir + "/Levels/" + std::to_string(level) + ".txt";
    uint64_t gameSeed = uint64_t(level);
    auto finish = [&](std::string error) {
        if (!error.empty()) made.error = std::move(error);
        made.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return made;
    };

    // Made again from its shipped board (and, --again, its win).
    std::optional<Certificate> shipped;
    std::optional<std::string> shippedText;
    if (o.again || o.resolve) {
        shippedText = ReadFile(levelPath);
        std::optional<std::string> certText = ReadFile(o.assetsDir + "/" + CertificatePath(level));
        if (!shippedText || !certText)
            return finish("level " + std::to_string(level) + " or its certificate is missing");
        Certificate cert;
        std::string error;
        if (!ParseCertificate(*certText, CertificatePath(level), level, cert, error)) return finish(error);
        if (cert.madeBy != made.family)
            return finish(CertificatePath(level) + ": made as " + cert.madeBy + ", planned as " + made.family +
                          "; make it afresh");
        shipped = cert;
    }
    if (o.again) {
        if (!shipped->solved) return finish(CertificatePath(level) + ": no SOLVED line to keep");
        SetNumbers(level, plan,
                   FoundWin{shipped->madeSeed, BoardOf(*shippedText), shipped->steps, shipped->solved->shots,
                            shipped->seed},
                   o, table, say, made);
        return finish("");
    }

    // The boards to choose from; a board that is kept (hand-made, or
    // solved anew) is tried with a few of the game's seeds instead.
    std::vector<std::pair<uint64_t, BoardRows>> boards;
    const bool oneBoard = plan.family == Family::Hand || o.resolve;
    if (oneBoard) {
        std::optional<std::string> text = shippedText ? shippedText : ReadFile(levelPath);
        if (!text) return finish("the hand-made level " + levelPath + " is missing");
        const uint64_t boardSeed = shipped ? shipped->madeSeed : 0;
        for (int v = 0; v < o.variants; ++v) boards.push_back({boardSeed, BoardOf(*text)});
    } else {
        // A few spare boards stand by for those turned down unplayed.
        for (int v = 0; v < o.variants + 4; ++v)
            boards.push_back({BoardSeed(level, v), GenerateBoard(plan, BoardSeed(level, v))});
    }

    // The solver plays each on a trial file with shots to spare.
    struct Found {
        uint64_t seed;
        BoardRows board;
        SolveResult solved;
        uint64_t gameSeed;
    };
    std::optional<Found> best;
    const int target = TargetShots(plan);
    // Boards the search does not win at its beam are searched again four
    // times as wide before the level is given up.
    for (int widen = 1; widen <= 4 && !best; widen *= 4) {
        int solvedBoards = 0;
        for (auto& [seed, board] : boards) {
            if (solvedBoards >= o.variants) break;
            if (!oneBoard && OneGroupClearsGoal(plan.goal, board)) {
                if (say && widen == 1) say(fmt::format("level {} board {}: one pop would finish it", level, seed));
                continue;
            }
            const std::string trial = LevelText(plan, board, {80, 50, 100, 150});
            std::string error;
            if (!Readable(trial, table, error)) {
                if (say && widen == 1) say(fmt::format("level {} board {}: not readable: {}", level, seed, error));
                continue;
            }
            SolveOptions so;
            so.level = level;
            so.levelText = trial;
            so.seed = gameSeed + (oneBoard ? 1000 * uint64_t(solvedBoards) : 0);
            so.beam = o.beam * widen;
            so.budgetSeconds = o.budgetSeconds;
            so.workers = o.workers;
            SolveResult r = Solve(so, table);
            // A win chosen from a search the clock cut short would differ
            // from one machine to the next.
            if (r.timedOut)
                return finish(fmt::format("the search of board {} ran out of its {} seconds after {} states (a "
                                          "longer --budget finishes it)",
                                          seed, o.budgetSeconds, r.statesTried));
            ++solvedBoards;
            if (say)
                say(fmt::format("level {} board {} seed {} beam {} ({}): {} in {} shots, {:.2f} s", level, seed,
                                so.seed, so.beam, made.family, r.won ? "won" : "not won", r.shots, r.seconds));
            if (!r.won) continue;
            const bool closer = !best || std::abs(r.shots - target) < std::abs(best->solved.shots - target);
            if (closer) best = Found{seed, board, r, so.seed};
            if (std::abs(r.shots - target) <= 3) break;
        }
    }
    if (!best) return finish("no board of this level was won by the solver");

    SetNumbers(level, plan, FoundWin{best->seed, best->board, best->solved.steps, best->solved.shots, best->gameSeed},
               o, table, say, made);
    return finish("");
}

}  // namespace gp
