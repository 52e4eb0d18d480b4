#include "platform/Resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/Log.h"

namespace gp {
namespace {

namespace fs = std::filesystem;

std::string& Override() {
    static std::string dir;
    return dir;
}

bool IsDir(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

// Backslashes count as separators too, so a path written on another system
// cannot slip a ".." past the check.
bool LeavesAssets(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') return true;
    size_t start = 0;
    while (start <= path.size()) {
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
    if (const char* env = std::getenv("GLIMMERPOP_ASSETS"); env && *env) return env;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (const fs::path& candidate : {exe.parent_path() / "assets", exe.parent_path().parent_path() / "assets"})
            if (IsDir(candidate)) return candidate.string();
    }
    return GLIMMERPOP_SOURCE_ASSETS;
}

void Resources::SetAssetsDir(std::string dir) { Override() = std::move(dir); }

std::optional<std::string> Resources::LoadText(const std::string& path) {
    if (LeavesAssets(path)) {
        Log::Error("resources: refused \"" + path + "\": resource paths stay inside the assets folder");
        return std::nullopt;
    }
    fs::path file = fs::path(AssetsDir()) / (EndsWith(path, ".txt") ? path : path + ".txt");
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        Log::Error("resources: no text resource \"" + path + "\" (" + file.string() + ")");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text;
    if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in || in.bad()) {
        Log::Error("resources: cannot read " + file.string());
        return std::nullopt;
    }
    return text;
}

}  // namespace gp
