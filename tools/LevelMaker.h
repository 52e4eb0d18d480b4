#pragma once
// The level maker behind `glimmerpop make-levels`: for each planned level
// it builds boards from the level's seeds (or takes the hand-made board),
// lets the solver play each on the level's model, keeps the board whose
// win suits the level's place on the curve, sets the shot limit and the
// stars from that win, and writes the level file and its win certificate.
// Everything runs on models in this process: levels may be made side by
// side, each exactly as `certify` will replay it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/LevelPlan.h"

namespace gp {

class ItemTable;

struct MakeOptions {
    std::string assetsDir;       // Levels/ and Certificates/ are written here
    double budgetSeconds = 20;   // of each solve, a safety stop: a solve ends long before on its own
    int variants = 3;            // boards tried per level
    int workers = 1;             // threads of each solve
    int beam = 6;
    // Keep each level's board and certificate and set only its limit and
    // stars anew (after a change to scoring); no solving.
    bool again = false;
    // Keep each level's board (and how it was made) and solve it anew,
    // then set its limit, stars and certificate from that win (after a
    // change to the rules of play).
    bool resolve = false;
};

struct MadeLevel {
    int level = 0;
    bool ok = false;
    std::string family;
    uint64_t boardSeed = 0;
    int shots = 0, limit = 0, stars = 0;
    int64_t score = 0;
    double seconds = 0;
    std::string error;
    std::vector<uint64_t> hashes;  // the model's hash after each shot of its certificate
    std::string ToJson() const;
};

// The seed of the `variant`-th board of level `level`.
uint64_t BoardSeed(int level, int variant);

// Makes level `level` and writes its two files; `say` hears progress.
MadeLevel MakeLevel(int level, const MakeOptions& options, const ItemTable& table,
                    const std::function<void(const std::string&)>& say = {});

}  // namespace gp
