#include "tools/LevelMaker.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <optional>
#include <sstream>

#include "core/LevelData.h"
#include "platform/Random.h"
#include "tools/Certificate.h"
#include "tools/ForkPool.h"
#include "tools/LevelGenerator.h"
#include "tools/Replay.h"
#include "tools/Solver.h"
#include "tools/Autoplayer.h"
#include "play/mainscript.h"
#include "rules/GameEvent.h"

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
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool WriteFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return bool(out);
}

// The level reader's verdict on a text, leaving the level record as fresh
// as it was (the solve forks from this process).
bool Readable(const std::string& text, std::string& error) {
    Random saved = Random::Game();
    LevelLoadError problem;
    const bool ok = LevelData::ProcessGameDataFromString(text, &problem);
    LevelData::Reset();
    Random::Game() = saved;
    if (!ok) error = problem.ToString();
    return ok;
}

// Replays in a forked child, leaving this process untouched.
ReplayResult ReplayForked(int level, const std::string& text, uint64_t seed, const std::vector<PlayStep>& steps,
                          bool toWinScreen) {
    ForkPool pool(1);
    auto out = pool.Run(1, [&](int) {
        ReplayOptions o;
        o.toWinScreen = toWinScreen;
        ReplayResult r = Replay(level, text, seed, steps, o);
        return fmt::format("{} {} {} {} {}", r.won ? 1 : 0, r.stars, r.score, r.shots, r.shotsLeft);
    });
    ReplayResult r;
    if (out.empty() || !out[0].ok) return r;
    int won = 0;
    std::istringstream(out[0].text) >> won >> r.stars >> r.score >> r.shots >> r.shotsLeft;
    r.won = won == 1;
    r.opened = true;
    return r;
}

// The greedy autoplayer on a level text, as the autoplayer test plays it
// (seed 1), in a forked child: the shots of its win and the score when the
// win was decided, or {0, 0} when it lost.
std::pair<int, int> GreedyWin(int level, const std::string& text) {
    ForkPool pool(1);
    auto out = pool.Run(1, [&](int) {
        int atWin = -1;
        const int listener = GameEvent::OnStatus.Add([&atWin](GameState s) {
            if (s == GameState::WinProccess && atWin < 0) atWin = mainscript::score;
        });
        std::string error;
        AutoplayResult r = Autoplay(level, text, 1, error);
        GameEvent::OnStatus.Remove(listener);
        return r.won && atWin >= 0 ? fmt::format("{} {}", r.shots, atWin) : std::string("0 0");
    });
    std::pair<int, int> win{0, 0};
    if (!out.empty() && out[0].ok) std::istringstream(out[0].text) >> win.first >> win.second;
    return win;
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

// Sets the level's shot limit and stars from the win and writes the level
// and its certificate. The limit must let the win hold (the last bubbles a
// launcher makes depend on the shots left); the stars come from the win's
// scores replayed with that limit, and the certificate records exactly
// those scores, so the level can be made again from them.
MadeLevel SetNumbers(int level, const LevelPlan& plan, const FoundWin& win, const MakeOptions& o,
                     const std::function<void(const std::string&)>& say, MadeLevel& made,
                     const std::function<MadeLevel(std::string)>& finish) {
    const std::string levelPath = o.assetsDir + "/Levels/" + std::to_string(level) + ".txt";
    SolverFigures base{win.shots, 0, 0, 0, 0};
    if (plan.forgiving) {
        auto [greedyShots, greedyAtWin] = GreedyWin(level, LevelText(plan, win.board, {80, 50, 100, 150}));
        base.greedyShots = greedyShots;
        base.greedyScoreAtWin = greedyAtWin;
        if (say) say(fmt::format("level {}: the greedy autoplayer {}", level,
                                 greedyShots ? fmt::format("wins in {} shots", greedyShots) : "loses"));
    }
    for (int extra = 0; extra < 3; ++extra) {
        LevelNumbers numbers{LimitFor(plan, base) + extra, 50, 100, 150};
        const std::string unstarred = LevelText(plan, win.board, numbers);
        ReplayResult atEnd = ReplayForked(level, unstarred, win.gameSeed, win.steps, true);
        ReplayResult atWin = ReplayForked(level, unstarred, win.gameSeed, win.steps, false);
        if (!atEnd.won || !atWin.won) continue;
        SolverFigures figures = base;
        figures.scoreAtWin = atWin.score;
        figures.finalScore = atEnd.score;
        LevelNumbers final = NumbersFor(plan, figures);
        final.limit = numbers.limit;
        const std::string text = LevelText(plan, win.board, final);
        ReplayResult check = ReplayForked(level, text, win.gameSeed, win.steps, false);
        ReplayResult end = ReplayForked(level, text, win.gameSeed, win.steps, true);
        if (!check.won || check.stars < 1 || !end.won) continue;
        // On a forgiving level the greedy autoplayer wins the final file too.
        if (base.greedyShots > 0 && GreedyWin(level, text).first == 0) continue;
        Certificate cert;
        cert.level = level;
        cert.seed = win.gameSeed;
        cert.steps = win.steps;
        cert.solved = SolvedFigures{end.stars, figures.finalScore, win.shots, figures.scoreAtWin};
        cert.greedyShots = base.greedyShots;
        cert.greedyScoreAtWin = base.greedyScoreAtWin;
        cert.levelHash = LevelTextHash(text);
        cert.madeBy = made.family;
        cert.madeSeed = win.boardSeed;
        if (!WriteFile(levelPath, text) || !WriteFile(o.assetsDir + "/" + CertificatePath(level), cert.ToText()))
            return finish("could not write the level's files under " + o.assetsDir);
        made.ok = true;
        made.boardSeed = win.boardSeed;
        made.shots = win.shots;
        made.limit = final.limit;
        made.stars = end.stars;
        made.score = end.score;
        return finish("");
    }
    return finish("the solver's win did not hold with the level's final shot limit");
}

}  // namespace

