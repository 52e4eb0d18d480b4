#pragma once
// What a windowed run reports for scripts/measure-window (--stats FILE):
// JSON lines with the moments the run reached (the window made, the first
// frame of the level shown, the first input the level accepts) and, every
// second, the game frames run and the frames shown so far, with the
// slowest frame the engine's frame clock has timed and how many frames took
// longer than their 1/60 s (FrameClock.h). Times are
// seconds on the system's monotonic clock (CLOCK_MONOTONIC), the clock the
// script reads too.
#include <cstdint>
#include <cstdio>
#include <string>

namespace gp {

class Backend;

class RunStats final {
public:
    // Nothing is written when `path` is empty; a file that cannot be
    // opened is said so once and ignored.
    explicit RunStats(const std::string& path);
    ~RunStats();
    RunStats(const RunStats&) = delete;
    RunStats& operator=(const RunStats&) = delete;

    void Mark(const char* what);
    // After every game frame: notes the first frame shown, the first frame
    // the level takes a shot in, and writes the counts once a second.
    void AfterFrame(const Backend& backend, int64_t frames, bool acceptsInput);

    static double Now();

private:
    std::FILE* file_ = nullptr;
    bool shown_ = false, accepting_ = false;
    double nextCount_ = 0;
};

}  // namespace gp
