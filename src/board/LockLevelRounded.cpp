#include "board/LockLevelRounded.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "core/SoundBase.h"

namespace gp {

LockLevelRounded* LockLevelRounded::instance_ = nullptr;

void LockLevelRounded::Start() {
    instance_ = this;
    newRot = gameObject()->rotation();
}

void LockLevelRounded::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void LockLevelRounded::Rotate(Vector3, Vector3 _ballPos) {
    Vector3 L{};
    if (GameObject* cat = scene()->Find("Main Camera/boxCatapult"))
        L = cat->position();
    else if (GameObject* c2 = scene()->Find("boxCatapult"))
        L = c2->position();
    Vector3 C = gameObject()->position();
    Vector2 a = (L - _ballPos).xy();
    Vector2 b = (_ballPos - C).xy();
    angle = Vector2::Angle(a, b) * 0.25f;
    if (C.x < _ballPos.x) angle = -angle;
    // A positive angle turns clockwise on screen: our rotations turn
    // counter-clockwise for positive degrees, so the goal goes down.
    newRot = gameObject()->rotation() - angle;
    SoundBase::Play("kreakWheel");
}

// Each frame covers the fraction dt of what is left of the turn, as a
// normalised interpolation of the two rotations.
void LockLevelRounded::Update() {
    float cur = gameObject()->rotation();
    if (cur == newRot) return;
    float t = Time::deltaTime;
    float a0 = cur * kDeg2Rad, a1 = newRot * kDeg2Rad;
    // Rotations about one axis as unit complex numbers; nlerp between them.
    float x = (1 - t) * std::cos(a0 * 0.5f) + t * std::cos(a1 * 0.5f);
    float y = (1 - t) * std::sin(a0 * 0.5f) + t * std::sin(a1 * 0.5f);
    float next = 2 * std::atan2(y, x) * kRad2Deg;
    // Keep the turn continuous around the goal.
    while (next - newRot > 180) next -= 360;
    while (next - newRot < -180) next += 360;
    if (std::fabs(next - newRot) < 1e-3f) next = newRot;
    gameObject()->SetRotation(next);
}

}  // namespace gp
