#pragma once
// What a windowed run reports for scripts/measure-window (--stats FILE):
// JSON lines with the moments the run reached (the window made, the first
// frame shown, the first input the level accepts, each scene loaded and its
// first frame shown: "scene NAME", "shown NAME") and, every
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
    // the level takes a shot in, the first frame shown of a scene loaded,
    // and writes the counts once a second.
    void AfterFrame(const Backend& backend, int64_t frames, bool acceptsInput);
    // A scene has been built (its first frame is still to be drawn).
    void SceneLoaded(const Backend& backend, const std::string& name);

    static double Now();

private:
    std::FILE* file_ = nullptr;
    bool shown_ = false, accepting_ = false;
    std::string loadedScene_;      // a scene loaded whose first frame is not shown yet
    int64_t presentedAtLoad_ = 0;  // frames shown when it was loaded
    double nextCount_ = 0;
};

}  // namespace gp
