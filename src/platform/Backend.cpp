/*
 * Takes screenshots in two ways: a request leaves a path for Present to fulfil through
 * TakePendingScreenshot, while SaveScreenshot draws and writes at once.
 */
#include "platform/Backend.h"

#include "platform/Log.h"
#include "platform/Renderer.h"

namespace gp {

void Backend::RequestScreenshot(const std::string& path) {
    shotPath_ = path;
    shotOk_ = false;
    if (!EnsureRenderer()) {
        Log::Error("screenshot " + path + " not written: nothing to draw with");
        shotPath_.clear();
    }
}

void Backend::TakePendingScreenshot() {
    if (shotPath_.empty()) return;
    Renderer* r = renderer();
    shotOk_ = r && r->SaveScreenshot(shotPath_);
    if (shotOk_) Log::Message("screenshot written to " + shotPath_);
    // Cleared after a failed write as well, so each request gets one attempt.
    shotPath_.clear();
}

bool Backend::SaveScreenshot(Scene& scene, const std::string& path) {
    shotOk_ = false;
    if (!EnsureRenderer()) {
        Log::Error("screenshot " + path + " not written: nothing to draw with");
        return false;
    }
    // Forced, so the picture is drawn even if the scene has not changed.
    renderer()->Draw(scene, /*force=*/true);
    shotOk_ = renderer()->SaveScreenshot(path);
    if (shotOk_) Log::Message("screenshot written to " + path);
    return shotOk_;
}

}  // namespace gp
