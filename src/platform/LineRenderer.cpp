/*
 * Hands out a line's points in world units, passing object-space points through the owning
 * object's transform.
 */
#include "platform/LineRenderer.h"

#include "platform/GameObject.h"

namespace gp {

std::vector<Vector3> LineRenderer::WorldPositions() const {
    if (useWorldSpace || !gameObject()) return positions;
    std::vector<Vector3> out;
    out.reserve(positions.size());
    for (const Vector3& p : positions) out.push_back(gameObject()->TransformPoint(p));
    return out;
}

}  // namespace gp
