#include "app/cli/LevelCommands.h"

#include <chrono>
#include <filesystem>
#include <fmt/format.h>
#include <map>
#include <ostream>
#include <vector>

#include "app/cli/GameRun.h"
#include "platform/Resources.h"
#include "tools/Certificate.h"
#include "tools/ForkPool.h"
#include "tools/Solver.h"
#include "tools/LevelMaker.h"
#include "tools/LevelPlan.h"
#include "tools/LevelsReport.h"
#include "app/cli/DataCommands.h"
#include "core/LevelData.h"

namespace gp {

namespace {

int ShippedLevelCount() {
    int n = 0;
    while (std::filesystem::exists(Resources::AssetsDir() + "/Levels/" + std::to_string(n + 1) + ".txt")) ++n;
    return n;
}

}  // namespace

int RunCertifyCommand(const CertifyCommandOptions& o, std::ostream& out, std::ostream& err) {
    if ((o.level > 0) == o.all) {
        err << "glimmerpop certify: give either --level N or --all\n";
        return 1;
    }
    const int shipped = ShippedLevelCount();
    std::vector<int> levels;
    if (o.all) {
        const int last = o.to > 0 ? std::min(o.to, shipped) : shipped;
        for (int n = std::max(1, o.from); n <= last; ++n) levels.push_back(n);
    } else {
        levels.push_back(o.level);
    }
    if (levels.empty()) {
        err << "glimmerpop certify: no levels to certify\n";
        return 1;
    }
    if (!PrepareGame("", 1, /*persist=*/false)) return 1;
    const auto start = std::chrono::steady_clock::now();
    // Each level in a child forked from this freshly prepared process: it
    // replays exactly as `glimmerpop play` started for that level alone.
    ForkPool pool(o.jobs > 0 ? o.jobs : ForkPool::DefaultWorkers(8), 300);
    // Each child hands back its JSON line and, on a second line, the error.
    std::map<int, std::pair<std::string, std::string>> lines;
    size_t printed = 0;
    int won = 0;
    std::vector<int> failed;
    auto report = [&](int i, const ForkOutcome& outcome) {
        const size_t cut = outcome.text.find('\n');
        std::string line = outcome.text.substr(0, cut);
        std::string why = cut == std::string::npos ? "" : outcome.text.substr(cut + 1);
        if (!outcome.ok || line.empty()) {
            CertifyResult r;
            r.level = levels[size_t(i)];
            r.error = why = fmt::format("{}: the replay did not finish: {}", CertificatePath(r.level), outcome.error);
            line = r.ToJson();
        }
        lines[i] = {line, why};
        while (lines.count(int(printed))) out << lines[int(printed++)].first << "\n" << std::flush;
    };
    pool.Run(
        int(levels.size()),
        [&](int i) {
            CertifyResult r = CertifyLevel(levels[size_t(i)]);
            return r.ToJson() + "\n" + r.error;
        },
        report);
    for (size_t i = 0; i < levels.size(); ++i) {
        const auto& [line, why] = lines[int(i)];
        if (why.empty()) {
            ++won;
        } else {
            failed.push_back(levels[i]);
            err << "glimmerpop certify: level " << levels[i] << ": " << why << "\n";
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::string failedList;
    for (int n : failed) failedList += (failedList.empty() ? "" : ", ") + std::to_string(n);
    out << fmt::format(R"({{"levels": {}, "won": {}, "failed": [{}], "seconds": {:.2f}}})", levels.size(), won,
                       failedList, seconds)
        << "\n";
    ShutdownGame();
    return failed.empty() ? 0 : 1;
}

int RunSolveCommand(const SolveCommandOptions& o, std::ostream& out, std::ostream& err) {
    if ((o.level > 0) == !o.file.empty()) {
        err << "glimmerpop solve: give either --level N or --file FILE\n";
        return 1;
    }
    if (!PrepareGame("", o.seed, /*persist=*/false)) return 1;
    SolveOptions so;
    so.level = o.level > 0 ? o.level : 1;
    so.seed = o.seed;
    so.beam = o.beam;
    so.budgetSeconds = o.budget;
    so.workers = o.jobs;
    std::string error;
    if (!o.file.empty()) {
        std::string text;
        if (!ReadLevelFile(o.file, text, error)) {
            err << "glimmerpop solve: " << error << "\n";
            ShutdownGame();
            return 1;
        }
        so.levelText = text;
    } else if (!CheckLevel(so.level, error)) {
        err << "glimmerpop solve: " << error << "\n";
        ShutdownGame();
        return 1;
    }
    SolveResult r = Solve(so);
    out << r.ToJson() << "\n";
    if (!r.error.empty()) err << "glimmerpop solve: level " << so.level << ": " << r.error << "\n";
    ShutdownGame();
    return r.error.empty() ? 0 : 1;
}

int RunMakeLevelsCommand(const MakeLevelsCommandOptions& o, std::ostream& out, std::ostream& err) {
    const int last = o.to > 0 ? o.to : kPlannedLevels;
    if (o.from > last) {
        err << "glimmerpop make-levels: --from is past --to\n";
        return 1;
    }
    if (!PrepareGame("", 1, /*persist=*/false)) return 1;
    MakeOptions mo;
    mo.assetsDir = o.assets.empty() ? Resources::AssetsDir() : o.assets;
    mo.budgetSeconds = o.budget;
    mo.variants = o.variants;
    mo.workers = o.jobs;
    mo.again = o.again;
    int failed = 0;
    for (int n = o.from; n <= last; ++n) {
        MadeLevel m = MakeLevel(n, mo, [&](const std::string& line) {
            if (o.verbose) err << line << "\n" << std::flush;
        });
        out << m.ToJson() << "\n" << std::flush;
        failed += !m.ok;
    }
    ShutdownGame();
    return failed ? 1 : 0;
}

int RunLevelsReportCommand(const std::string& png, std::ostream& out, std::ostream& err) {
    std::vector<std::string> problems;
    std::vector<LevelFacts> levels = ReadLevelFacts(problems);
    for (const std::string& p : problems) err << "glimmerpop levels-report: " << p << "\n";
    if (levels.empty()) {
        err << "glimmerpop levels-report: no levels in " << Resources::AssetsDir() << "/Levels\n";
        return 1;
    }
    std::string error;
    if (!DrawLevelsReport(levels, png, error)) {
        err << "glimmerpop levels-report: " << error << "\n";
        return 1;
    }
    for (const BandFigures& b : SlackBands(levels)) out << b.ToJson() << "\n";
    return problems.empty() ? 0 : 1;
}

}  // namespace gp
