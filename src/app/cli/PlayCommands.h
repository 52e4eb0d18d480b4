#pragma once
// `glimmerpop play`: scripted headless shots, one JSON line per shot.
#include <iosfwd>
#include <cstdint>
#include <string>

namespace gp {

struct PlayCommandOptions {
    int level = 0;
    std::string file;
    uint64_t seed = 1;
    std::string shots;  // "x,y" world points or "@row,col" cells, blank-separated
    bool board = false;
};

int RunPlayCommand(const PlayCommandOptions& o, std::ostream& out, std::ostream& err);

// `glimmerpop autoplay`: the autoplayer on one level, a file, or all levels.
struct AutoplayCommandOptions {
    int level = 0;
    std::string file;
    bool all = false;
    uint64_t seed = 1;
};

int RunAutoplayCommand(const AutoplayCommandOptions& o, std::ostream& out, std::ostream& err);

}  // namespace gp
