#pragma once
// The game in a desktop window: a resizable portrait window, SDL's
// accelerated renderer with vsync (software when there is none), mouse,
// touch and keys fed to Input, and the measured time between frames.
#include <cstdint>
#include <memory>

#include "platform/Backend.h"
#include "platform/Vec.h"

struct SDL_Window;
union SDL_Event;

namespace gp {

class SdlWindowBackend final : public Backend {
public:
    static constexpr float kLongestFrame = 0.1f;  // seconds; longer pauses (a dragged window) count as this

    SdlWindowBackend();
    ~SdlWindowBackend() override;

    // Fails with a message suggesting xvfb-run or --headless when there is no display.
    bool Init(const BackendOptions& options) override;
    void PumpEvents() override;
    float FrameTime() override;
    void Present(Scene& scene) override;
    bool quitRequested() const override { return quit_; }
    Renderer* renderer() override { return renderer_.get(); }

    // One SDL event to Input (PumpEvents does this for every waiting event).
    void Handle(const SDL_Event& e);

private:
    void RefreshScreenSize();
    Vector2 ToScreen(float windowX, float windowY) const;

    SDL_Window* window_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    bool videoStarted_ = false;
    bool quit_ = false;
    uint64_t lastCounter_ = 0;
    Vector2 pixelsPerWindowUnit_{1, 1};  // renderer pixels per window coordinate
    Vector2 output_{540, 960};
};

}  // namespace gp
