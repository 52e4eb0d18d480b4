/*
 * Turns a resource path such as "Levels/12" into the text of a file under the assets folder.
 * LoadText first refuses paths that could leave the folder, then asks AssetsDir where it is, adds
 * ".txt" when absent and reads the file up to a size limit. AssetsDir searches afresh on each
 * call, from settings kept in two function-local statics, so a changed setting applies from the
 * next load.
 */
#include "platform/Resources.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/FileText.h"
#include "platform/Log.h"

namespace gp {
namespace {

namespace fs = std::filesystem;

std::string& Override() {
    static std::string dir;
    return dir;
}

struct Search {
    std::string variable, lastResort, installedName;
};
Search& ProgramSearch() {
    static Search search;
    return search;
}

bool IsDir(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

// Backslashes count as separators too, so a path written on another system
// cannot slip a ".." past the check.
bool LeavesAssets(const std::string& path) {
    // An empty path names no file, and a leading separator would make the path absolute.
    if (path.empty() || path.front() == '/' || path.front() == '\\') return true;
    size_t start = 0;
    while (start <= path.size()) {
        // Tests each part between separators: "a/../b" is refused at its second part, while "a..b"
        // is a single part and passes.
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0 && end - start == 2) return true;
        start = end + 1;
    }
    return false;
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

std::string Resources::AssetsDir() {
    if (!Override().empty()) return Override();
    const Search& search = ProgramSearch();
    // A variable that is unset or set to nothing falls through to the folders below.
    if (const char* env = search.variable.empty() ? nullptr : std::getenv(search.variable.c_str()); env && *env)
        return env;
    std::error_code ec;
    // Where this link cannot be read, the search goes straight to the last resort.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Beside the binary of a build, or where an install puts them
        // (PREFIX/games/NAME and PREFIX/share/NAME).
        const fs::path dir = exe.parent_path();
        // For /x/build/bin/game this tries /x/build/bin/assets, then /x/build/assets.
        for (const fs::path& candidate : {dir / "assets", dir.parent_path() / "assets"})
            if (IsDir(candidate)) return candidate.string();
        if (!search.installedName.empty())
            if (fs::path shared = dir.parent_path() / "share" / search.installedName; IsDir(shared))
                return shared.string();
    }
    return search.lastResort.empty() ? "assets" : search.lastResort;
}

void Resources::SetAssetsSearch(std::string variable, std::string lastResort, std::string installedName) {
    ProgramSearch() = {std::move(variable), std::move(lastResort), std::move(installedName)};
}

void Resources::SetAssetsDir(std::string dir) { Override() = std::move(dir); }

std::optional<std::string> Resources::LoadText(const std::string& path, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<std::string> {
        if (error)
            *error = why;
        else
            Log::Error("resources: " + why);
        return std::nullopt;
    };
    if (LeavesAssets(path)) return fail("refused \"" + path + "\": resource paths stay inside the assets folder");
    fs::path file = fs::path(AssetsDir()) / (EndsWith(path, ".txt") ? path : path + ".txt");
    std::error_code ec;
    // With an error code, exists does not throw; a failed query reads as a missing file.
    if (!fs::exists(file, ec)) return fail(file.string() + ": no such file (text resource \"" + path + "\")");
    std::string why;
    std::optional<std::string> text = ReadRegularFile(file.string(), kMaxTextBytes, why);
    if (!text) return fail(file.string() + ": " + why);
    return text;
}

}  // namespace gp
