/*
 * Runs a level search as a child process and turns its output into a SolveOutcome. Solve writes
 * the level to a temporary file, lowers the calling thread's priority, starts the program, and
 * then loops until the child ends, the caller cancels or the time limit passes. Only after a
 * normal end are the child's lines searched for an answer. Solve blocks throughout and leaves its
 * thread at the lower priority, so it belongs on a worker thread.
 */
#include "editor/ProcessSolver.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

#include "editor/JsonLine.h"
#include "platform/ChildProcess.h"

namespace gp {

namespace {

// The level in a file of its own that only this search reads.
class TempLevelFile final {
public:
    bool Write(const std::string& text, std::string& error) {
        std::error_code ec;
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "glimmerpop-level-XXXXXX.txt").string();
        if (ec) pattern = "/tmp/glimmerpop-level-XXXXXX.txt";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        // mkstemps fills in the X's within the buffer itself, hence the writable, null-terminated
        // copy of the pattern. The 4 is the length of the ".txt" that follows them.
        int fd = mkstemps(name.data(), 4);
        if (fd < 0) {
            error = std::string("cannot make a temporary file: ") + std::strerror(errno);
            return false;
        }
        // Set as soon as the file exists, so the destructor removes it even when the writing below
        // fails.
        path_ = name.data();
        const char* p = text.data();
        size_t left = text.size();
        while (left > 0) {
            ssize_t n = write(fd, p, left);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                error = "cannot write " + path_ + ": " + std::strerror(errno);
                close(fd);
                return false;
            }
            p += n;
            left -= size_t(n);
        }
        close(fd);
        return true;
    }
    ~TempLevelFile() {
        if (!path_.empty()) unlink(path_.c_str());
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Trailing line ends are dropped first, or text ending in a newline would give an empty line:
// "a\nb\n" gives "b".
std::string LastLine(const std::string& text) {
    std::string t = text;
    while (!t.empty() && (t.back() == '\n' || t.back() == '\r')) t.pop_back();
    size_t nl = t.rfind('\n');
    return nl == std::string::npos ? t : t.substr(nl + 1);
}

std::string Fixed2(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

}  // namespace

ProcessSolver::ProcessSolver(std::string program, int jobs) : program_(std::move(program)), jobs_(std::max(1, jobs)) {}

int ProcessSolver::DefaultJobs() {
    // hardware_concurrency may return 0 when the count is unknown; raising it to 1 keeps the
    // unsigned cores - 1 from wrapping round. One core gives 1 job, four give 3, sixteen give 4.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    return int(std::clamp(cores - 1, 1u, 4u));
}

bool ProcessSolver::ParseAnswer(const std::string& line, SolveOutcome& out) {
    JsonLine json;
    // The "won" key is what marks a line as an answer; without it out is left untouched.
    if (!json.Parse(line) || !json.Has("won")) return false;
    out = {};
    out.shots = int(json.Number("shots"));
    out.stars = int(json.Number("stars"));
    out.score = int(json.Number("score"));
    out.seconds = json.Number("seconds");
    out.aims = json.Strings("aims");
    const std::string error = json.String("error");
    // An error outranks "won": a line that carries both counts as Failed.
    if (!error.empty()) {
        out.kind = SolveOutcome::Kind::Failed;
        out.error = error;
    } else {
        out.kind = json.Bool("won") ? SolveOutcome::Kind::Won : SolveOutcome::Kind::NoWin;
    }
    return true;
}

SolveOutcome ProcessSolver::Solve(const SolveRequest& request, const std::function<bool()>& cancelled,
                                  const std::function<void(const SolveProgress&)>& progress) {
    using Clock = std::chrono::steady_clock;
    SolveOutcome failed;
    failed.kind = SolveOutcome::Kind::Failed;
    TempLevelFile file;
    if (!file.Write(request.levelText, failed.error)) return failed;
    // The search runs beneath the game: lower this thread, which the
    // program inherits (Linux keeps a nice value per thread).
    static thread_local bool lowered = false;
    // Done once per thread; otherwise each further search would add another 10 to the nice value.
    if (!lowered) {
        // getpriority can return -1 as a real nice value, so only errno, cleared beforehand, tells
        // a failure apart.
        errno = 0;
        const int nice = getpriority(PRIO_PROCESS, 0);
        if (errno == 0) setpriority(PRIO_PROCESS, 0, std::min(19, nice + 10));
        lowered = true;
    }
    // Declared after the file and so destroyed before it: the level stays on disk for as long as
    // this object lives.
    ChildProcess child;
    // The budget is passed with two decimals, and the floor of 0.1 keeps a tiny one such as 0.001
    // from being sent as "0.00".
    std::vector<std::string> argv = {program_,  "solve",   "--file", file.path(), "--seed", std::to_string(request.seed),
                                     "--budget", Fixed2(std::max(0.1, request.budgetSeconds)), "--jobs",
                                     std::to_string(jobs_)};
    if (!child.Start(argv, failed.error)) return failed;
    const auto began = Clock::now();
    // The search stops going deeper at its budget, then replays its best
    // wins; well past that it is taken for stuck.
    const double giveUp = request.budgetSeconds * 3 + 60;
    // Only the seconds are filled in while the child runs; shotsDeep stays 0, which means not
    // known.
    SolveProgress p;
    while (child.Poll(0.05)) {
        p.seconds = std::chrono::duration<double>(Clock::now() - began).count();
        if (cancelled()) {
            child.Kill();
            failed.error = "cancelled";
            return failed;
        }
        if (p.seconds > giveUp) {
            child.Kill();
            failed.error = "the search did not end within " + Fixed2(giveUp) + " s";
            return failed;
        }
        if (progress) progress(p);
    }
    SolveOutcome out;
    // Other output is passed over, and the first line that parses as an answer decides.
    for (const std::string& line : child.TakeLines())
        if (ParseAnswer(line, out)) {
            if (out.kind == SolveOutcome::Kind::Failed && out.error.empty()) out.error = LastLine(child.err());
            return out;
        }
    // With no answer line, the last line of the child's error output serves as the reason, and
    // failing that its signal or exit code.
    failed.error = LastLine(child.err());
    if (failed.error.empty())
        failed.error = child.signal() ? "the search stopped on signal " + std::to_string(child.signal())
                                      : "the search gave no answer (exit code " + std::to_string(child.exitCode()) + ")";
    return failed;
}

}  // namespace gp
