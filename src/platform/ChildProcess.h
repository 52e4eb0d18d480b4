#pragma once
// A program run beside the game, its standard output and error gathered as
// they come. Nothing here waits longer than the caller asks for, so a
// worker thread can watch a long run and still notice when it is no longer
// wanted. The child runs in a process group of its own: stopping it stops
// every process it started too. The child starts with the nice value of
// the thread that starts it (on Linux each thread has its own), so a
// thread that lowers its priority first hands the lower priority on.
//
// Desktop only: a phone runs no programs beside the game.
#include <string>
#include <sys/types.h>
#include <vector>

namespace gp {

class ChildProcess final {
public:
    ChildProcess() = default;
    ~ChildProcess();  // stops a child still running
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts the program at `argv[0]` (a path, not looked up) with the rest
    // as its arguments. False, with `error` saying why, when it could not.
    bool Start(const std::vector<std::string>& argv, std::string& error);

    // Waits at most `seconds` for output or for the child to end, and adds
    // what came to out() and err(). True while the child runs.
    bool Poll(double seconds);

    // Everything the child wrote so far on standard output and error.
    const std::string& out() const { return out_; }
    const std::string& err() const { return err_; }
    // Takes the complete lines written to standard output so far (without
    // their line feeds), leaving an unfinished last line in place.
    std::vector<std::string> TakeLines();

    bool running() const { return pid_ > 0; }
    bool started() const { return started_; }
    // How it ended: its exit code, or -1 when a signal ended it (signal()).
    int exitCode() const { return exitCode_; }
    int signal() const { return signal_; }

    // Stops the child and everything it started, at once, and waits for it.
    void Kill();

    // The path of the program running now (for a program that runs itself).
    static std::string SelfPath();

private:
    void ReadFrom(int& fd, std::string& into);
    void Reap(bool wait);
    pid_t pid_ = -1;
    int outFd_ = -1;
    int errFd_ = -1;
    bool started_ = false;
    int exitCode_ = 0;
    int signal_ = 0;
    std::string out_, err_;
    size_t taken_ = 0;  // bytes of out_ already handed out as lines
};

}  // namespace gp
