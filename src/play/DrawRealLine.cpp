/*
 * Hands the path AimPath cuts to a LineRenderer as its points, switching the renderer on in
 * Present and off in HideAllPoints.
 */
#include "play/DrawRealLine.h"

#include "platform/GameObject.h"
#include "platform/LineRenderer.h"
#include "platform/Time.h"

namespace gp {

void DrawRealLine::Start() {
    if (auto* lr = GetComponent<LineRenderer>()) line = lr->ref<LineRenderer>();
    if (LineRenderer* lr = line.get()) lr->useWorldSpace = true;
    HideAllPoints();
}

// Runs from StepPointer only when the aim or the field changed; the renderer keeps its points
// between calls, and Update only scrolls the texture.
void DrawRealLine::Present() {
    LineRenderer* lr = line.get();
    if (!lr) return;
    std::vector<Vector3> points;
    for (Vector2 p : shown) points.push_back(Vector3(p));
    lr->SetPositions(std::move(points));
    lr->startColor = LineColour();
    lr->endColor = LineColour();
    lr->SetEnabled(true);
}

void DrawRealLine::HideAllPoints() {
    if (LineRenderer* lr = line.get()) lr->SetEnabled(false);
    pointsHidden = true;
}

void DrawRealLine::Update() {
    StepPointer();
    if (LineRenderer* lr = line.get()) lr->textureOffset = {-Time::time, 0};
}

}  // namespace gp
