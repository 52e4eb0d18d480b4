/*
 * Runs steps on a copy of a level's model and gathers the outcome. It stops early when the model
 * no longer waits for a shot or refuses a step, and reads the result once the model has settled.
 */
#include "tools/Replay.h"

namespace gp {

ReplayResult Replay(const LevelRecord& level, const ItemTable& table, const ModelSetup& setup,
                    const std::vector<PlayStep>& steps) {
    LevelModel model;
    std::string error;
    if (!LevelModel::Create(level, table, setup, model, error)) {
        ReplayResult r;
        r.error = error;
        return r;
    }
    return Replay(model, steps);
}

ReplayResult Replay(const LevelModel& start, const std::vector<PlayStep>& steps) {
    ReplayResult r;
    r.opened = true;
    LevelModel m = start;
    int shotsLeft = m.shotsLeft();
    for (const PlayStep& step : steps) {
        if (!WaitReady(m)) break;
        std::string why;
        // Noted before the step, because a win's bonus uses up the model's own count: with 5 left,
        // a shot notes 4 and a swap 5.
        shotsLeft = m.shotsLeft() - (step.IsShot() ? 1 : 0);
        if (!TakeStep(m, step, nullptr, why)) {
            // Only finished steps are counted, so a refusal after two steps names step 3.
            r.error = "step " + std::to_string(r.stepsTaken + 1) + " (" + step.word + "): " + why;
            break;
        }
        ++r.stepsTaken;
        if (step.IsShot()) r.hashes.push_back(m.Hash());
    }
    m.Settle();
    r.state = m.state();
    r.won = m.state() == PlayState::Won;
    r.stars = m.stars();
    r.score = m.score();
    r.scoreAtWin = r.won ? m.scoreAtWin() : m.score();
    r.shots = m.shotsFired();
    r.shotsLeft = r.won ? shotsLeft : m.shotsLeft();
    return r;
}

}  // namespace gp
