/*
 * Times the outermost frame between FrameBegan and FrameEnded and gathers the results in one
 * shared state; the calls must come in pairs.
 */
#include "platform/FrameClock.h"

#include <algorithm>
#include <chrono>

namespace gp {

namespace {

using Steady = std::chrono::steady_clock;

struct State {
    Steady::time_point began{};
    int depth = 0;  // a frame ticked inside a frame is part of it
    double last = 0;
    double longest = 0;
    int64_t frames = 0;
    int64_t over = 0;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

void FrameClock::FrameBegan() {
    State& s = S();
    if (s.depth++ == 0) s.began = Steady::now();
}

void FrameClock::FrameEnded() {
    State& s = S();
    // An end without a beginning is ignored, and an inner frame's end only lowers the depth.
    if (s.depth == 0 || --s.depth > 0) return;
    s.last = std::chrono::duration<double>(Steady::now() - s.began).count();
    s.longest = std::max(s.longest, s.last);
    ++s.frames;
    if (s.last > kBudgetSeconds) ++s.over;
}

double FrameClock::lastSeconds() { return S().last; }
double FrameClock::longestSeconds() { return S().longest; }
int64_t FrameClock::frames() { return S().frames; }
int64_t FrameClock::framesOverBudget() { return S().over; }

// Leaves `depth` and `began` alone, so a frame already running is still timed in full.
void FrameClock::Reset() {
    State& s = S();
    s.last = s.longest = 0;
    s.frames = s.over = 0;
}

}  // namespace gp
