/*
 * Both directions share one scale, so they undo each other; the y term flips sign between y-up
 * units and y-down pixels, and the scale's positive floor keeps the division defined.
 */
#include "platform/Canvas.h"

#include <algorithm>

namespace gp {

float Canvas::ScaleFor(Vector2 screen) {
    return std::max(1e-6f, std::min(screen.x / kReferenceWidth, screen.y / kReferenceHeight));
}

Vector2 Canvas::ReferenceToScreen(Vector2 r, Vector2 screen) {
    float s = ScaleFor(screen);
    return {screen.x * 0.5f + r.x * s, screen.y * 0.5f - r.y * s};
}

Vector2 Canvas::ScreenToReference(Vector2 p, Vector2 screen) {
    float s = ScaleFor(screen);
    return {(p.x - screen.x * 0.5f) / s, (screen.y * 0.5f - p.y) / s};
}

}  // namespace gp
