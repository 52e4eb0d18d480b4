/*
 * Hands the game's folder, variable and mixer names to the engine, and asks it for the data and
 * cache folders by the same means, keeping nothing itself.
 */
#include "core/GameIdentity.h"

#include "platform/AudioSource.h"
#include "platform/DiskCache.h"
#include "platform/Prefs.h"
#include "platform/Resources.h"

namespace gp::game {

void UseGameNames() {
    Resources::SetAssetsSearch(kAssetsVariable, GLIMMERPOP_SOURCE_ASSETS, kFolder);
    AudioMixer::ExposeMasterVolumeAs(kSoundVolume);
}

std::string DataDir() { return Prefs::DefaultDataDir(kDataDirVariable, kFolder); }

std::string CacheDir() { return DiskCache::DefaultDir(kCacheDirVariable, kFolder); }

}  // namespace gp::game
