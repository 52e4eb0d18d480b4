#include "platform/ChildProcess.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>

extern char** environ;

namespace gp {

namespace {

void CloseFd(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

}  // namespace

ChildProcess::~ChildProcess() {
    Kill();
    CloseFd(outFd_);
    CloseFd(errFd_);
}

std::string ChildProcess::SelfPath() {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return "";
    return std::string(buf, size_t(n));
}

bool ChildProcess::Start(const std::vector<std::string>& argv, std::string& error) {
    if (started_) {
        error = "a child process was started already";
        return false;
    }
    if (argv.empty() || argv[0].empty()) {
        error = "no program to run";
        return false;
    }
    int outPipe[2], errPipe[2];
    if (pipe2(outPipe, O_CLOEXEC) != 0) {
        error = std::string("cannot make a pipe: ") + std::strerror(errno);
        return false;
    }
    if (pipe2(errPipe, O_CLOEXEC) != 0) {
        error = std::string("cannot make a pipe: ") + std::strerror(errno);
        close(outPipe[0]);
        close(outPipe[1]);
        return false;
    }
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&files, outPipe[1], 1);
    posix_spawn_file_actions_adddup2(&files, errPipe[1], 2);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // A group of its own, so that Kill reaches the processes it starts; and
    // the signals as a fresh program has them, whatever the game set.
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (int s : {SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGCHLD}) sigaddset(&defaults, s);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    posix_spawnattr_setpgroup(&attr, 0);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);

    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    int rc = posix_spawn(&pid, argv[0].c_str(), &files, &attr, args.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attr);
    close(outPipe[1]);
    close(errPipe[1]);
    if (rc != 0) {
        close(outPipe[0]);
        close(errPipe[0]);
        error = "cannot run " + argv[0] + ": " + std::strerror(rc);
        return false;
    }
    started_ = true;
    pid_ = pid;
    outFd_ = outPipe[0];
    errFd_ = errPipe[0];
    fcntl(outFd_, F_SETFL, fcntl(outFd_, F_GETFL) | O_NONBLOCK);
    fcntl(errFd_, F_SETFL, fcntl(errFd_, F_GETFL) | O_NONBLOCK);
    return true;
}

void ChildProcess::ReadFrom(int& fd, std::string& into) {
    if (fd < 0) return;
    char buf[4096];
    for (;;) {
        ssize_t n = read(fd, buf, sizeof buf);
        if (n > 0) {
            into.append(buf, size_t(n));
            continue;
        }
        if (n == 0) CloseFd(fd);  // the child's end is closed
        else if (errno == EINTR) continue;
        else if (errno != EAGAIN && errno != EWOULDBLOCK) CloseFd(fd);
        return;
    }
}

void ChildProcess::Reap(bool wait) {
    if (pid_ <= 0) return;
    // Looked at without reaping first: while the child is unreaped its
    // number cannot be taken by another process, so its group can still
    // be told to stop (whatever it started and left behind).
    siginfo_t info{};
    if (waitid(P_PID, id_t(pid_), &info, WEXITED | WNOWAIT | (wait ? 0 : WNOHANG)) != 0 || info.si_pid == 0) return;
    kill(-pid_, SIGKILL);
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) {
        exitCode_ = WEXITSTATUS(status);
        signal_ = 0;
    } else {
        exitCode_ = -1;
        signal_ = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }
    pid_ = -1;
}

bool ChildProcess::Poll(double seconds) {
    if (!started_) return false;
    pollfd fds[2];
    int n = 0;
    for (int fd : {outFd_, errFd_})
        if (fd >= 0) fds[n++] = {fd, POLLIN, 0};
    if (n > 0 && pid_ > 0) {
        int ms = seconds <= 0 ? 0 : int(seconds * 1000 + 0.5);
        poll(fds, nfds_t(n), ms);
    } else if (pid_ > 0 && seconds > 0) {
        // Both pipes are closed but the child has not ended yet.
        usleep(useconds_t(seconds * 1e6));
    }
    ReadFrom(outFd_, out_);
    ReadFrom(errFd_, err_);
    Reap(false);
    if (pid_ <= 0) {
        // What it wrote before ending is still in the pipes.
        ReadFrom(outFd_, out_);
        ReadFrom(errFd_, err_);
        CloseFd(outFd_);
        CloseFd(errFd_);
    }
    return pid_ > 0;
}

std::vector<std::string> ChildProcess::TakeLines() {
    std::vector<std::string> lines;
    for (;;) {
        size_t end = out_.find('\n', taken_);
        if (end == std::string::npos) break;
        lines.push_back(out_.substr(taken_, end - taken_));
        taken_ = end + 1;
    }
    // Once the child has ended, its last line needs no line feed.
    if (pid_ <= 0 && outFd_ < 0 && taken_ < out_.size()) {
        lines.push_back(out_.substr(taken_));
        taken_ = out_.size();
    }
    return lines;
}

void ChildProcess::Kill() {
    if (pid_ <= 0) return;
    kill(-pid_, SIGKILL);
    kill(pid_, SIGKILL);
    Reap(true);
    CloseFd(outFd_);
    CloseFd(errFd_);
}

}  // namespace gp