MadeLevel MakeLevel(int level, const MakeOptions& o, const std::function<void(const std::string&)>& say) {
    const auto start = std::chrono::steady_clock::now();
    MadeLevel made;
    made.level = level;
    const LevelPlan plan = PlanFor(level);
    made.family = ToString(plan.family);
    const std::string levelPath = o.assetsDir + "/Levels/" + std::to_string(level) + ".txt";
    uint64_t gameSeed = uint64_t(level);
    auto finish = [&](std::string error) {
        made.error = std::move(error);
        made.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return made;
    };

    // Made again from its shipped board and certificate: only the numbers
    // are set anew.
    if (o.again) {
        std::optional<std::string> text = ReadFile(levelPath);
        std::optional<std::string> certText = ReadFile(o.assetsDir + "/" + CertificatePath(level));
        if (!text || !certText) return finish("level " + std::to_string(level) + " or its certificate is missing");
        Certificate cert;
        std::string error;
        if (!ParseCertificate(*certText, CertificatePath(level), level, cert, error)) return finish(error);
        if (!cert.solved) return finish(CertificatePath(level) + ": no SOLVED line to keep");
        if (cert.madeBy != made.family) return finish(CertificatePath(level) + ": made as " + cert.madeBy +
                                                      ", planned as " + made.family + "; make it afresh");
        return SetNumbers(level, plan, FoundWin{cert.madeSeed, BoardOf(*text), cert.steps, cert.solved->shots, cert.seed},
                          o, say, made, finish);
    }

    // The boards to choose from.
    std::vector<std::pair<uint64_t, BoardRows>> boards;
    if (plan.family == Family::Hand) {
        std::optional<std::string> text = ReadFile(levelPath);
        if (!text) return finish("the hand-made level " + levelPath + " is missing");
        // One board: it is tried with a few of the game's seeds instead.
        for (int v = 0; v < o.variants; ++v) boards.push_back({0, BoardOf(*text)});
    } else {
        // Round fields are slow to play: fewer boards for them.
        // A few spare boards stand by for those turned down unplayed.
        for (int v = 0; v < o.variants + 4; ++v) boards.push_back({BoardSeed(level, v), GenerateBoard(plan, BoardSeed(level, v))});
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
    // Round fields are slow to play: fewer boards for them.
    const int toSolve = plan.goal == TargetType::Round ? std::min(o.variants, 2) : o.variants;
    int solvedBoards = 0;
    for (auto& [seed, board] : boards) {
        if (solvedBoards >= toSolve) break;
        if (plan.family != Family::Hand && OneGroupClearsGoal(plan.goal, board)) {
            if (say) say(fmt::format("level {} board {}: one pop would finish it", level, seed));
            continue;
        }
        const std::string trial = LevelText(plan, board, {80, 50, 100, 150});
        std::string error;
        if (!Readable(trial, error)) {
            if (say) say(fmt::format("level {} board {}: not readable: {}", level, seed, error));
            continue;
        }
        SolveOptions so;
        so.level = level;
        so.levelText = trial;
        // A hand-made board is tried again with other seeds of the game.
        so.seed = gameSeed + (plan.family == Family::Hand ? 1000 * uint64_t(solvedBoards) : 0);
        // A round field's shots are slow to play: a narrower beam goes deeper in the time.
        so.beam = plan.goal == TargetType::Round ? std::min(o.beam, 4) : o.beam;
        // A round field turns on every frame: its shots take longest to play.
        so.budgetSeconds = o.budgetSeconds * (plan.goal == TargetType::Round ? 3 : 1);
        so.workers = o.workers;
        SolveResult r = Solve(so);
        ++solvedBoards;
        if (say)
            say(fmt::format("level {} board {} ({}): {} in {} shots, {:.1f} s", level, seed, made.family,
                            r.won ? "won" : "not won", r.shots, r.seconds));
        if (!r.won) continue;
        const bool closer = !best || std::abs(r.shots - target) < std::abs(best->solved.shots - target);
        if (closer) best = Found{seed, board, r, so.seed};
        if (std::abs(r.shots - target) <= 3) break;
    }
    if (!best) return finish("no board of this level was won by the solver");

    return SetNumbers(level, plan, FoundWin{best->seed, best->board, best->solved.steps, best->solved.shots,
                                            best->gameSeed}, o, say, made, finish);
}


}  // namespace gp
