/*
 * Turns states into text for logging and sorts them into those where the level is decided and
 * those where it is not. Both functions are plain switches without any state of their own. A new
 * state needs a look at both.
 */
#include "core/GameState.h"

namespace gp {

const char* ToString(GameState s) {
    switch (s) {
        case GameState::Loading: return "Loading";
        case GameState::Map: return "Map";
        case GameState::PlayMenu: return "PlayMenu";
        case GameState::Playing: return "Playing";
        case GameState::Highscore: return "Highscore";
        case GameState::OutOfMoves: return "OutOfMoves";
        case GameState::GameOver: return "GameOver";
        case GameState::PreFailed: return "PreFailed";
        case GameState::Pause: return "Pause";
        case GameState::WinProcess: return "WinProcess";
        case GameState::WinBanner: return "WinBanner";
        case GameState::WinMenu: return "WinMenu";
        case GameState::WaitForPopup: return "WaitForPopup";
        case GameState::WaitAfterClose: return "WaitAfterClose";
        case GameState::BlockedGame: return "BlockedGame";
        case GameState::Tutorial: return "Tutorial";
        case GameState::PrePlayBanner: return "PrePlayBanner";
        case GameState::WaitForTarget2: return "WaitForTarget2";
    }
    // Reached only by a value that has no case above, such as a number cast to the enum.
    return "?";
}

bool LevelHasEnded(GameState s) {
    switch (s) {
        case GameState::OutOfMoves:
        case GameState::PreFailed:
        case GameState::GameOver:
        case GameState::WinProcess:
        case GameState::WinBanner:
        case GameState::WinMenu:
            return true;
        // A state not listed above counts as not ended, so a new end state must be added there.
        default:
            return false;
    }
}

}  // namespace gp
