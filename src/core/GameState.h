#pragma once
// The single current state of the whole game.
#include <string>

namespace gp {

enum class GameState {
    Loading = 0,
    Map = 1,
    PlayMenu = 2,
    Playing = 3,
    Highscore = 4,
    OutOfMoves = 5,
    GameOver = 6,
    PreFailed = 7,
    Pause = 8,
    WinProcess = 9,
    WinBanner = 10,
    WinMenu = 11,
    WaitForPopup = 12,
    WaitAfterClose = 13,
    BlockedGame = 14,
    Tutorial = 15,
    PrePlayBanner = 16,
    WaitForTarget2 = 17,
};

const char* ToString(GameState s);

// The level has been decided: the win or out-of-shots sequence, the
// continue offer, the game-over and win screens. Nothing of play (a pause,
// a resume, the blocking routine) may set it going again.
bool LevelHasEnded(GameState s);

}  // namespace gp
