#pragma once
// `glimmerpop play` and `glimmerpop autoplay`: levels played on their
// models, headless and at once, one JSON line per shot or per level.
#include <cstdint>
#include <iosfwd>
#include <string>

namespace gp {

struct PlayCommandOptions {
    int level = 0;
    std::string file;
    uint64_t seed = 1;
    // Blank-separated steps: "x,y" world points or "@row,col" cells to
    // shoot at, "swap", "lamp:RED" (BLUE, GREEN, YELLOW) to press a lamp,
    // and "boost:extra" (color, aim) to put a booster in play, before the
    // next shot.
    std::string shots;
    int stock = 0;  // the water, grow and triple bubbles owned at the start
    bool board = false;
    bool hash = false;         // each shot's line carries the model's hash
    std::string offer = "no";  // the continue offer: no, gems or video
};

int RunPlayCommand(const PlayCommandOptions& o, std::ostream& out, std::ostream& err);

// Whether the player takes the continue offer: "gems" and "video" do
// (the command line checks the name), "no" does not.
bool TakesOffer(const std::string& name);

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
