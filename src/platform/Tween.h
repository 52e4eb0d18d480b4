#pragma once
// Placeholder of the tween manager; the real one replaces it.
namespace gp {
class Scene;
class GameObject;
class TweenManager final {
public:
    explicit TweenManager(Scene& scene) : scene_(scene) {}
    void Tick(float) {}
    void KillTweensOf(GameObject*) {}
    Scene& scene() { return scene_; }

private:
    Scene& scene_;
};
}  // namespace gp
