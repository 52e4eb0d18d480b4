#pragma once
// Fits the camera of the map ("mapNew") and of a level ("game") to the
// screen when the camera is made: for the screen shapes of the table below
// (r = height / width, to two decimals) the view gets the size tuned for
// it and takes the screen's shape, so a taller phone shows more above and
// below rather than shrinking the field; any other shape keeps the scene's
// own view. Later changes of the window's shape are letterboxed.
//
//   r      1.25  1.33  1.5   1.6   1.67  1.78  1.95  2.0   2.06  2.07  2.08  2.09  2.17
//   map    7.02  5.58  7.04  6.79  7.5   7.48  8.24  8.24  8.7   8.7   8.7   -     9
//   game   -     -     -     -     -     7.2   7.8   7.9   8     -     8.15  8.15  9
#include <string>

#include "platform/Component.h"
#include "platform/Vec.h"

namespace gp {

class CameraSize final : public Component {
public:
    // r of a screen of that size in pixels, rounded to two decimals.
    static float RatioOf(Vector2 screen);
    // The view's size for that r in that scene; 0 when the scene keeps its own.
    static float SizeFor(float ratio, const std::string& scene);

    void Awake() override;
};

}  // namespace gp
