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
#include <cstddef>
#include <optional>
#include <string>

namespace gp {

class Resources final {
public:
    // The assets folder: the folder given to SetAssetsDir, else the
    // program's variable (SetAssetsSearch), else an "assets" folder next to
    // the running binary or one level above it, else the program's folder
    // under share/ beside the folder of an installed binary
    // (PREFIX/games/NAME with PREFIX/share/NAME), else the program's last
    // resort (its source tree's assets folder).
    static std::string AssetsDir();
    // Overrides the search (tests, --assets); an empty text restores it.
    static void SetAssetsDir(std::string dir);
    // What the program adds to the search: the environment variable that
    // names its assets folder, the folder to use when nothing else is
    // found, and the name of its folder under share/ when it is installed.
    static void SetAssetsSearch(std::string variable, std::string lastResort, std::string installedName = "");

    // Text resources larger than this are refused (the largest the game
    // ships is a few kilobytes).
    static constexpr size_t kMaxTextBytes = 1 << 20;

    // The whole file as bytes, line ends untouched. nullopt for a missing
    // or unreadable file, one that is not a regular file or is larger than
    // kMaxTextBytes, and for a path that would leave the assets folder
    // (absolute, or with a ".." part). The reason, naming the path, goes
    // to `error` when one is given, else to the log.
    static std::optional<std::string> LoadText(const std::string& path, std::string* error = nullptr);
};

}  // namespace gp
