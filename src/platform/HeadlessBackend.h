#pragma once
// Frames with no window and no devices: a fixed 1/60 s per frame, input only
// from injection, and drawing only into an offscreen software picture once
// a screenshot is wanted (otherwise Present draws nothing).
#include <memory>

#include "platform/Backend.h"

namespace gp {

class HeadlessBackend final : public Backend {
public:
    static constexpr float kFrameTime = 1.f / 60.f;  // seconds

    HeadlessBackend();
    ~HeadlessBackend() override;

    bool Init(const BackendOptions& options) override;
    void PumpEvents() override {}
    float FrameTime() override { return kFrameTime; }
    void Present(Scene& scene) override;
    bool quitRequested() const override { return false; }
    Renderer* renderer() override { return renderer_.get(); }

protected:
    bool EnsureRenderer() override;

private:
    BackendOptions options_;
    std::unique_ptr<Renderer> renderer_;
};

}  // namespace gp
