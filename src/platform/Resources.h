#pragma once
// The game's packaged resources, found by path the way the game names them.
//
// Text files: LoadText("Levels/12") reads "<assets>/Levels/12.txt". Paths
// are relative to the assets folder, with "/" between folders; a path that
// already ends in ".txt" is used as it is.
//
// Object templates ("Prefabs/TargetStar", "Particles/BubbleExplosion",
// "LevelEditorBase", ...) are not files: they are factory functions that
// the content registers by path in the template registry, and they are
// looked up there, not here.
#include <optional>
#include <string>

namespace gp {

class Resources final {
public:
    // The assets folder: the folder given to SetAssetsDir, else
    // $GLIMMERPOP_ASSETS, else an "assets" folder next to the running binary
    // or one level above it, else the source tree's assets folder.
    static std::string AssetsDir();
    // Overrides the search (tests, --assets); an empty text restores it.
    static void SetAssetsDir(std::string dir);

    // The whole file as bytes, line ends untouched. nullopt, with an error
    // naming the path, for a missing or unreadable file and for a path that
    // would leave the assets folder (absolute, or with a ".." part).
    static std::optional<std::string> LoadText(const std::string& path);
};

}  // namespace gp
