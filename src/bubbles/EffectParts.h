#pragma once
// Small components of the power-up effects' objects.
#include "platform/Component.h"
#include "platform/Vec.h"

namespace gp {

class GameObject;

// One leaf of a grow effect: it grows from nothing to its full size when
// it appears and says when it is done, so the column climbs leaf by leaf.
class LeafGrow final : public Component {
public:
    float seconds = 0.1f;  // how long the leaf takes to grow
    bool grown = false;
    // A leaf object that has finished growing (or has no growing to do).
    static bool Grown(const GameObject* leaf);
    void OnEnable() override;
};

// A picture of an effect that grows from `fromScale` to `toScale` times its
// size and fades out over `seconds` each time it is shown; with
// `flickers`, it blinks that many times on the way out (lightning).
class ScaleFade final : public Component {
public:
    float fromScale = 0.5f, toScale = 1.0f;
    float seconds = 0.4f;
    int flickers = 0;
    void Awake() override;
    void OnEnable() override;

private:
    Vector3 size_{1, 1, 1};
    float alpha_ = 1;
};

// Hides its object `seconds` after each time it is shown (the blast
// picture of fire and triple bubbles).
class HideAfter final : public Component {
public:
    float seconds = 1.0f;
    void OnEnable() override;

private:
    Routine Hide();
};

// The flame of a fire bubble: it turns each frame to trail behind the
// bubble's motion, and stands up while the bubble is still.
class FireFlame final : public Component {
public:
    float turnPerSecond = 720;  // degrees per second at most
    void Start() override;
    void LateUpdate() override;

private:
    Vector3 last_;
};

}  // namespace gp
