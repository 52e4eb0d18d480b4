#pragma once
// One cell of the grid (or one of the launcher slots "boxCatapult",
// "boxSecond" and "boxFirst"). A cell knows its row, column and row offset,
// and the bubble resting in it.
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace gp {

class Ball;
class BoxCollider2D;
class GameObject;

class Square final : public Component {
public:
    Ref<Ball> busy;               // use Busy() / SetBusy()
    float offset = 0;             // 0 for even rows, creatorBall::offsetStep for odd
    Ref<Square> boxFirst;         // launcher slot links
    Ref<Square> boxSecond;
    int row = 0;
    int col = 0;
    Ref<GameObject> aim_boost_effect;  // glow shown on the catapult while the aim booster is on
    BoxCollider2D* boxCollider() const;
    std::string thisName;
    bool enabledWheel = false;
    static bool waitForAnim;      // a swap animation is running

    Ball* Busy() const { return busy.get(); }
    // Binds a bubble to this cell (BoardHost::Bind says what binding does).
    void SetBusy(Ball* b);

    void EnableMeshesAround();
    // On the catapult slot: shows the aim booster's glow while that booster is on.
    void CheckAimBoost();

    void OnEnable() override;
    // The launcher slots take, make and give up bubbles here; grid cells do nothing.
    void Update() override;
    void OnCollisionStay2D(const Collision2D& c) override;
};

}  // namespace gp
