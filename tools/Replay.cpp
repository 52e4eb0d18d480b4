/*
 * Seeds the game's random source, opens a level and feeds it the steps one by one, waiting before
 * each until a shot is possible. It stops early when the level is decided or a step is refused,
 * and reads the result from the player, the controller and the level data at the end.
 */
#include "tools/Replay.h"

#include "core/LevelData.h"
#include "platform/Random.h"
#include "play/mainscript.h"
#include "rules/GameEvent.h"
#include "tools/ScriptedPlayer.h"

namespace gp {

bool IsWon(GameState s) { return s == GameState::WinProccess || s == GameState::WinBanner || s == GameState::WinMenu; }

ReplayResult Replay(int level, const std::optional<std::string>& levelText, uint64_t seed,
                    const std::vector<PlayStep>& steps, const ReplayOptions& options) {
    ReplayResult r;
    // Seeding comes before Open, so that random choices made while the level is set up repeat too.
    Random::Game().Seed(seed);
    ScriptedPlayer player;
    if (!player.Open(level, levelText, r.error)) {
        r.state = player.state();
        return r;
    }
    r.opened = true;
    for (const PlayStep& step : steps) {
        if (!WaitReadyOrWon(player)) break;
        std::string why;
        if (!TakeStep(player, step, nullptr, why)) {
            r.error = "step " + std::to_string(r.stepsTaken + 1) + " (" + step.word + "): " + why;
            break;
        }
        ++r.stepsTaken;
    }
    // The last shot has closed: on with the game until the controller has
    // decided the win, the level has ended, or another shot could be fired.
    WaitReadyOrWon(player);
    // The goal can be met some frames before the state says so; up to 120 frames, two seconds, are
    // given for that.
    for (int i = 0; i < 120 && !IsWon(player.state()) && !player.Ended() && LevelData::CheckTargetComplete(); ++i)
        player.Frames(1);
    if (options.toWinScreen && IsWon(player.state())) player.SettleEnd();
    mainscript* m = mainscript::Instance();
    r.state = player.EndState();
    r.won = IsWon(r.state);
    r.stars = m ? m->stars : 0;
    r.score = mainscript::score;
    r.shots = player.shotsFired();
    r.shotsLeft = int(LevelData::LimitAmount());
    return r;
}

}  // namespace gp
