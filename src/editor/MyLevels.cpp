#include "editor/MyLevels.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/LevelData.h"
#include "editor/LevelDocument.h"

namespace gp {

namespace fs = std::filesystem;

namespace {

// The number of "level-NNN", or -1.
int NumberOf(const std::string& stem) {
    if (stem.rfind("level-", 0) != 0 || stem.size() == 6) return -1;
    int n = 0;
    for (size_t i = 6; i < stem.size(); ++i) {
        // The limit is tested before the multiplication, so n reaches at most 10,000,009 and
        // cannot overflow an int. "level-004" gives 4; "level-4b" gives -1.
        if (stem[i] < '0' || stem[i] > '9' || n > 1'000'000) return -1;
        n = n * 10 + (stem[i] - '0');
    }
    return n;
}

// Where a save of `path` lands: the file itself, or the file a link (or a
// chain of them) leads to, so the link stays a link. Nothing is saved over
// what is not a regular file (a device, a FIFO, a folder), nor through a
// link that leads nowhere.
bool SaveTarget(const std::string& path, fs::path& target, std::string& error) {
    std::error_code ec;
    target = path;
    if (fs::is_symlink(fs::symlink_status(target, ec))) {
        const fs::path leadsTo = fs::read_symlink(target, ec);
        target = fs::canonical(path, ec);
        if (ec) {
            error = path + ": is a link to " + leadsTo.string() + ", which cannot be reached (" + ec.message() +
                    "); nothing was saved";
            return false;
        }
    }
    const fs::file_status there = fs::status(target, ec);
    if (fs::exists(there) && !fs::is_regular_file(there)) {
        error = path + (fs::is_directory(there) ? ": is a folder" : ": is not a regular file") +
                "; nothing was saved over it";
        return false;
    }
    return true;
}

}  // namespace

std::string MyLevels::folder() const { return (fs::path(dataDir_) / kFolder).string(); }

std::string MyLevels::TitleOf(const std::string& path) {
    const std::string stem = fs::path(path).stem().string();
    const int n = NumberOf(stem);
    return n >= 0 ? "My level " + std::to_string(n) : stem;
}

std::vector<MyLevel> MyLevels::List() const {
    std::vector<MyLevel> out;
    std::error_code ec;
    for (fs::directory_iterator it(folder(), ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".txt") continue;
        out.push_back({it->path().string(), TitleOf(it->path().string())});
    }
    std::sort(out.begin(), out.end(), [](const MyLevel& a, const MyLevel& b) {
        const int na = NumberOf(fs::path(a.path).stem().string()), nb = NumberOf(fs::path(b.path).stem().string());
        // Numbered levels come before the others. Equal numbers, as in "level-4" and "level-004",
        // or two stems without one, fall through to the path, which keeps the order definite.
        if ((na >= 0) != (nb >= 0)) return na >= 0;
        if (na != nb) return na < nb;
        return a.path < b.path;
    });
    return out;
}

std::string MyLevels::NewPath() const {
    int next = 1;
    // Counts on from the highest number, so gaps are not filled: with levels 1 and 3 the next is
    // 4. Unnumbered files give -1 + 1 = 0 and leave next alone.
    for (const MyLevel& l : List()) next = std::max(next, NumberOf(fs::path(l.path).stem().string()) + 1);
    for (;; ++next) {
        char name[32];
        std::snprintf(name, sizeof name, "level-%03d.txt", next);
        fs::path p = fs::path(folder()) / name;
        std::error_code ec;
        // List skips whatever is not a regular file, so a folder with this name would only be
        // noticed here.
        if (!fs::exists(p, ec)) return p.string();
    }
}

bool MyLevels::Save(const ItemTable& items, const std::string& path, const std::string& text, std::string& error) {
    LevelDocument checked;
    LevelLoadError problem;
    if (!LevelDocument::FromText(text, items, checked, problem)) {
        problem.file = path;
        error = problem.ToString();
        return false;
    }
    fs::path target;
    if (!SaveTarget(path, target, error)) return false;
    std::error_code ec;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    if (ec) {
        error = path + ": cannot make the folder " + target.parent_path().string() + ": " + ec.message();
        return false;
    }
    // Written beside its place and flushed to the disk before it takes
    // the place: a power cut leaves the old level or the new one. A file
    // replaced keeps who may read and write it.
    const std::string temp = target.string() + ".saving-" + std::to_string(getpid());
    const fs::perms kept = fs::status(target, ec).permissions();
    int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool written = fd >= 0 && (ec || fchmod(fd, static_cast<mode_t>(kept & fs::perms::mask)) == 0);
    for (size_t done = 0; written && done < text.size();) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        written = n > 0;
        if (written) done += size_t(n);
    }
    written = written && fsync(fd) == 0;
    const std::string why = std::strerror(errno);
    if (fd >= 0) close(fd);
    if (!written) {
        error = path + ": cannot write " + temp + ": " + why;
        std::remove(temp.c_str());
        return false;
    }
    if (std::rename(temp.c_str(), target.c_str()) != 0) {
        error = path + ": cannot put the level in place: " + std::strerror(errno);
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace gp
