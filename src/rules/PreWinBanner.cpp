/*
 * Turns a call to Stop into the WinMenu status.
 */
#include "rules/PreWinBanner.h"

#include "rules/GameEvent.h"

namespace gp {

void PreWinBanner::Stop() { GameEvent::SetGameStatus(GameState::WinMenu); }

}  // namespace gp
