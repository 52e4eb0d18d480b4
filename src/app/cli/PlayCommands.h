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
    // Blank-separated steps: "x,y" world points or "@row,col" cells to
    // shoot at, "lamp:RED" (BLUE, GREEN, YELLOW) to press a lamp, and
    // "boost:extra" (color, aim) to buy a booster, before the next shot.
    std::string shots;
    int stock = -1;  // the water, grow and triple stocks to start with (-1: a new player's)
    bool board = false;
    std::string offer = "no";  // the continue offer: no, gems or video
};

int RunPlayCommand(const PlayCommandOptions& o, std::ostream& out, std::ostream& err);

// "no", "gems" or "video" (the command line checks the name).
enum class ContinuePolicy;
ContinuePolicy PolicyNamed(const std::string& name);

// `glimmerpop autoplay`: the autoplayer on one level, a file, or all levels.
struct AutoplayCommandOptions {
    int level = 0;
    std::string file;
    bool all = false;
    uint64_t seed = 1;
    std::string offer = "no";  // the continue offer: no, gems or video
};

int RunAutoplayCommand(const AutoplayCommandOptions& o, std::ostream& out, std::ostream& err);

}  // namespace gp
