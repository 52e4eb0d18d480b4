#pragma once
// The level designer's commands: `solve` (search a level for a win),
// `certify` (replay the win certificates), `levels-report` (the difficulty
// curve as a picture) and `make-levels` (the level generator). Each returns
// the process exit code and writes its lines to `out`, problems to `err`.
#include <cstdint>
#include <iosfwd>
#include <string>

namespace gp {

struct CertifyCommandOptions {
    int level = 0;
    bool all = false;
    int from = 1, to = 0;  // with --all: only these levels (0: up to the last)
    int jobs = 0;          // 0: one per core, at most 8
    bool hashes = false;   // print each shot's model hash
    std::string hashTable; // compare the hashes with this table (or write it, below)
    bool writeHashTable = false;
};
int RunCertifyCommand(const CertifyCommandOptions& o, std::ostream& out, std::ostream& err);

struct SolveCommandOptions {
    int level = 0;
    std::string file;
    uint64_t seed = 1;
    int beam = 6;
    int64_t nodes = 400000;  // states tried, at most
    double budget = 300;     // seconds: a safety stop
    int jobs = 0;
};
// Exit code 0, 1 when the level could not be searched, 2 when the budget of
// time cut the search short (the answer then depends on the machine).
int RunSolveCommand(const SolveCommandOptions& o, std::ostream& out, std::ostream& err);

struct MakeLevelsCommandOptions {
    int from = 1, to = 0;  // 0: the last planned level
    std::string assets;    // empty: the game's assets folder
    double budget = 20;
    int variants = 3;
    int beam = 6;
    int jobs = 0;        // levels made side by side
    bool verbose = false;
    bool again = false;  // numbers only, from the shipped certificates
    bool resolve = false;  // the shipped boards solved anew
};
int RunMakeLevelsCommand(const MakeLevelsCommandOptions& o, std::ostream& out, std::ostream& err);

// Draws the difficulty curve into `png` and prints the slack per band of
// 50 levels, one JSON line each.
int RunLevelsReportCommand(const std::string& png, std::ostream& out, std::ostream& err);

}  // namespace gp
