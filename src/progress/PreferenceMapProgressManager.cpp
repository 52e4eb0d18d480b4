/*
 * Stores each level's stars as one preference entry per number; load, save and clear all build the
 * same key.
 */
#include "progress/IMapProgressManager.h"

#include "core/PrefKeys.h"

namespace gp {

std::string PreferenceMapProgressManager::GetLevelKey(int number) { return keys::StarsCount(number).name(); }

int PreferenceMapProgressManager::LoadLevelStarsCount(int level) { return keys::StarsCount(level).Get(prefs_); }

void PreferenceMapProgressManager::SaveLevelStarsCount(int level, int starsCount) {
    // Overwrites what is there; keeping the better result is the caller's part, as in
    // CompleteLevel.
    keys::StarsCount(level).Set(prefs_, starsCount);
}

void PreferenceMapProgressManager::ClearLevelProgress(int level) { keys::StarsCount(level).Delete(prefs_); }

}  // namespace gp
