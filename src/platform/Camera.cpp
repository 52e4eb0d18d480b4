/*
 * Maps screen pixels to world points and back for orthographic cameras, and picks the camera a
 * scene is seen through. Enabled cameras sit in one list shared by the whole process, which
 * enabling, disabling and destruction keep up to date and MainOf walks. Each point conversion
 * builds a fresh View from the object's position and rotation, the camera's size and the canvas
 * layout area. Nothing is cached, so a moved camera or a changed banner strip counts from the next
 * call.
 */
#include "platform/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Scene.h"

namespace gp {
namespace {
// Enabled cameras in the order they were switched on; a camera is looked up
// many times a frame (aiming, pointer tests), a walk of the scene would cost.
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}

// Harmless for a camera that is not listed.
void Forget(Camera* c) {
    auto& v = Enabled();
    v.erase(std::remove(v.begin(), v.end(), c), v.end());
}

struct View {
    Vector2 centre;
    float cosR = 1, sinR = 0;
    float unitsPerPixel = 0;
};

// Height in pixels of the view's rectangle on a screen of that size: it
// fits the game's layout area (the screen less a banner's strip).
float ViewHeight(float aspect, Vector2 screen) {
    const Rect area = Canvas::LayoutArea(screen);
    float h = area.height > 0 ? area.height : 1;
    // A shape too wide for the area is limited by its width: aspect 0.75 in a 1080 x 1920 area
    // gives 1080 / 0.75 = 1440 pixels of height.
    if (aspect > 0 && area.width > 0) h = std::min(h, area.width / aspect);
    return h;
}

// The middle of the layout area, where the camera's centre is drawn.
Vector2 Middle(Vector2 screen) {
    const Rect area = Canvas::LayoutArea(screen);
    return {area.x + area.width * 0.5f, area.y + area.height * 0.5f};
}

View MakeView(const GameObject* o, float size, float aspect, Vector2 screen) {
    View v;
    // The size is half the view height, hence the 2: size 5 over 1000 pixels is 0.01 units per
    // pixel.
    v.unitsPerPixel = 2 * size / ViewHeight(aspect, screen);
    if (o) {
        v.centre = o->position().xy();
        float r = o->rotation() * kDeg2Rad;
        v.cosR = std::cos(r);
        v.sinR = std::sin(r);
    }
    return v;
}

Vector3 ScreenToWorld(const View& v, Vector2 p, Vector2 screen) {
    const Vector2 m = Middle(screen);
    float lx = (p.x - m.x) * v.unitsPerPixel;
    // Subtracted the other way round from x, because screen y runs down and world y up.
    float ly = (m.y - p.y) * v.unitsPerPixel;
    return {v.centre.x + v.cosR * lx - v.sinR * ly, v.centre.y + v.sinR * lx + v.cosR * ly, 0};
}
}  // namespace

// The list holds plain pointers, so a camera must leave it before its memory goes.
Camera::~Camera() { Forget(this); }

void Camera::OnEnable() {
    // Removing first keeps a camera from being listed twice and puts it at the end of the order.
    Forget(this);
    Enabled().push_back(this);
}

void Camera::OnDisable() { Forget(this); }

Camera* Camera::MainOf(const Scene* scene) {
    Camera* first = nullptr;
    for (Camera* c : Enabled()) {
        if (!c->isActiveAndEnabled() || (scene && c->scene() != scene)) continue;
        if (c->gameObject()->CompareTag("MainCamera")) return c;
        // Only a fallback: the walk goes on, since a tagged camera later in the list still wins.
        if (!first) first = c;
    }
    return first;
}

float Camera::PixelsPerUnit(Vector2 screenSize) const {
    return ViewHeight(aspect, screenSize) / (2 * (orthographicSize > 1e-6f ? orthographicSize : 1e-6f));
}

Rect Camera::Viewport(Vector2 screen) const {
    const Rect area = Canvas::LayoutArea(screen);
    if (aspect <= 0) return area;
    // With aspect 0.5 in a 1080 x 1920 area the view is 960 x 1920, leaving 60 pixels on either
    // side.
    float h = ViewHeight(aspect, screen), w = std::min(area.width, h * aspect);
    return {area.x + (area.width - w) / 2, area.y + (area.height - h) / 2, w, h};
}

Vector3 Camera::ScreenToWorldPoint(Vector2 p) const { return ScreenToWorldPoint(p, Input::screenSize()); }
Vector2 Camera::WorldToScreenPoint(Vector3 w) const { return WorldToScreenPoint(w, Input::screenSize()); }

Vector3 Camera::ScreenToWorldPoint(Vector2 p, Vector2 screen) const {
    return ScreenToWorld(MakeView(gameObject(), orthographicSize, aspect, screen), p, screen);
}

Vector2 Camera::WorldToScreenPoint(Vector3 w, Vector2 screen) const {
    View v = MakeView(gameObject(), orthographicSize, aspect, screen);
    float dx = w.x - v.centre.x, dy = w.y - v.centre.y;
    // The camera's rotation undone, the inverse of the turn in ScreenToWorld.
    float lx = v.cosR * dx + v.sinR * dy, ly = -v.sinR * dx + v.cosR * dy;
    const Vector2 m = Middle(screen);
    return {m.x + lx / v.unitsPerPixel, m.y - ly / v.unitsPerPixel};
}

Vector3 Camera::ScreenToWorldMain(const Scene& scene, Vector2 p) {
    if (Camera* c = MainOf(&scene)) return c->ScreenToWorldPoint(p);
    Vector2 screen = Input::screenSize();
    return ScreenToWorld(MakeView(nullptr, 5, 0, screen), p, screen);
}

}  // namespace gp
