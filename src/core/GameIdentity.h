#pragma once
// The game's own names for what the engine leaves to the program: its
// folders and the variables that move them, its window title, its mixer
// parameter. The engine layer knows none of them; they are handed to it
// here.
#include <string>

namespace gp::game {

inline constexpr const char* kFolder = "glimmerpop";  // under the data and cache homes
inline constexpr const char* kTitle = "Glimmerpop";
inline constexpr const char* kDataDirVariable = "GLIMMERPOP_DATA_DIR";
inline constexpr const char* kCacheDirVariable = "GLIMMERPOP_CACHE_DIR";
inline constexpr const char* kAssetsVariable = "GLIMMERPOP_ASSETS";
// The mixer parameter the sound settings turn (decibels).
inline constexpr const char* kSoundVolume = "soundVolume";

// Tells the engine the names it needs: the assets search and the mixer
// parameter. Safe to call more than once.
void UseGameNames();
// Where the save data and the content cache live unless a folder is given.
std::string DataDir();
std::string CacheDir();

}  // namespace gp::game
