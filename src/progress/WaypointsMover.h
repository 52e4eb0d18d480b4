#pragma once
// The character on the map: it walks along the map's path from one
// waypoint to another at `Speed`, on straight lines or, on a curved path,
// along a Catmull-Rom curve through the waypoints (the two points beyond
// each segment clamped at the path's ends). A move asked for while one is
// running is ignored; the callback runs once, on arrival.
#include <functional>

#include "platform/Component.h"
#include "progress/Path.h"
#include "progress/SplineCurve.h"

namespace gp {

class WaypointsMover final : public Component {
public:
    Ref<gp::Path> Path;
    float Speed = 3;  // world units per second

    // Walks from waypoint `from` to waypoint `to` (both points of Path).
    void Move(GameObject* from, GameObject* to, std::function<void()> finishedAction);
    bool IsRunning() const { return _isRunning; }
    // +1 while walking towards higher waypoints, -1 towards lower ones.
    int Direction() const { return _isForwardDirection ? 1 : -1; }
    // Index of the waypoint being approached.
    int NextIndex() const { return _nextInd; }
    // The curve of the current segment (curved paths).
    const SplineCurve& Curve() const { return _splineCurve; }

    void Start() override;
    void Update() override;

private:
    void TakeNextWaypoint();
    void ComputeSegment();
    void MoveLinear(float dt);
    void MoveCurved(float dt);
    void Arrive();

    int _nextInd = 0;
    int _finishInd = 0;
    std::function<void()> _finishedAction;
    SplineCurve _splineCurve;
    float _splineT = 0;
    float _partTime = 1;
    bool _isRunning = false;
    bool _isForwardDirection = false;
};

}  // namespace gp
