/*
 * Runs game frames when the backend says they are due. RunLoop calls FrameDriver::Step once per
 * frame number; Step reads events, ticks the scene and draws only where it must. After the tick it
 * runs the posted jobs, and these may call Step again for frames of their own, which RunLoop does
 * not count.
 */
#include "platform/RunLoop.h"

#include "platform/Backend.h"
#include "platform/Context.h"
#include "platform/Input.h"
#include "platform/Scene.h"

#include <vector>

namespace gp {

FrameJobs& FrameJobs::Of(Context& context) { return context.Get<FrameJobs>(); }

void FrameJobs::Post(Job job) { jobs_.push_back(std::move(job)); }

void FrameJobs::RunPending(const Frame& frame) {
    if (running_) return;
    running_ = true;
    // Each job leaves the list before it runs, so it may post another, which this same loop then
    // runs.
    while (!jobs_.empty()) {
        Job job = std::move(jobs_.front());
        jobs_.erase(jobs_.begin());
        job(frame);
    }
    running_ = false;
}

bool FrameDriver::Step() {
    for (;;) {
        while (due_ <= 0) {
            due_ = backend_.TakeDueFrames();
            if (due_ <= 0) backend_.WaitForFrame();
        }
        backend_.PumpEvents();
        if (backend_.quitRequested() || scene_.quitRequested()) return false;
        // A minimised window is the application in the background, as a
        // phone's home key makes it: told once, and no frames run until
        // it is back.
        const bool away = backend_.minimised();
        if (away != minimised_) {
            minimised_ = away;
            scene_.SetApplicationPaused(away);
        }
        if (!away) break;
        // Frames that fell due while minimised are dropped, not made up for on return.
        due_ = 0;
    }
    --due_;
    ++frames_;
    Input::BeginFrame();
    // With three frames due, the first two tick without a picture and the third, at zero left,
    // presents.
    if (due_ == 0 || backend_.screenshotPending())
        scene_.Tick(Backend::kFrameTime, [this] { backend_.Present(scene_); });
    else
        scene_.Tick(Backend::kFrameTime);
    FrameJobs& jobs = FrameJobs::Of(scene_.context());
    if (jobs.pending() && !jobs.running()) jobs.RunPending([this] { return Step(); });
    return true;
}

bool RunLoop(Scene& scene, Backend& backend, const RunOptions& options) {
    FrameDriver driver(scene, backend);
    bool wantShot = !options.screenshotPath.empty();
    bool shotTaken = false;
    for (int frame = 1;; ++frame) {
        bool last = options.frames > 0 && frame >= options.frames;
        // Without a set frame the shot is of the last one, so a run until quit takes it after the
        // loop.
        bool shoot = wantShot && !shotTaken && (options.screenshotFrame > 0 ? frame == options.screenshotFrame : last);
        if (shoot) backend.RequestScreenshot(options.screenshotPath);
        if (options.beforeFrame) options.beforeFrame(frame);
        if (!driver.Step()) break;
        if (shoot) shotTaken = true;
        if (last || scene.quitRequested()) break;
    }
    // Stopped before the frame to capture (a quit): capture the scene as it is.
    if (wantShot && !shotTaken) return backend.SaveScreenshot(scene, options.screenshotPath);
    return !wantShot || backend.lastScreenshotOk();
}

}  // namespace gp
