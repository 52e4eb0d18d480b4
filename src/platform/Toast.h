#pragma once
// A short message at the bottom of the screen, over everything, that goes
// away by itself: how a service says "copied" or "signed in". One at a
// time in a scene; a new one replaces the one shown. It lives on an object
// of its own that survives scene loads.
#include <string>

namespace gp {

class Scene;

class Toast final {
public:
    static constexpr float kSeconds = 2.5f;
    static void Show(Scene& scene, const std::string& text, float seconds = kSeconds);
    // The text shown now, "" when none (tests, the session report).
    static std::string Shown(const Scene& scene);
};

}  // namespace gp
