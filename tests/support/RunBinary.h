#pragma once
// Runs the glimmerpop program itself, as a player or a script would, with
// its output caught in files of a fresh temporary folder.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <sys/wait.h>

namespace gp::test {

struct BinaryRun {
    int code = -1;
    std::string out, err;
};

inline std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// A temporary folder removed again at the end of the test. A machine on
// which none can be made ends the test run there, rather than letting the
// test write into (and then remove) the shared temporary folder itself.
class TempDir {
public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "glimmerpop-test-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) {
            std::perror("glimmerpop_tests: cannot make a temporary folder");
            std::abort();
        }
        path_ = tmpl;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(path_ / name, std::ios::binary) << text;
    }

private:
    std::filesystem::path path_;
};

// `args` are passed through the shell as written; quote what needs it.
// `env` goes before the program ("NAME=value ...").
inline BinaryRun RunGlimmerpop(const TempDir& dir, const std::string& args, const std::string& env = "") {
    BinaryRun r;
    std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + env + " '" GLIMMERPOP_BINARY "' " + args + " >'" +
                      (dir / "stdout.txt") + "' 2>'" + (dir / "stderr.txt") + "'";
    int status = std::system(cmd.c_str());
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadAll(dir / "stdout.txt");
    r.err = ReadAll(dir / "stderr.txt");
    return r;
}

// A session script played by the program headless: `script` is written to
// `dir`/`name`, the save data lives in `dir`/data and the report is read back
// from `dir`/report.json. `args` come first (a sub-command, --level 4 ...).
struct ScriptRun {
    BinaryRun run;
    std::string report;
};

inline ScriptRun RunScript(const TempDir& dir, const std::string& args, const std::string& name,
                           const std::string& script, const std::string& env = "") {
    dir.Write(name, script);
    ScriptRun r;
    r.run = RunGlimmerpop(dir, args + " --headless --data-dir '" + (dir / "data") + "' --script '" + (dir / name) +
                                   "' --report '" + (dir / "report.json") + "'",
                          env);
    r.report = ReadAll(dir / "report.json");
    return r;
}

// A copy of the shipped assets in `dir`/assets with some level files
// replaced, for runs of the program that need levels of their own.
inline std::string AssetsWith(const TempDir& dir, const std::vector<std::pair<int, std::string>>& levels) {
    namespace fs = std::filesystem;
    fs::path to = dir.path() / "assets";
    fs::copy(GLIMMERPOP_TEST_ASSETS, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    for (auto& [n, text] : levels) std::ofstream(to / "Levels" / (std::to_string(n) + ".txt"), std::ios::binary) << text;
    return to.string();
}

// The value of a key in a report's "prefs", as its JSON text ("" when absent).
inline std::string ReportValue(const std::string& report, const std::string& key) {
    size_t at = report.find("\"" + key + "\": ");
    if (at == std::string::npos) return "";
    at += key.size() + 4;
    size_t end = report.find_first_of(",}", at);
    return report.substr(at, end - at);
}

}  // namespace gp::test
