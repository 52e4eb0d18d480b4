#pragma once
// Where the game's assets are for tests: $GLIMMERPOP_ASSETS (set by ctest),
// else the source tree's assets folder.
#include <cstdlib>
#include <string>

namespace gp::test {

inline std::string AssetsDir() {
    if (const char* dir = std::getenv("GLIMMERPOP_ASSETS"); dir && *dir) return dir;
    return GLIMMERPOP_SOURCE_ASSETS;
}

}  // namespace gp::test
