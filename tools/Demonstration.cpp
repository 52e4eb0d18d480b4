/*
 * Waits up to 600 frames for the game scene, then feeds the step words one by one to a
 * ScriptedPlayer and counts those taken.
 */
#include "tools/Demonstration.h"

#include "platform/Scene.h"
#include "tools/PlaySteps.h"
#include "tools/ScriptedPlayer.h"

namespace gp {

int PlayDemonstration(Scene& scene, const std::function<bool()>& frame, const std::vector<std::string>& steps) {
    bool stopped = false;
    // The short circuit makes a stop final: once it is set, frame is not called from here again.
    auto step = [&] { stopped = stopped || !frame() || scene.activeSceneName() != "game"; };
    for (int i = 0; i < 600 && scene.activeSceneName() != "game"; ++i)
        if (!frame()) return 0;
    if (scene.activeSceneName() != "game") return 0;
    ScriptedPlayer player(scene, step);
    player.continuePolicy = ContinuePolicy::No;
    int done = 0;
    for (const std::string& word : steps) {
        std::vector<PlayStep> parsed;
        std::string why;
        // A word that does not parse to exactly one step ends the run.
        if (stopped || !ParsePlaySteps(word, parsed, why) || parsed.size() != 1 || !player.WaitReady()) break;
        TakeStep(player, parsed[0], nullptr, why);
        ++done;
    }
    if (!stopped) player.SettleEnd();
    return done;
}

}  // namespace gp
