#pragma once
// Game time in seconds. Inside a physics step `time` reads the fixed-step
// clock, as game code written against a fixed-step engine expects.
#include <cstdint>

namespace gp {

struct Time final {
    static constexpr float fixedDeltaTime = 0.02f;   // seconds per physics step
    static constexpr float maximumDeltaTime = 0.3333333f;  // longest frame simulated

    static float time;            // seconds since the scene clock started
    static float deltaTime;       // seconds of the current frame (fixedDeltaTime in a step)
    static float fixedTime;       // time at the current (or last) physics step
    static float unscaledTime;    // wall-clock-driven time, same as time here
    static int64_t frameCount;    // frames begun since start
    static int64_t fixedStepCount;  // physics steps begun since start
    static bool inFixedStep;

    static void Reset();
};

}  // namespace gp
