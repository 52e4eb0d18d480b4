#pragma once
// The orthographic camera that maps the world onto the screen. The view is
// `orthographicSize` world units from its centre to the top edge; the width
// follows the screen's aspect, or, with a fixed `aspect`, the view is the
// largest rectangle of that shape centred on the screen and the rest of the
// screen is left to bars (a letterbox). The camera object's position and
// rotation move the view. Screen points are pixels with the origin at the
// top-left and y down; world points have y up.
#include "platform/Component.h"
#include "platform/Rect.h"
#include "platform/Vec.h"

namespace gp {

class Scene;

class Camera final : public Component {
public:
    float orthographicSize = 5;  // world units, half the view height
    float aspect = 0;            // width / height of the view; 0 follows the screen
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};

    ~Camera() override;

    // The camera the game sees through: the first enabled camera whose
    // object is tagged "MainCamera", else the first enabled camera; nullptr
    // when there is none. Of that scene's cameras (of every scene's, for null).
    static Camera* MainOf(const Scene* scene);

    // Conversions against Input::screenSize(), the size pointer positions
    // refer to. World points come back on the z = 0 plane.
    Vector3 ScreenToWorldPoint(Vector2 screenPixels) const;
    Vector2 WorldToScreenPoint(Vector3 world) const;
    // The same against an explicit output size in pixels.
    Vector3 ScreenToWorldPoint(Vector2 screenPixels, Vector2 screenSize) const;
    Vector2 WorldToScreenPoint(Vector3 world, Vector2 screenSize) const;
    // Screen pixels per world unit for an output of that size.
    float PixelsPerUnit(Vector2 screenSize) const;
    // The part of an output of that size the view covers, in pixels: the
    // game's layout area (all of it but a banner's strip), or with a fixed
    // aspect the rectangle of that shape centred in it.
    Rect Viewport(Vector2 screenSize) const;

    // Screen to world through the scene's main camera (a size 5 view at the
    // origin when there is none); what the physics pointer test uses.
    static Vector3 ScreenToWorldMain(const Scene& scene, Vector2 screenPixels);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace gp
