#pragma once
// The aiming line as a row of marching dots: up to 15 dots along the first
// segment (two thirds of a unit apart) and 20 along the second (half a unit
// apart; 25 while the aim booster is on), in the launcher bubble's colour,
// each with a glow while the aim booster is on. It also tells the heroine
// next to the launcher when the player aims and lets go. The dots are made
// once at start and only moved, shown and hidden afterwards.
#include <array>
#include <string>

#include "bubbles/AimPath.h"
#include "platform/Ref.h"

namespace gp {

class Animator;
class GameObject;

class DrawLine final : public AimPath {
public:
    static constexpr int kFirstDots = 15;   // per line, first segment
    static constexpr int kSecondDots = 25;  // per line, second segment
    static constexpr float kFirstSpacing = 1 / 1.5f;  // world units between dots
    static constexpr float kSecondSpacing = 0.5f;

    Ref<Animator> girlAnim;                  // the heroine ("girlAnim/girlAnim"), when there is one
    std::string pointer = "Prefabs/pointer";  // the dot template
    std::array<std::array<Ref<GameObject>, kFirstDots>, kLines> pointers;
    std::array<std::array<Ref<GameObject>, kSecondDots>, kLines> pointers2;
    std::array<std::array<Ref<GameObject>, kFirstDots>, kLines> pointers3;  // not filled

    // Dots on the second segment: 20, or 25 while the aim booster is on.
    int GetAimPoints() const;

    void GeneratePoints(int num) override;
    void GeneratePositionsPoints(const std::array<Vector2, 3>& waypoints_, int num) override;
    void HidePoints(int num) override;
    void HideAllPoints() override;

    void Start() override;
    void Update() override;
};

}  // namespace gp
