/*
 * Holds one shared profile pointer, null until set and never deleted here.
 */
#include "rules/PlayerProfile.h"

namespace gp {

namespace {
PlayerProfile* gProfile = nullptr;
}

PlayerProfile* PlayerProfile::Current() { return gProfile; }
void PlayerProfile::SetCurrent(PlayerProfile* profile) { gProfile = profile; }

}  // namespace gp
