#pragma once
// The frame driver shared by the window and headless runs: game frames of
// exactly Backend::kFrameTime when the backend has them due, each with its
// events and input, the picture drawn through the backend after the last
// frame that is due, until done.
#include <functional>
#include <string>
#include <vector>

namespace gp {

class Backend;
class Context;
class Scene;

struct RunOptions {
    int frames = 0;  // stop after this many frames; 0: until quit
    std::string screenshotPath;  // a PNG of the frame named below, when set
    int screenshotFrame = 0;     // 1-based frame to capture; 0: the last frame
    // Called before each frame's events are read, with the 1-based frame
    // number (a scripted session feeds its input here).
    std::function<void(int frame)> beforeFrame;
};

// Work that plays frames itself, such as a demonstration that plays a level
// through the player's own input path: the game posts it from inside a
// frame, and the frame driver runs it right after that frame, handing it a
// function that runs one more frame (false once the program is to stop).
// Frames run inside a job run no other job; one posted meanwhile waits.
class FrameJobs final {
public:
    using Frame = std::function<bool()>;
    using Job = std::function<void(const Frame& frame)>;
    // The jobs of a game (one list per context), which its frame driver runs.
    static FrameJobs& Of(Context& context);
    void Post(Job job);
    bool pending() const { return !jobs_.empty(); }
    bool running() const { return running_; }
    // Runs the jobs waiting, in order (the frame driver calls it).
    void RunPending(const Frame& frame);
    void Clear() { jobs_.clear(); }

private:
    std::vector<Job> jobs_;
    bool running_ = false;
};

// Runs one game frame at a time through a backend, waiting (in the window)
// until it is due. Frames that fall due together run back to back and only
// the last of them is drawn.
class FrameDriver final {
public:
    FrameDriver(Scene& scene, Backend& backend) : scene_(scene), backend_(backend) {}
    // One frame: events, input, the scene's tick and, when it is the last
    // one due (or a screenshot waits), the picture. False, with nothing
    // run, when a quit was asked for. While the window is minimised it
    // waits (the scene hears the application leave and come back).
    bool Step();
    int64_t frames() const { return frames_; }

private:
    Scene& scene_;
    Backend& backend_;
    int due_ = 0;
    int64_t frames_ = 0;
    bool minimised_ = false;
};

// Runs frames until `frames` have passed or a quit is asked for (by the
// backend or the scene). Returns false when a screenshot was asked for
// and could not be written.
bool RunLoop(Scene& scene, Backend& backend, const RunOptions& options);

}  // namespace gp
