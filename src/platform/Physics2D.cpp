/*
 * Hands each scene query to that scene's physics world and keeps the table of which layers touch.
 * The single-result queries run the full search and take its front, so they cost as much and rely
 * on its nearest-first order. The table is one per process, shared by all scenes, and its version
 * number shows a reader that it changed.
 */
#include "platform/Physics2D.h"

#include <array>

#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Scene.h"

namespace gp {
namespace {
constexpr int kLayers = 32;

// Bit b of rows[a] tells whether layers a and b touch. The version starts at 1, so a world that
// remembers 0 sees the first table as new.
struct Matrix {
    std::array<uint32_t, kLayers> rows;
    uint64_t version = 1;
    Matrix() { rows.fill(0xFFFFFFFFu); }
};
Matrix& TheMatrix() {
    static Matrix m;
    return m;
}

bool ValidLayer(int layer) { return layer >= 0 && layer < kLayers; }

}  // namespace

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Scene& scene, Vector2 centre, float radius, uint32_t layerMask) {
    return scene.physics().OverlapCircleAll(centre, radius, layerMask);
}

Collider2D* Physics2D::OverlapCircle(Scene& scene, Vector2 centre, float radius, uint32_t layerMask) {
    auto all = OverlapCircleAll(scene, centre, radius, layerMask);
    return all.empty() ? nullptr : all.front();
}

Collider2D* Physics2D::OverlapPoint(Scene& scene, Vector2 point, uint32_t layerMask) {
    return scene.physics().OverlapPoint(point, layerMask);
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Scene& scene, Vector2 origin, Vector2 direction, float distance,
                                                uint32_t layerMask) {
    return scene.physics().RaycastAll(origin, direction, distance, layerMask);
}

RaycastHit2D Physics2D::Raycast(Scene& scene, Vector2 origin, Vector2 direction, float distance, uint32_t layerMask) {
    auto all = RaycastAll(scene, origin, direction, distance, layerMask);
    return all.empty() ? RaycastHit2D{} : all.front();
}

std::vector<RaycastHit2D> Physics2D::LinecastAll(Scene& scene, Vector2 start, Vector2 end, uint32_t layerMask) {
    return scene.physics().LinecastAll(start, end, layerMask);
}

RaycastHit2D Physics2D::Linecast(Scene& scene, Vector2 start, Vector2 end, uint32_t layerMask) {
    auto all = LinecastAll(scene, start, end, layerMask);
    return all.empty() ? RaycastHit2D{} : all.front();
}

void Physics2D::SyncTransforms(Scene& scene) {
    scene.physics().SyncTransforms();
}

void Physics2D::SetLayerCollision(int a, int b, bool collide) {
    if (!ValidLayer(a) || !ValidLayer(b)) {
        Log::Error("layer collision " + std::to_string(a) + "/" + std::to_string(b) + " outside 0..31");
        return;
    }
    Matrix& m = TheMatrix();
    // Setting a value again leaves the version still, so it does not pass for a change.
    if (GetLayerCollision(a, b) == collide) return;
    if (collide) {
        // For layers 3 and 5, row 3 gains bit 5 (0x20) and row 5 gains bit 3 (0x08); with one row
        // alone, the answer would depend on argument order.
        m.rows[size_t(a)] |= 1u << b;
        m.rows[size_t(b)] |= 1u << a;
    } else {
        m.rows[size_t(a)] &= ~(1u << b);
        m.rows[size_t(b)] &= ~(1u << a);
    }
    ++m.version;
}

bool Physics2D::GetLayerCollision(int a, int b) {
    // Also keeps the shift below 32, past which it is undefined.
    if (!ValidLayer(a) || !ValidLayer(b)) return false;
    return (TheMatrix().rows[size_t(a)] >> b) & 1u;
}

void Physics2D::ResetLayerCollisions() {
    Matrix& m = TheMatrix();
    m.rows.fill(0xFFFFFFFFu);
    // Counts on instead of restarting at 1, which a reader could mistake for a version already
    // seen.
    ++m.version;
}

uint64_t Physics2D::layerCollisionVersion() { return TheMatrix().version; }

}  // namespace gp
