#pragma once
// What drives frames: where input comes from, when game frames are due, and
// where frames are drawn. The window backend is the real game; the headless
// backend runs the same game with no window, no audio device and no clock
// (tests, the autoplayer, --headless, screenshots). Both run game logic on
// frames of exactly kFrameTime, so the same input gives the same game.
#include <cstdint>
#include <memory>
#include <string>

namespace gp {

class Renderer;
class Scene;

struct BackendOptions {
    std::string title;  // of the window
    int width = 540;   // pixels: the window, or the headless offscreen picture
    int height = 960;  // pixels
    // Window only: where the window opens (screen coordinates of its
    // top-left corner) when `placed`; centred otherwise, and also when that
    // place lies on no display that is connected now.
    bool placed = false;
    int x = 0, y = 0;
    bool fullscreen = false;  // window only: open over the whole screen
    // Window only: the size above is the game's own default, to be grown by
    // the desktop's scale (200 % on a high-DPI screen) where the window
    // system does not scale windows itself.
    bool scaleToDesktop = false;
    bool vsync = true;
    // Headless only: draw frames into an offscreen picture as a window
    // would (when the picture changed), rather than only the frames a
    // screenshot is taken of.
    bool offscreen = false;
    // Window only: "software" draws with SDL's software renderer, "accelerated"
    // with the graphics card's; "auto" takes the card's unless what it offers
    // is itself drawing in software (no graphics card), where SDL's own
    // software renderer costs less.
    std::string renderer = "auto";
};

class Backend {
public:
    static constexpr float kFrameTime = 1.f / 60.f;  // seconds of game time in every frame

    virtual ~Backend() = default;

    // False, with the reason logged, when the backend cannot run.
    virtual bool Init(const BackendOptions& options) = 0;
    // Hands waiting events to Input (they take effect at Input::BeginFrame).
    virtual void PumpEvents() = 0;
    // How many game frames are due now, taken off the backend's count: the
    // window counts its clock (a long pause is not made up in full),
    // headless has one frame due at every ask.
    virtual int TakeDueFrames() = 0;
    // Sleeps until the next game frame is due (the window); headless
    // returns at once.
    virtual void WaitForFrame() {}
    // Draws the scene if it looks different from the frame shown last (or a
    // screenshot is pending) and shows it.
    virtual void Present(Scene& scene) = 0;
    virtual bool quitRequested() const = 0;
    // The window is minimised: the application is in the background and
    // runs no frames until it comes back.
    virtual bool minimised() const { return false; }
    // The renderer frames are drawn with; nullptr when frames are not drawn.
    virtual Renderer* renderer() = 0;

    // Seconds each game frame simulates.
    float FrameTime() const { return kFrameTime; }
    // Frames shown so far (drawn and presented; unchanged frames are not).
    int64_t presentedFrames() const { return presented_; }

    // Writes the next presented frame to a PNG file.
    void RequestScreenshot(const std::string& path);
    bool screenshotPending() const { return !shotPath_.empty(); }
    // Draws the scene as it is now and writes it to a PNG file at once.
    bool SaveScreenshot(Scene& scene, const std::string& path);
    // Whether the last screenshot (requested or saved) was written.
    bool lastScreenshotOk() const { return shotOk_; }

protected:
    // Gives the backend a renderer for screenshots if it has none; false when it cannot.
    virtual bool EnsureRenderer() { return renderer() != nullptr; }
    // Called by Present after drawing, before showing the frame.
    void TakePendingScreenshot();
    void NotePresented() { ++presented_; }

private:
    std::string shotPath_;
    bool shotOk_ = false;
    int64_t presented_ = 0;
};

}  // namespace gp
