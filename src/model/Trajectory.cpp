#include "model/Trajectory.h"

#include <cmath>
#include <limits>

namespace gp {

namespace {

constexpr float kNever = std::numeric_limits<float>::infinity();
constexpr int kMaxBounces = 64;

// Where along the ray p + t d (d of unit length) a circle of radius r about
// c is first touched, for t >= 0; kNever when it is not. A ray that starts
// inside the circle touches it at once if it moves towards the centre and
// never if it moves away (it is leaving a bubble it grazed).
float RayCircle(Vector2 p, Vector2 d, Vector2 c, float r) {
    const Vector2 q = c - p;
    const float b = Vector2::Dot(q, d);
    const float inside = q.SqrLength() - r * r;
    if (inside <= 0) return b > 0 ? 0.f : kNever;
    if (b <= 0) return kNever;
    const float disc = b * b - inside;
    if (disc < 0) return kNever;
    return b - std::sqrt(disc);
}

}  // namespace

Vector2 ShotPath::At(float distance, Vector2* direction) const {
    if (points.empty()) return {};
    float left = distance < 0 ? 0 : distance;
    for (size_t i = 1; i < points.size(); ++i) {
        const Vector2 a = points[i - 1], b = points[i];
        const float len = Vector2::Distance(a, b);
        if (direction && len > 0) *direction = (b - a) / len;
        if (left <= len || i + 1 == points.size()) return len > 0 ? a + (b - a) * (std::fmin(left, len) / len) : b;
        left -= len;
    }
    return points.back();
}

ShotPath TracePath(const PathSetup& s, std::span<const PathCircle> circles) {
    ShotPath path;
    Vector2 p = s.from;
    Vector2 d = s.direction.Normalized();
    path.points.push_back(p);
    float remaining = s.maxLength;
    for (int bounce = 0; bounce <= kMaxBounces; ++bounce) {
        float tWall = kNever;
        float wallX = 0;
        if (d.x < 0) {
            wallX = s.leftX;
            tWall = (s.leftX - p.x) / d.x;
        } else if (d.x > 0) {
            wallX = s.rightX;
            tWall = (s.rightX - p.x) / d.x;
        }
        if (tWall < 0) tWall = 0;
        const float tTop = s.hasTop && d.y > 0 ? std::fmax(0.f, (s.topY - p.y) / d.y) : kNever;
        const float tMiss = s.hasMiss && d.y > 0 ? std::fmax(0.f, (s.missY - p.y) / d.y) : kNever;
        float tBubble = kNever;
        int touched = -1;
        for (const PathCircle& c : circles) {
            const float t = RayCircle(p, d, c.centre, s.contact);
            if (t < tBubble) {
                tBubble = t;
                touched = c.id;
            }
        }
        // What comes first ends or turns the path; a bubble touched at a
        // wall counts before the wall, the top before a bubble beyond it.
        const float tEnd = std::fmin(std::fmin(tTop, tMiss), tBubble);
        if (tEnd <= tWall && tEnd <= remaining) {
            path.length += tEnd;
            path.points.push_back(p + d * tEnd);
            if (tBubble <= tTop && tBubble <= tMiss) {
                path.end = PathEnd::Bubble;
                path.touched = touched;
            } else {
                path.end = tTop <= tMiss ? PathEnd::Top : PathEnd::Miss;
            }
            return path;
        }
        if (tWall > remaining || tWall == kNever) {
            const float t = remaining;
            path.length += t;
            path.points.push_back(p + d * t);
            return path;
        }
        path.length += tWall;
        remaining -= tWall;
        p = p + d * tWall;
        p.x = wallX;  // on the wall exactly: the mirror is the same on both sides
        d.x = -d.x;
        path.points.push_back(p);
    }
    return path;
}

}  // namespace gp
