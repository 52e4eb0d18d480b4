#pragma once
// The map's camera: one finger (or the mouse) drags the view, and when it
// lets go the view glides on, slowing by the factor (1 - 10 x frame time)
// each frame. The view always stays inside `Bounds`. Nothing scrolls while
// a pop-up of the scrollDisabler next to it shows, and a drag that starts
// over the screen interface moves nothing.
//
// The drag of the last frame (`deltaV`) is kept in units of the 1080 x 1920
// reference screen with y up, so a glide covers the same part of the map
// in a window of any size; a finger that holds still before it lifts
// leaves no glide, and a drag that began over the screen interface none.
#include "platform/Bounds2D.h"
#include "platform/Component.h"
#include "platform/Vec.h"

namespace gp {

class Camera;
class scrollDisabler;

class MapCamera final : public Component {
public:
    static constexpr float kGlideDecay = 10;     // per second
    static constexpr float kGlideDivisor = 30;   // reference units of drag per world unit of glide

    Ref<gp::Camera> Camera;  // none: the camera on this object
    Bounds2D Bounds;         // world units; the view stays inside
    Vector2 _prevPosition;   // screen pixels of the last touch
    Vector2 deltaV;          // the last frame's drag, reference units, y up
    bool touched = false;    // a finger is down

    // Moves the view there (world units), kept inside the bounds.
    void SetPosition(Vector2 position);
    // Where a view centred at `position` is kept: inside the bounds, or
    // centred on them along an axis where the view is larger than they are.
    Vector2 Clamp(Vector2 position) const;
    // The view's half size in world units for the current screen.
    Vector2 HalfView() const;
    Vector2 position() const;

    void Update() override;
    void LateUpdate() override;

private:
    gp::Camera* Cam() const;
    void MoveView(Vector2 fromScreen, Vector2 toScreen);
    bool pressOverUi_ = false;  // the mouse went down over the screen interface
};

}  // namespace gp
