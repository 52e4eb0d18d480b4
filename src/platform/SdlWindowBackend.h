#pragma once
// The game in a desktop window: a resizable portrait window drawn at its
// real pixel size (a high-DPI drawable where the desktop scales windows),
// mouse, touch, keys and hot-plugged gamepads (SDL's game-controller
// interface and its built-in mapping database) fed to Input, F11 between
// window and full screen, and game frames of exactly kFrameTime counted off
// the wall clock (an accumulator), so the window plays the same game as
// headless. The picture is drawn after the last frame that is due, at most
// at the display's rate and only when it changed; between frames the loop
// sleeps. Drawing goes through the graphics card's renderer with vsync, or
// SDL's software renderer where the card's would itself draw in software.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/Backend.h"
#include "platform/QuitSignals.h"
#include "platform/Vec.h"

struct SDL_Window;
struct SDL_Renderer;
struct _SDL_GameController;
union SDL_Event;

namespace gp {

// Where the window is and how big, to open it there again next time: the
// size and place it has as a window (kept while it is full screen), and
// whether it is full screen.
struct WindowPlacement {
    int x = 0, y = 0;           // screen coordinates of the top-left corner
    int width = 0, height = 0;  // window coordinates (the desktop's, not pixels)
    bool fullscreen = false;
    bool operator==(const WindowPlacement&) const = default;
};

class SdlWindowBackend final : public Backend {
public:
    static constexpr float kLongestFrame = 0.1f;  // seconds; a longer pause (a dragged window) counts as this

    // Where the backend reads the time and how it waits; tests give their own.
    struct Clock {
        std::function<double()> now;          // seconds, never going back
        std::function<void(double)> sleep;    // for about that many seconds
    };

    SdlWindowBackend();
    ~SdlWindowBackend() override;

    // Fails with a message suggesting xvfb-run or --headless when there is no display.
    bool Init(const BackendOptions& options) override;
    void PumpEvents() override;
    int TakeDueFrames() override;
    void WaitForFrame() override;
    void Present(Scene& scene) override;
    bool quitRequested() const override { return quit_ || QuitSignals::Raised(); }
    bool minimised() const override { return minimised_; }
    Renderer* renderer() override { return renderer_.get(); }

    WindowPlacement placement() const;
    void SetFullscreen(bool on);
    // Pixels drawn per window coordinate (2 on a desktop scaled to 200 %).
    Vector2 pixelScale() const { return pixelsPerWindowUnit_; }

    // One SDL event to Input (PumpEvents does this for every waiting event).
    void Handle(const SDL_Event& e);
    void SetClock(Clock clock);
    // Frames are shown at most this often (seconds; the display's refresh).
    double presentInterval() const { return presentInterval_; }

    // Whether a renderer draws in software although it claims to be a
    // graphics card's (OpenGL on Mesa's llvmpipe, softpipe or swrast).
    static bool DrawsInSoftware(SDL_Renderer* renderer);
    // Whether the display can draw through a graphics card at all (X11:
    // it offers DRI2 or DRI3); asked without loading any OpenGL driver.
    static bool HasDirectRendering();
    // How much the desktop scales what it shows where SDL does not do it
    // itself: on X11 the font resolution Xft.dpi over 96 (2 at 192), else 1.
    static double DesktopScale();

private:
    SDL_Renderer* CreateSdlRenderer(const BackendOptions& options);
    void RefreshScreenSize();
    Vector2 ToScreen(float windowX, float windowY) const;
    void NoteWindowed();
    void HandleController(const SDL_Event& e);

    SDL_Window* window_ = nullptr;
    std::map<int, _SDL_GameController*> pads_;  // by joystick instance id
    bool padsStarted_ = false;
    bool minimised_ = false;
    WindowPlacement windowed_;  // the last place and size as a window
    std::unique_ptr<Renderer> renderer_;
    bool videoStarted_ = false;
    bool quit_ = false;
    Clock clock_;
    double last_ = -1;      // clock time of the last count of due frames; < 0 before the first
    double owed_ = 0;       // seconds of game time not yet run as frames
    double lastShown_ = -1e9;
    double presentInterval_ = 1.0 / 60;
    Vector2 pixelsPerWindowUnit_{1, 1};  // renderer pixels per window coordinate
    Vector2 output_{540, 960};
};

}  // namespace gp
