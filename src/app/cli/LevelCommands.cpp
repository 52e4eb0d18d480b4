/*
 * Turns already parsed options into runs of the level tools and their results into JSON lines,
 * messages and an exit code. Options are checked first, then the inputs are read, so a bad request
 * stops before any long work starts. Certifying and making levels share one pattern: worker
 * threads fill a slot per level, and a mutex guards the slots and the printing. Both can also
 * update a table of hashes, read before the workers start and written back after they end. Nothing
 * is kept from one command to the next.
 */
#include "app/cli/LevelCommands.h"

#include <chrono>
#include <filesystem>
#include <fmt/format.h>
#include <mutex>
#include <optional>
#include <ostream>
#include <vector>

#include "app/cli/DataCommands.h"
#include "core/ItemTable.h"
#include "core/TextTools.h"
#include "platform/Resources.h"
#include "tools/Certificate.h"
#include "tools/LevelMaker.h"
#include "tools/LevelPlan.h"
#include "tools/LevelsReport.h"
#include "tools/Solver.h"
#include "tools/WorkerThreads.h"

namespace gp {

namespace {

// Counts up from level 1 and stops at the first number without a file, so a gap hides what follows
// it: with 1, 2 and 4 present the answer is 2.
int ShippedLevelCount() {
    int n = 0;
    while (std::filesystem::exists(Resources::AssetsDir() + "/Levels/" + std::to_string(n + 1) + ".txt")) ++n;
    return n;
}

}  // namespace

int RunCertifyCommand(const CertifyCommandOptions& o, std::ostream& out, std::ostream& err) {
    // True when both or neither are given: level 3 with --all compares true with true, level 0
    // without it false with false.
    if ((o.level > 0) == o.all) {
        err << "glimmerpop certify: give either --level N or --all\n";
        return 1;
    }
    if (o.writeHashTable && o.hashTable.empty()) {
        err << "glimmerpop certify: --write-hash-table needs --hash-table FILE\n";
        return 1;
    }
    const int shipped = ShippedLevelCount();
    std::vector<int> levels;
    if (o.all) {
        // A --to beyond the shipped levels is cut back to the last one. A --from beyond it leaves
        // the list empty, which is refused below.
        const int last = o.to > 0 ? std::min(o.to, shipped) : shipped;
        for (int n = std::max(1, o.from); n <= last; ++n) levels.push_back(n);
    } else {
        levels.push_back(o.level);
    }
    if (levels.empty()) {
        err << "glimmerpop certify: no levels to certify\n";
        return 1;
    }
    ItemTable table;
    std::string error;
    if (!ReadItemTable(Resources::AssetsDir(), table, error)) {
        err << "glimmerpop certify: " << error << "\n";
        return 1;
    }
    HashTable hashes;
    if (!o.hashTable.empty()) {
        std::optional<std::string> text = ReadTextFile(o.hashTable, error);
        // Dropping the text sends a table that does not parse down the same path as one that could
        // not be read, with `error` already set.
        if (text && !ParseHashTable(*text, o.hashTable, hashes, error)) text.reset();
        // A missing table is accepted only when this run is to write it. One that exists but
        // cannot be read or parsed stops the run even then, before it could be overwritten.
        if (!text && !(o.writeHashTable && !std::filesystem::exists(o.hashTable))) {
            err << "glimmerpop certify: " << error << "\n";
            return 1;
        }
    }
    const auto start = std::chrono::steady_clock::now();
    // Each level on its own model; the levels side by side, their lines
    // printed in order as they come in.
    std::vector<CertifyResult> results(levels.size());
    std::vector<char> done(levels.size(), 0);
    std::mutex printing;
    size_t printed = 0;
    RunTasks(int(levels.size()), o.jobs > 0 ? o.jobs : DefaultWorkers(8), [&](int i) {
        CertifyResult r = CertifyLevel(levels[size_t(i)], table);
        // Only a level that passed is compared, so a failed one keeps its own error. The workers
        // just read `hashes` here; it changes after they are done.
        if (!o.hashTable.empty() && !o.writeHashTable && r.ok) {
            const std::string differs = CompareHashes(hashes, r.level, r.replay.hashes);
            if (!differs.empty()) {
                r.ok = false;
                r.error = o.hashTable + ": level " + std::to_string(r.level) + ": " + differs;
            }
        }
        // Taken after the slow replay, so levels run in parallel and only the bookkeeping waits.
        // If level 2 of three finishes first, nothing is printed; when level 1 finishes, its
        // worker prints both lines.
        std::lock_guard<std::mutex> lock(printing);
        results[size_t(i)] = std::move(r);
        done[size_t(i)] = 1;
        while (printed < levels.size() && done[printed]) out << results[printed++].ToJson(o.hashes) << "\n" << std::flush;
    });
    int won = 0;
    std::vector<int> failed;
    for (const CertifyResult& r : results) {
        if (r.ok) {
            ++won;
        } else {
            failed.push_back(r.level);
            err << "glimmerpop certify: level " << r.level << ": " << r.error << "\n";
        }
        // Entries of levels outside this run stay as they were read, so a partial range can be
        // written back without losing the rest.
        if (o.writeHashTable) hashes[r.level] = r.replay.hashes;
    }
    if (o.writeHashTable && !WriteTextFile(o.hashTable, HashTableText(hashes), error)) {
        err << "glimmerpop certify: " << error << "\n";
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::string failedList;
    for (int n : failed) failedList += (failedList.empty() ? "" : ", ") + std::to_string(n);
    out << fmt::format(R"({{"levels": {}, "won": {}, "failed": [{}], "seconds": {:.2f}}})", levels.size(), won,
                       failedList, seconds)
        << "\n";
    return failed.empty() ? 0 : 1;
}

int RunSolveCommand(const SolveCommandOptions& o, std::ostream& out, std::ostream& err) {
    if ((o.level > 0) == !o.file.empty()) {
        err << "glimmerpop solve: give either --level N or --file FILE\n";
        return 1;
    }
    ItemTable table;
    SolveOptions so;
    // A level from a file has no number of its own here, so it goes by 1, in the messages below
    // too.
    so.level = o.level > 0 ? o.level : 1;
    so.seed = o.seed;
    so.beam = o.beam;
    so.nodeBudget = o.nodes;
    so.budgetSeconds = o.budget;
    so.workers = o.jobs;
    std::string error;
    LevelRecord record;
    // The order matters: the level is read against the table, and a failed table read skips it and
    // leaves its message in `error`.
    if (!ReadItemTable(Resources::AssetsDir(), table, error) ||
        !ReadCommandLevel(so.level, o.file, table, so.levelText, record, error)) {
        err << "glimmerpop solve: " << error << "\n";
        return 1;
    }
    SolveResult r = Solve(so, table);
    out << r.ToJson() << "\n";
    if (!r.error.empty()) err << "glimmerpop solve: level " << so.level << ": " << r.error << "\n";
    if (r.timedOut)
        err << fmt::format("glimmerpop solve: level {}: the search ran out of its {} seconds after {} states, "
                           "{} shots deep: this answer depends on the machine's speed (give a smaller --nodes "
                           "or a longer --budget)\n",
                           so.level, o.budget, r.statesTried, r.depth);
    // An error outranks a timeout: with both, both messages are printed and the code is 1.
    return !r.error.empty() ? 1 : r.timedOut ? 2 : 0;
}

int RunMakeLevelsCommand(const MakeLevelsCommandOptions& o, std::ostream& out, std::ostream& err) {
    const int last = o.to > 0 ? o.to : kPlannedLevels;
    if (o.from > last) {
        err << "glimmerpop make-levels: --from is past --to\n";
        return 1;
    }
    if (o.again && o.resolve) {
        err << "glimmerpop make-levels: give --again or --resolve, not both\n";
        return 1;
    }
    ItemTable table;
    std::string error;
    // The item table comes from the game's own assets folder even when --assets names another
    // place for the levels.
    if (!ReadItemTable(Resources::AssetsDir(), table, error)) {
        err << "glimmerpop make-levels: " << error << "\n";
        return 1;
    }
    MakeOptions mo;
    mo.assetsDir = o.assets.empty() ? Resources::AssetsDir() : o.assets;
    mo.budgetSeconds = o.budget;
    mo.variants = o.variants;
    mo.beam = o.beam;
    mo.again = o.again;
    mo.resolve = o.resolve;
    // The certificates' hash table is kept up to date for the levels made.
    const std::string tablePath = mo.assetsDir + "/" + kHashTablePath;
    HashTable hashes;
    // A table that cannot be read counts as empty, so the first run in a new folder can create it.
    // One that is read but does not parse ends the command before any level is made.
    if (std::optional<std::string> text = ReadTextFile(tablePath, error);
        text && !ParseHashTable(*text, tablePath, hashes, error)) {
        err << "glimmerpop make-levels: " << error << "\n";
        return 1;
    }
    // Levels side by side, each solved on one thread; their lines in order.
    std::vector<int> levels;
    for (int n = o.from; n <= last; ++n) levels.push_back(n);
    std::vector<MadeLevel> made(levels.size());
    std::vector<char> done(levels.size(), 0);
    std::mutex printing;
    size_t printed = 0;
    RunTasks(int(levels.size()), o.jobs > 0 ? o.jobs : DefaultWorkers(8), [&](int i) {
        // This callback takes the mutex itself, so MakeLevel has to be called without holding it:
        // a std::mutex locked twice by one thread is undefined behaviour and may hang.
        MadeLevel m = MakeLevel(levels[size_t(i)], mo, table, [&](const std::string& line) {
            if (!o.verbose) return;
            std::lock_guard<std::mutex> lock(printing);
            err << line << "\n" << std::flush;
        });
        std::lock_guard<std::mutex> lock(printing);
        made[size_t(i)] = std::move(m);
        done[size_t(i)] = 1;
        while (printed < levels.size() && done[printed]) out << made[printed++].ToJson() << "\n" << std::flush;
    });
    int failed = 0;
    for (const MadeLevel& m : made) {
        failed += !m.ok;
        // A level that failed keeps the hashes it had in the table, and the table is written even
        // when some levels failed.
        if (m.ok) hashes[m.level] = m.hashes;
    }
    if (!WriteTextFile(tablePath, HashTableText(hashes), error)) {
        err << "glimmerpop make-levels: " << error << "\n";
        return 1;
    }
    return failed ? 1 : 0;
}

int RunLevelsReportCommand(const std::string& png, std::ostream& out, std::ostream& err) {
    std::vector<std::string> problems;
    std::vector<LevelFacts> levels = ReadLevelFacts(problems);
    // Problems do not stop the report: the levels that were read are still drawn and summed up,
    // and the exit code is 1 at the end.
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
