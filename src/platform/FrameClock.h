#pragma once
// How long the engine's frames take to compute, on the machine's steady
// clock: the scene times each of its frames (input callbacks, physics
// steps, updates, routines, tweens and the drawing it is given), so that
// work done elsewhere (a search on another thread, a program run beside
// the game) can be shown to leave the frames alone. Game time does not
// come from here: frames always simulate Backend::kFrameTime.
#include <cstdint>

namespace gp {

class FrameClock final {
public:
    // A frame's budget: the game time it simulates, 1/60 s.
    static constexpr double kBudgetSeconds = 1.0 / 60.0;

    // Called by Scene::Tick around each frame.
    static void FrameBegan();
    static void FrameEnded();

    // Seconds the last frame took, and the longest since Reset.
    static double lastSeconds();
    static double longestSeconds();
    // Frames timed since Reset, and those that took longer than the budget.
    static int64_t frames();
    static int64_t framesOverBudget();
    static void Reset();
};

}  // namespace gp
