/*
 * Walks an object along the path one waypoint at a time. Move fixes the two ends and the direction
 * and puts the object on the start; Update then advances it by a straight or a curved step. When a
 * step completes its segment, TakeNextWaypoint picks the next index or ends the walk through
 * Arrive, which runs the callback.
 */
#include "progress/WaypointsMover.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace gp {

void WaypointsMover::Start() {
    if (gp::Path* p = Path.get(); p && p->IsCurved) ComputeSegment();
}

void WaypointsMover::Move(GameObject* from, GameObject* to, std::function<void()> finishedAction) {
    if (_isRunning) return;
    gp::Path* p = Path.get();
    const int fromInd = p ? p->IndexOf(from) : -1;
    const int toInd = p ? p->IndexOf(to) : -1;
    if (fromInd < 0 || toInd < 0) {
        Log::Error("the character was asked to walk between points that are not on its path");
        return;
    }
    _finishedAction = std::move(finishedAction);
    _nextInd = fromInd;
    _finishInd = toInd;
    _isForwardDirection = _finishInd > _nextInd;
    gameObject()->SetPosition(Vector3(p->PositionOf(fromInd)));
    _isRunning = true;
    _splineT = 0;
    TakeNextWaypoint();
}

// Move calls this with _nextInd still on the start, so a walk from a waypoint to itself arrives at
// once, inside Move.
void WaypointsMover::TakeNextWaypoint() {
    gp::Path* p = Path.get();
    if (_nextInd == _finishInd) {
        // Cleared before Arrive, since the callback may ask for another walk and Move ignores
        // requests while this flag is set.
        _isRunning = false;
        Arrive();
    } else {
        _nextInd += _isForwardDirection ? 1 : -1;
    }
    if (p && p->IsCurved) ComputeSegment();
}

void WaypointsMover::Arrive() {
    // A curved walk ends on the last point of its curve, a step short of
    // the waypoint; the character stands on the waypoint itself.
    if (gp::Path* p = Path.get()) gameObject()->SetPosition(Vector3(p->PositionOf(_finishInd)));
    // The callback leaves the member before it runs; clearing the member afterwards would wipe a
    // callback stored by a new Move made from inside it.
    auto done = std::move(_finishedAction);
    _finishedAction = nullptr;
    if (done) done();
}

void WaypointsMover::ComputeSegment() {
    gp::Path* p = Path.get();
    const int count = p ? p->count() : 0;
    if (count == 0) return;
    const int s = _isForwardDirection ? 1 : -1;
    // The waypoint being left. Heading forward to 3, base is 2 and the curve uses points 1, 2, 3,
    // 4; heading back to 3, base is 4 and it uses 5, 4, 3, 2.
    const int base = _isForwardDirection ? (_nextInd - 1 + count) % count : (_nextInd + 1 + count) % count;
    auto clamp = [count](int i) { return std::clamp(i, 0, count - 1); };
    _splineCurve = SplineCurve(p->PositionOf(clamp(base - s)), p->PositionOf(base), p->PositionOf(clamp(base + s)),
                               p->PositionOf(clamp(base + 2 * s)));
    const int start = _isForwardDirection ? (_nextInd - 1 + count) % count : _nextInd;
    // The straight distance between the two waypoints sets the duration, so on a bent segment the
    // real speed is somewhat above Speed. The lower bound on Speed avoids a division by zero.
    const float length = Vector2::Distance(p->PositionOf(start), p->PositionOf((start + 1) % count));
    _partTime = length / std::max(Speed, 1e-4f);
}

void WaypointsMover::Update() {
    if (!_isRunning) return;
    gp::Path* p = Path.get();
    if (!p) return;
    if (p->IsCurved)
        MoveCurved(Time::deltaTime);
    else
        MoveLinear(Time::deltaTime);
}

void WaypointsMover::MoveLinear(float dt) {
    const Vector2 here = gameObject()->position().xy();
    const Vector2 target = Path->PositionOf(_nextInd);
    const Vector2 step = (target - here).Normalized() * (Speed * dt);
    // A step that would reach or pass the target lands exactly on it, and the distance left over
    // is dropped.
    if (Vector2::Distance(here, target) > step.Length()) {
        gameObject()->SetPosition(Vector3(here + step));
    } else {
        gameObject()->SetPosition(Vector3(target));
        TakeNextWaypoint();
    }
}

void WaypointsMover::MoveCurved(float dt) {
    // A segment of no length takes no time.
    _splineT += _partTime > 0 ? dt / _partTime : 2;
    if (_splineT > 1) {
        _splineT = 0;
        TakeNextWaypoint();
        return;
    }
    gameObject()->SetPosition(Vector3(_splineCurve.GetPoint(_splineT)));
}

}  // namespace gp
