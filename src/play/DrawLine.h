#pragma once
// The aiming line as a row of marching dots half a unit apart along the
// path, every bounce included, in the launcher bubble's colour, each with a
// glow while the long-aim booster is on; the dots flow towards the end. It
// also tells the heroine next to the launcher when the player aims and lets
// go. The dots are made once at start and only moved, shown and hidden.
#include <string>
#include <vector>

#include "play/AimPath.h"
#include "platform/Ref.h"

namespace gp {

class Animator;
class GameObject;

class DrawLine final : public AimPath {
public:
    static constexpr float kSpacing = 0.5f;  // world units between dots
    static constexpr float kMarch = 7.f;     // units per second the dots flow
    static constexpr int kDots = 56;         // enough for the long aim

    Ref<Animator> girlAnim;                  // the heroine ("girlAnim/girlAnim"), when there is one
    std::string pointer = "Prefabs/pointer";  // the dot template
    std::vector<Ref<GameObject>> dots;

    void Present() override;
    void HideAllPoints() override;
    int ShownDots() const;

    void Start() override;
    void Update() override;

private:
    void Place();
    float phase_ = 0;
};

}  // namespace gp
