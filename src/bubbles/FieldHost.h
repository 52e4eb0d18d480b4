#pragma once
// The play controller as the bubbles see it: the state of play a bubble
// reads and writes (the shot in flight and the launcher, what the aiming
// line found, the field's borders, the matching bookkeeping, the score)
// and what a bubble asks the controller to do (pop, set off power-ups,
// close a shot). The controller (play/mainscript.h) is the one FieldHost;
// it registers itself when it wakes, and the bubbles reach it through
// Instance(). It answers the board's questions about bubbles here too.
#include <array>
#include <cstdint>
#include <functional>
#include <unordered_set>
#include <vector>

#include "board/BoardHost.h"
#include "bubbles/Ball.h"
#include "platform/Ref.h"
#include "platform/Vec.h"

namespace gp {

class GameObject;
class Square;

class FieldHost : public BoardHost {
public:
    static FieldHost* Instance() { return field_; }

    // The level's score. Kept in 64 bits: the readers bound every number a
    // level and the item table give, but the bonus shots and falls add up.
    static int64_t score;
    static Vector3 lastBall;                 // where the last shot stopped

    Ref<Ball> lauchingBall;                  // the bubble in the catapult
    Ref<GameObject> newBall;                 // the bubble in flight
    Ref<GameObject> newBall2;                // the last launched bubble, until the shot is closed
    Ref<GameObject> boxCatapult, boxSecond, boxFirst;
    bool ballSwapping = false;               // the catapult bubble is changing places
    float lowerLineAngle = -2.5f;            // lowest height at which a release aims
    std::array<Ref<Ball>, 3> BallOnLine;     // bubbles the aiming line ends on
    std::array<bool, 3> touchTheBorder{};    // the aiming line bounced
    std::array<Ref<Square>, 3> reverseMesh;  // free cell under the top border the line found
    std::array<Vector2, 3> collidingPoints{};
    std::vector<Ref<Ball>> destroyingBalls;
    float dropDownTime = 0;                  // seconds; 0 switches the delayed relink off
    float bottomBorder = -6.0f, leftBorder = -3.35f, rightBorder = 3.68f;
    // World height at which a shot on a round level stops: the top edge of
    // the field in view, just under the top bar (the scene's
    // "borderForRoundedLevels" line). A round level has no top border to
    // stop a shot, and a shot that flew on would land out of sight.
    float roundTopBorder = 5.6f;
    Ref<GameObject> TopBorder;
    Ref<GameObject> Balls;                   // "-Ball"
    Ref<Ball> latestLaunchedBall;
    Ref<Ball> checkBall;
    AnimTable animTable;

    // Matching bookkeeping.
    int bounceCounter = 0;
    int countOfPreparedToDestroy = 0;
    std::vector<Ref<Ball>> controlArray;
    std::unordered_set<const Ball*> controlSet;  // the same bubbles, for quick membership during a search
    bool dropingDown = false;

    virtual int ComboCount() const = 0;
    virtual void SetComboCount(int n) = 0;

    // The shot gate: a release at `aim` (world) would launch `b` now (see
    // the controller).
    virtual bool ReleaseWouldShoot(const Ball* b, Vector3 aim) const = 0;
    // The matches of a shot are popping: the cut-off search that closes
    // every shot starts, and runs again once the pops have gone.
    virtual void CloseShot() = 0;

    // Popping: a group one after another, or one bubble (a "light" bubble
    // also blasts its row).
    virtual void destroyBallsArray(std::vector<Ref<Ball>> b, float speed, bool byPower, std::function<void()> callback) = 0;
    virtual void DestroySingle(GameObject* obj, float speed) = 0;

    // Power-ups' effects; `callback` runs when the effect has ended.
    virtual void ShowBlast(Vector3 at, float scale) = 0;
    virtual void DestroyAround(Ball* thisBall, int radius, std::function<void()> callback) = 0;
    virtual void GrowEffectPub(Ball* thisBall, std::function<void()> callback) = 0;
    virtual void DestroyLine(Ball* ball, bool waterEffect, std::function<void()> callback) = 0;
    virtual Square* WaterTarget(Ball* ball) = 0;

    // The board's questions about bubbles.
    void Bind(Square& cell, Ball& bubble) final;
    void Hold(Square& cell, Ball& bubble) final;
    Ball* MakeBubble(GameObject& made, const ItemKind& kind, const ItemKind* levelKind, bool newball, int row,
                     int nameSuffix) final;
    Ball* BubbleOn(const GameObject& object) const final;
    bool Gone(const Ball& bubble) const final;

protected:
    FieldHost() = default;
    ~FieldHost() = default;
    static void Register(FieldHost* field) {
        field_ = field;
        BoardHost::Register(field);
    }

private:
    static FieldHost* field_;
};

}  // namespace gp
