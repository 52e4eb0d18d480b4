#include "bubbles/DrawRealLine.h"

#include "platform/GameObject.h"
#include "platform/LineRenderer.h"
#include "platform/Time.h"

namespace gp {

void DrawRealLine::Start() {
    if (auto* lr = GetComponent<LineRenderer>()) line = lr->ref<LineRenderer>();
    // The renderer is looked up first, so `line` is already set should the base start-up call
    // GeneratePoints.
    AimPath::Start();
}

// One line object serves line 0; the other two lines have nothing to show.
void DrawRealLine::GeneratePoints(int num) {
    LineRenderer* lr = line.get();
    if (num != 0 || !lr) return;
    lr->useWorldSpace = true;
    lr->SetPositionCount(3);
    // All three points begin on one spot, so the line has no length until a path is given.
    for (int i = 0; i < 3; ++i) lr->SetPosition(i, Vector3(waypoints[0]));
}

void DrawRealLine::GeneratePositionsPoints(const std::array<Vector2, 3>& wp, int num) {
    LineRenderer* lr = line.get();
    if (num != 0 || !lr) return;
    TakeLauncherColour();
    lr->SetPositionCount(3);
    for (int i = 0; i < 3; ++i) lr->SetPosition(i, Vector3(wp[size_t(i)]));
    lr->startColor = LineColour();
    lr->endColor = LineColour();
    lr->SetEnabled(true);
    pointsHidden = false;
}

void DrawRealLine::HidePoints(int num) {
    if (LineRenderer* lr = line.get(); lr && num == 0) lr->SetEnabled(false);
}

void DrawRealLine::HideAllPoints() {
    HidePoints(0);
    pointsHidden = true;
}

void DrawRealLine::Update() {
    StepPointer();
    if (LineRenderer* lr = line.get()) lr->textureOffset = {-Time::time, 0};
}

}  // namespace gp
