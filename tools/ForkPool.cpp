/*
 * Runs numbered jobs in forked children and gathers the text each sends back through its own pipe.
 * Run alternates between starting children up to the worker limit and polling their pipes for what
 * has arrived. The end of a pipe tells that its child is done; `finish` then closes the pipe,
 * reaps the child and turns its exit status into the outcome. Outcomes are stored by job number,
 * whatever order the children end in.
 */
#include "tools/ForkPool.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sched.h>
#include <signal.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace gp {

namespace {

struct Child {
    int job = -1;
    pid_t pid = -1;
    int fd = -1;
    std::string text;
    std::chrono::steady_clock::time_point started;
};

void WriteAll(int fd, const std::string& text) {
    size_t sent = 0;
    while (sent < text.size()) {
        ssize_t n = write(fd, text.data() + sent, text.size() - sent);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        sent += size_t(n);
    }
}

}  // namespace

// At least one worker is needed: with none, Run would never start a job and would loop forever.
ForkPool::ForkPool(int workers, double timeoutSeconds) : workers_(std::max(1, workers)), timeout_(timeoutSeconds) {}

int ForkPool::DefaultWorkers(int cap) {
    cpu_set_t set;
    int n = 1;
    if (sched_getaffinity(0, sizeof set, &set) == 0) n = CPU_COUNT(&set);
    // A cap of 0 or less still gives one worker; 16 cores with a cap of 8 give 8.
    return std::clamp(n, 1, std::max(1, cap));
}

std::vector<ForkOutcome> ForkPool::Run(int count, const std::function<std::string(int)>& job,
                                       const std::function<void(int, const ForkOutcome&)>& done) {
    std::vector<ForkOutcome> out(size_t(std::max(0, count)));
    std::vector<Child> running;
    int next = 0;
    auto finish = [&](Child& c, ForkOutcome o) {
        if (c.fd >= 0) close(c.fd);
        c.fd = -1;
        int status = 0;
        while (waitpid(c.pid, &status, 0) < 0 && errno == EINTR) {
        }
        // An error set by the caller wins over the exit status, so a child killed for its time is
        // not reported as "stopped by signal 9".
        if (o.error.empty()) {
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
                o.ok = true;
                o.text = std::move(c.text);
            } else if (WIFSIGNALED(status)) {
                o.error = "stopped by signal " + std::to_string(WTERMSIG(status));
            } else {
                o.error = "ended with code " + std::to_string(WEXITSTATUS(status));
            }
        }
        out[size_t(c.job)] = o;
        if (done) done(c.job, out[size_t(c.job)]);
    };
    while (next < count || !running.empty()) {
        while (next < count && int(running.size()) < workers_) {
            int pipeFds[2];
            if (pipe(pipeFds) != 0) {
                out[size_t(next)].error = std::string("no pipe: ") + std::strerror(errno);
                if (done) done(next, out[size_t(next)]);
                ++next;
                continue;
            }
            // Output still buffered at the fork would be copied into the child and printed a
            // second time when the child flushes.
            std::fflush(nullptr);
            std::cout.flush();
            std::cerr.flush();
            pid_t pid = fork();
            if (pid == 0) {
                close(pipeFds[0]);
                for (Child& c : running) close(c.fd);
                std::string text = job(next);
                WriteAll(pipeFds[1], text);
                close(pipeFds[1]);
                std::fflush(nullptr);
                _exit(0);
            }
            // The parent must drop its write end before the next fork. While any copy stays open
            // the pipe never reports its end, and the child would seem to run on.
            close(pipeFds[1]);
            if (pid < 0) {
                close(pipeFds[0]);
                out[size_t(next)].error = std::string("no fork: ") + std::strerror(errno);
                if (done) done(next, out[size_t(next)]);
                ++next;
                continue;
            }
            running.push_back({next, pid, pipeFds[0], {}, std::chrono::steady_clock::now()});
            ++next;
        }
        if (running.empty()) continue;
        std::vector<pollfd> fds;
        for (Child& c : running) fds.push_back({c.fd, POLLIN, 0});
        // Wakes at least every 200 ms, so that the time limit is also checked for children that
        // send nothing.
        int ready = poll(fds.data(), fds.size(), 200);
        if (ready < 0 && errno != EINTR) break;
        const auto now = std::chrono::steady_clock::now();
        for (size_t i = 0; i < running.size(); ++i) {
            Child& c = running[i];
            bool ended = false;
            if (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) {
                char buf[65536];
                // A hang-up may leave data in the pipe, so only a read of 0 bytes, or a real
                // error, counts as the end. Longer texts arrive over several passes.
                ssize_t n = read(c.fd, buf, sizeof buf);
                if (n > 0)
                    c.text.append(buf, size_t(n));
                else if (n == 0 || errno != EINTR)
                    ended = true;
            }
            if (ended) {
                finish(c, {});
            } else if (std::chrono::duration<double>(now - c.started).count() > timeout_) {
                kill(c.pid, SIGKILL);
                ForkOutcome o;
                o.error = "ran out of time (" + std::to_string(int(timeout_)) + " s)";
                finish(c, o);
            }
        }
        // Finished children are removed only after the loop, because fds[i] and running[i] must
        // stay paired while it runs.
        running.erase(std::remove_if(running.begin(), running.end(), [](const Child& c) { return c.fd < 0; }),
                      running.end());
    }
    return out;
}

}  // namespace gp
