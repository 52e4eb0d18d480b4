/*
 * Writes timed marks and running counts to a file as JSON lines. An open file_ is the switch for
 * it all: without one, the marking, scene and frame calls return at once. SceneLoaded leaves a
 * name and a frame count behind, which a later AfterFrame turns into the "shown" mark.
 */
#include "app/cli/RunStats.h"

#include <time.h>

#include "platform/Backend.h"
#include "platform/FrameClock.h"

namespace gp {

RunStats::RunStats(const std::string& path) {
    if (path.empty()) return;
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) std::fprintf(stderr, "glimmerpop: --stats: cannot write %s; no figures are kept\n", path.c_str());
}

RunStats::~RunStats() {
    if (file_) std::fclose(file_);
}

double RunStats::Now() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

void RunStats::Mark(const char* what) {
    if (!file_) return;
    std::fprintf(file_, "{\"mark\": \"%s\", \"t\": %.6f}\n", what, Now());
    // Flushed line by line, so a reader sees each mark while the game still runs.
    std::fflush(file_);
}

void RunStats::SceneLoaded(const Backend& backend, const std::string& name) {
    if (!file_) return;
    Mark(("scene " + name).c_str());
    loadedScene_ = name;
    // If 40 frames were presented by now, the scene counts as shown once the count reaches 41.
    presentedAtLoad_ = backend.presentedFrames();
}

void RunStats::AfterFrame(const Backend& backend, int64_t frames, bool acceptsInput) {
    if (!file_) return;
    if (!shown_ && backend.presentedFrames() > 0) {
        shown_ = true;
        Mark("first_frame");
    }
    if (!accepting_ && acceptsInput) {
        accepting_ = true;
        Mark("input_accepted");
    }
    if (!loadedScene_.empty() && backend.presentedFrames() > presentedAtLoad_) {
        Mark(("shown " + loadedScene_).c_str());
        loadedScene_.clear();
    }
    double now = Now();
    if (now < nextCount_) return;
    // Starting from 0, the first call writes at once. The next line is due a second after this
    // one, so a late frame shifts those that follow.
    nextCount_ = now + 1;
    std::fprintf(file_, "{\"t\": %.6f, \"frames\": %lld, \"presented\": %lld, \"slowest\": %.6f, \"overBudget\": %lld}\n",
                 now, (long long)frames, (long long)backend.presentedFrames(), FrameClock::longestSeconds(),
                 (long long)FrameClock::framesOverBudget());
    std::fflush(file_);
}

}  // namespace gp
