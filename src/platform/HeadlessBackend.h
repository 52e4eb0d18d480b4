#pragma once
// Frames with no window and no devices: one game frame due at every ask,
// input only from injection, and drawing only into an offscreen software
// picture: every changed frame when `offscreen` is asked for, otherwise
// only the frames a screenshot is taken of.
#include <memory>

#include "platform/Backend.h"
#include "platform/QuitSignals.h"

namespace gp {

class HeadlessBackend final : public Backend {
public:
    HeadlessBackend();
    ~HeadlessBackend() override;

    bool Init(const BackendOptions& options) override;
    void PumpEvents() override {}
    int TakeDueFrames() override { return 1; }
    void Present(Scene& scene) override;
    bool quitRequested() const override { return QuitSignals::Raised(); }
    Renderer* renderer() override { return renderer_.get(); }

protected:
    bool EnsureRenderer() override;

private:
    BackendOptions options_;
    std::unique_ptr<Renderer> renderer_;
};

}  // namespace gp
