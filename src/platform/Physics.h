#pragma once
// Placeholder of the physics world; the Box2D-backed world replaces it.
namespace gp {
class Scene;
class PhysicsWorld final {
public:
    explicit PhysicsWorld(Scene& scene) : scene_(scene) {}
    void Step(float) {}
    void DispatchEvents() {}
    void DispatchPointer() {}
    Scene& scene() { return scene_; }

private:
    Scene& scene_;
};
}  // namespace gp
