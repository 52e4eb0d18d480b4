#pragma once
// The frame driver shared by the window and headless runs: events, input,
// one scene frame rendered through the backend, until done.
#include <string>

namespace gp {

class Backend;
class Scene;

struct RunOptions {
    int frames = 0;  // stop after this many frames; 0: until quit
    std::string screenshotPath;  // a PNG of the frame named below, when set
    int screenshotFrame = 0;     // 1-based frame to capture; 0: the last frame
};

// Runs frames until `frames` have passed or a quit is asked for (by the
// backend or the scene). Returns false when a screenshot was asked for
// and could not be written.
bool RunLoop(Scene& scene, Backend& backend, const RunOptions& options);

}  // namespace gp
