#pragma once
// A screen-space UI layer. Its objects are laid out in reference units of
// a 1080 x 1920 portrait screen, origin at the screen centre, y up; the
// reference screen is scaled by min(width / 1080, height / 1920) and
// centred, so the whole of it is always visible. Canvases are drawn after
// the world, lowest `sortingOrder` first; inside a canvas parents draw
// before children and siblings in order.
#include "platform/Component.h"
#include "platform/Vec.h"

namespace gp {

class Canvas final : public Component {
public:
    static constexpr float kReferenceWidth = 1080;
    static constexpr float kReferenceHeight = 1920;

    int sortingOrder = 0;

    // Screen pixels per reference unit for a screen of that size.
    static float ScaleFor(Vector2 screenSize);
    // Reference units (origin at the centre, y up) to screen pixels and back.
    static Vector2 ReferenceToScreen(Vector2 reference, Vector2 screenSize);
    static Vector2 ScreenToReference(Vector2 screen, Vector2 screenSize);
};

}  // namespace gp
