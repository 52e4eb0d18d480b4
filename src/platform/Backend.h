#pragma once
// What drives frames: where input comes from, how long a frame lasts, and
// where frames are drawn. The window backend is the real game; the headless
// backend runs the same game with no window, no audio device and a fixed
// frame time (tests, the autoplayer, --headless, screenshots).
#include <memory>
#include <string>

namespace gp {

class Renderer;
class Scene;

struct BackendOptions {
    std::string title = "Glimmerpop";
    int width = 540;   // pixels: the window, or the headless offscreen picture
    int height = 960;  // pixels
    bool vsync = true;
    // Headless only: draw frames into an offscreen picture (for screenshots)
    // from the start, rather than only once a screenshot is asked for.
    bool offscreen = false;
};

class Backend {
public:
    virtual ~Backend() = default;

    // False, with the reason logged, when the backend cannot run.
    virtual bool Init(const BackendOptions& options) = 0;
    // Hands waiting events to Input (they take effect at Input::BeginFrame).
    virtual void PumpEvents() = 0;
    // Seconds the coming frame simulates.
    virtual float FrameTime() = 0;
    // Draws the scene (when there is anything to draw to) and shows it.
    virtual void Present(Scene& scene) = 0;
    virtual bool quitRequested() const = 0;
    // The renderer frames are drawn with; nullptr when frames are not drawn.
    virtual Renderer* renderer() = 0;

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

private:
    std::string shotPath_;
    bool shotOk_ = false;
};

}  // namespace gp
