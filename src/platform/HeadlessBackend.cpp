/*
 * Init fixes the screen size and Present draws through an offscreen renderer that EnsureRenderer
 * creates once and then reuses.
 */
#include "platform/HeadlessBackend.h"

#include "platform/Input.h"
#include "platform/Renderer.h"

namespace gp {

HeadlessBackend::HeadlessBackend() = default;
HeadlessBackend::~HeadlessBackend() = default;

bool HeadlessBackend::Init(const BackendOptions& options) {
    options_ = options;
    Input::SetScreenSize({float(options.width), float(options.height)});
    return !options.offscreen || EnsureRenderer();
}

bool HeadlessBackend::EnsureRenderer() {
    if (!renderer_) renderer_ = Renderer::CreateOffscreen(options_.width, options_.height);
    return renderer_ != nullptr;
}

void HeadlessBackend::Present(Scene& scene) {
    if (!renderer_) return;
    const bool shot = screenshotPending();
    if (!options_.offscreen && !shot) return;
    // Draw's result decides whether the frame counts as presented; a pending screenshot is taken
    // in either case.
    if (renderer_->Draw(scene, shot)) NotePresented();
    TakePendingScreenshot();
}

}  // namespace gp
