/*
 * Stop moves the game state straight to WinMenu.
 */
#include "rules/PreWinBanner.h"
#include "platform/Context.h"

#include "rules/GameEvent.h"

namespace gp {

void PreWinBanner::Stop() { GameStateStore::Of(context()).Set(GameState::WinMenu); }

}  // namespace gp
