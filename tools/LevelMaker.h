#pragma once
// The level maker behind `glimmerpop make-levels`: for each planned level
// it builds boards from the level's seeds (or takes the hand-made board),
// lets the solver play each, keeps the board whose win suits the level's
// place on the curve, sets the shot limit and the stars from that win, and
// writes the level file and its win certificate. Every replay runs in a
// forked child, so this process stays as fresh as a newly started game and
// each solve starts from exactly what `certify` will start from.
#include <cstdint>
#include <functional>
#include <string>

#include "tools/LevelPlan.h"

namespace gp {

struct MakeOptions {
    std::string assetsDir;       // Levels/ and Certificates/ are written here
    double budgetSeconds = 20;   // of each solve
    int variants = 3;            // boards tried per level
    int workers = 0;             // of each solve; 0: one per core, at most 8
    int beam = 6;
    // Keep each level's board and certificate and set only its limit and
    // stars anew (after a change to scoring); no solving.
    bool again = false;
};

struct MadeLevel {
    int level = 0;
    bool ok = false;
    std::string family;
    uint64_t boardSeed = 0;
    int shots = 0, limit = 0, stars = 0, score = 0;
    double seconds = 0;
    std::string error;
    std::string ToJson() const;
};

// The seed of the `variant`-th board of level `level`.
uint64_t BoardSeed(int level, int variant);

// Makes level `level` and writes its two files; `say` hears progress.
MadeLevel MakeLevel(int level, const MakeOptions& options, const std::function<void(const std::string&)>& say = {});

}  // namespace gp
