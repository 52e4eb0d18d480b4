/*
 * Works out which part of the screen the game lays out in, and maps reference units to pixels and
 * back within it. The reserved strips are shared by every canvas and camera, and each mapping
 * reads them afresh through Area.
 */
#include "platform/Canvas.h"

#include <algorithm>

namespace gp {

namespace {
float reservedBottom = 0, reservedTop = 0, noticeBottom = 0;

float WholeScale(Vector2 screen) {
    // The floor keeps the scale above zero, as ScreenToReference divides by it.
    return std::max(1e-6f, std::min(screen.x / Canvas::kReferenceWidth, screen.y / Canvas::kReferenceHeight));
}

// The strips lie at the edges of the whole screen's reference box, where
// the adverts' canvas draws the banner: the game's area ends at the strip.
Rect Area(Vector2 screen, bool whole) {
    const float strip = std::max(reservedBottom, noticeBottom);
    if (whole || (strip <= 0 && reservedTop <= 0)) return {0, 0, screen.x, screen.y};
    const float s = WholeScale(screen);
    // On a 1080 x 2400 screen the scale is 1 and the box starts at 240. A bottom strip of 100 then
    // ends the area at 2400 - 240 - 100 = 2060, while the top stays at 0. A strip counts for at
    // most a quarter of the reference height.
    const float boxTop = (screen.y - Canvas::kReferenceHeight * s) * 0.5f;
    const float top = reservedTop > 0 ? boxTop + std::min(reservedTop, Canvas::kReferenceHeight / 4) * s : 0;
    const float bottom =
        strip > 0 ? screen.y - boxTop - std::min(strip, Canvas::kReferenceHeight / 4) * s : screen.y;
    // At least one pixel high, however small the screen.
    return {0, top, screen.x, std::max(1.f, bottom - top)};
}
}  // namespace

void Canvas::Reserve(float bottom, float top) {
    reservedBottom = std::max(0.f, bottom);
    reservedTop = std::max(0.f, top);
}
float Canvas::ReservedBottom() { return reservedBottom; }
void Canvas::ReserveForNotice(float bottom) { noticeBottom = std::max(0.f, bottom); }
float Canvas::ReservedTop() { return reservedTop; }

Rect Canvas::LayoutArea(Vector2 screen) { return Area(screen, false); }

float Canvas::ScaleFor(Vector2 screen, bool whole) {
    const Rect a = Area(screen, whole);
    return WholeScale({a.width, a.height});
}

Vector2 Canvas::ReferenceToScreen(Vector2 r, Vector2 screen, bool whole) {
    const Rect a = Area(screen, whole);
    const float s = WholeScale({a.width, a.height});
    return {a.x + a.width * 0.5f + r.x * s, a.y + a.height * 0.5f - r.y * s};
}

Vector2 Canvas::ScreenToReference(Vector2 p, Vector2 screen, bool whole) {
    const Rect a = Area(screen, whole);
    const float s = WholeScale({a.width, a.height});
    return {(p.x - a.x - a.width * 0.5f) / s, (a.y + a.height * 0.5f - p.y) / s};
}

}  // namespace gp
