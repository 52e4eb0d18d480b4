#include "platform/RunLoop.h"

#include "platform/Backend.h"
#include "platform/Input.h"
#include "platform/Scene.h"

namespace gp {

bool RunLoop(Scene& scene, Backend& backend, const RunOptions& options) {
    Scene::SetCurrent(&scene);
    bool wantShot = !options.screenshotPath.empty();
    bool shotTaken = false;
    for (int frame = 1;; ++frame) {
        backend.PumpEvents();
        if (backend.quitRequested() || scene.quitRequested()) break;
        bool last = options.frames > 0 && frame >= options.frames;
        bool shoot = wantShot && !shotTaken && (options.screenshotFrame > 0 ? frame == options.screenshotFrame : last);
        if (shoot) backend.RequestScreenshot(options.screenshotPath);
        Input::BeginFrame();
        scene.Tick(backend.FrameTime(), [&] { backend.Present(scene); });
        if (shoot) shotTaken = true;
        if (last || scene.quitRequested()) break;
    }
    // Stopped before the frame to capture (a quit): capture the scene as it is.
    if (wantShot && !shotTaken) return backend.SaveScreenshot(scene, options.screenshotPath);
    return !wantShot || backend.lastScreenshotOk();
}

}  // namespace gp
