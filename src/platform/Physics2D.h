#pragma once
// Scene queries and the layer collision matrix.
//
// The queries act on the physics world of the scene given and bring it up
// to date with the transforms the game has written first. They see only colliders that are enabled, on active
// objects, and whose object's layer is in `layerMask`; triggers are included.
// Results are in a fixed order (nearest first, ties by collider creation
// order), so the same scene always answers the same way. Positions and
// distances are world units.
//
// Rays and lines do not hit a shape they start inside (Box2D's rule).
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/Vec.h"

namespace gp {

class Collider2D;
class Scene;

struct RaycastHit2D {
    Collider2D* collider = nullptr;  // nullptr: nothing was hit
    Vector2 point;                   // where the ray enters the shape
    Vector2 normal;                  // unit surface normal at `point`
    float distance = 0;              // from the ray's origin to `point`
    float fraction = 0;              // `distance` over the cast length, 0..1
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D final {
public:
    static constexpr uint32_t AllLayers = 0xFFFFFFFFu;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // Colliders whose shape overlaps the circle (touching counts), sorted
    // by the distance from `centre` to each collider's centre.
    static std::vector<Collider2D*> OverlapCircleAll(Scene& scene, Vector2 centre, float radius, uint32_t layerMask = AllLayers);
    // The first of OverlapCircleAll, or nullptr.
    static Collider2D* OverlapCircle(Scene& scene, Vector2 centre, float radius, uint32_t layerMask = AllLayers);
    // A collider containing the point (the one whose centre is nearest), or nullptr.
    static Collider2D* OverlapPoint(Scene& scene, Vector2 point, uint32_t layerMask = AllLayers);

    // Every collider the ray crosses within `distance`, nearest first. A
    // zero direction or a distance that is not positive finds nothing. An
    // infinite distance is cut at 1e6 units.
    static std::vector<RaycastHit2D> RaycastAll(Scene& scene, Vector2 origin, Vector2 direction, float distance = Infinity,
                                                uint32_t layerMask = AllLayers);
    // The nearest hit of RaycastAll; an empty hit when there is none.
    static RaycastHit2D Raycast(Scene& scene, Vector2 origin, Vector2 direction, float distance = Infinity,
                                uint32_t layerMask = AllLayers);
    // Every collider the segment from `start` to `end` crosses, nearest to
    // `start` first. A segment of zero length finds nothing.
    static std::vector<RaycastHit2D> LinecastAll(Scene& scene, Vector2 start, Vector2 end, uint32_t layerMask = AllLayers);
    static RaycastHit2D Linecast(Scene& scene, Vector2 start, Vector2 end, uint32_t layerMask = AllLayers);

    // Pushes the transforms, layers and collider changes made since the last
    // step to the physics world now (queries and steps do this themselves).
    static void SyncTransforms(Scene& scene);

    // The collision matrix: whether colliders on layers `a` and `b` touch.
    // Every pair collides until told otherwise; the setting is symmetric and
    // takes effect before the next physics step. Queries ignore it.
    static void SetLayerCollision(int a, int b, bool collide);
    static bool GetLayerCollision(int a, int b);
    static void ResetLayerCollisions();
    // Moves whenever the matrix changes.
    static uint64_t layerCollisionVersion();
};

}  // namespace gp
