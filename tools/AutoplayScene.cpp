// The autoplayer in the game scene: it chooses each step on the level
// model the scene plays (a copy of it) and carries the step out through
// the player's own input path: the pointer pressed, held and released, the
// swap button, a lamp tapped.
#include "tools/Autoplayer.h"

#include <cstdio>
#include <cstdlib>

#include "model/LevelModel.h"
#include "tools/ScriptedPlayer.h"

namespace gp {

AutoplayResult AutoplayWith(ScriptedPlayer& player, int level) {
    AutoplayResult result;
    result.level = level;
    for (int guard = 0; guard < 600 && player.WaitReady(); ++guard) {
        const LevelModel* model = player.model();
        if (!model) break;
        const PlayStep step = ChooseStep(*model);
        ShotResult shot;
        std::string why;
        if (!TakeStep(player, step, &shot, why)) {
            // A swap or a lamp the scene would not take: shoot instead.
            if (step.IsShot() || !player.WaitReady()) break;
            continue;
        }
        if (step.IsShot() && std::getenv("GLIMMERPOP_AUTOPLAY_TRACE")) std::fprintf(stderr, "%s\n", shot.ToJson().c_str());
    }
    player.SettleEnd();
    const LevelModel* m = player.model();
    const GameState end = player.EndState();
    result.won = end == GameState::WinMenu || end == GameState::WinBanner;
    result.state = m ? m->state() : PlayState::Aiming;
    result.stars = m ? m->stars() : 0;
    result.score = m ? m->score() : 0;
    result.scoreAtWin = m ? m->scoreAtWin() : 0;
    result.shots = player.shotsFired();
    return result;
}

}  // namespace gp
