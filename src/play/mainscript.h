#pragma once
// The controller of one played level, on the main camera: score, stars,
// the shot in flight, the launcher slots, the colours left on the board;
// each frame it decides whether the level is won or out of shots, and it
// holds play while destroyed bubbles are still disappearing.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <unordered_set>
#include <vector>

#include "bubbles/Ball.h"
#include "core/ItemEnums.h"
#include "core/GameState.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vec.h"

namespace gp {

class creatorBall;
class PowerupEffects;
class Square;
class GameObject;

class mainscript final : public Component {
public:
    static mainscript* Instance() { return inst_; }
    // The level's score. Kept in 64 bits: the readers bound every number a
    // level and the item table give, but the bonus shots and falls add up.
    static int64_t score;
    static int64_t Score() { return score; }
    static void SetScore(int64_t s) { score = s; }
    static std::map<int, ItemColor> colorsDict;  // colours now on the board
    static Vector3 lastBall;                     // where the last shot stopped

    int currentLevel = 1;
    Ref<Ball> lauchingBall;                  // the bubble in the catapult
    Ref<GameObject> newBall;                 // the bubble in flight
    Ref<GameObject> newBall2;                // the last launched bubble, until the shot is closed
    Ref<GameObject> boxCatapult, boxSecond, boxFirst;
    Ref<creatorBall> creator;                // the board builder on "Creator"
    int stars = 0;
    std::array<Ref<GameObject>, 3> starsObject;
    float lowerLineAngle = -2.5f;            // lowest height at which a release aims
    std::array<Ref<Ball>, 3> BallOnLine;     // bubbles the aiming line ends on
    std::array<bool, 3> touchTheBorder{};    // the aiming line bounced
    std::array<Ref<Square>, 3> reverseMesh;  // free cell under the top border the line found
    std::array<Vector2, 3> collidingPoints{};
    std::vector<Ref<Ball>> destroyingBalls;
    bool block = false;
    bool blockCheckStarted = false;
    bool ballSwapping = false;
    float deltaTime = 0;
    bool noSound = false;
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
    std::vector<Ref<Ball>> fixedBalls;
    bool destringAloneBall = false;
    bool dropingDown = false;
    Ref<GameObject> perfect;

    int ComboCount() const { return comboCount_; }
    void SetComboCount(int n);

    // The launcher: new bubbles in colours still on the board, and the swap.
    Ball* createFirstBall(Vector3 position);
    static void GetColorsInGame();
    void SetColorsForNewBall();
    void ChangeBoost();
    void swapOver();

    // Matching, the cut-off search and falling.
    void destroyBallsArray(std::vector<Ref<Ball>> b, float speed, bool byPower, std::function<void()> callback);
    Routine DestroyCor(std::vector<Ref<Ball>> b, bool byPower, std::function<void()> callback);
    void SeekAndDestroyAloneBall();
    Routine SeekAndDestroyAloneBallCor();
    void FallBalls(const std::vector<Ball*>& b);
    static bool findInArray(const std::vector<Ref<Ball>>& b, const Ball* destObj);
    // Pops one bubble (a "light" bubble also blasts its row).
    void DestroySingle(GameObject* obj, float speed);

    // Power-ups. The lamps turn the catapult bubble into a power-up bubble;
    // the effects run on the effects component of this object.
    Ref<PowerupEffects> effects;
    void SetPower(Powerups powerup);
    void ShowBlast(Vector3 at, float scale);
    void DestroyAround(Ball* thisBall, int radius, std::function<void()> callback);
    void GrowEffectPub(Ball* thisBall, std::function<void()> callback);
    std::vector<Ball*> GetLine(Ball* ball);
    void DestroyLine(Ball* ball, bool waterEffect, std::function<void()> callback);
    Square* WaterTarget(Ball* ball);
    // Development key D: clears the board.
    void destroyAllballs();

    // The shot gate: a release at `aim` (world) would launch `b` now. It
    // must be the catapult bubble, arrived and not yet launched, with no
    // earlier shot still being closed, the state Playing (or
    // WaitForTarget2), the field at rest, and the aim inside the band
    // above lowerLineAngle and below 6. The aiming line asks it too.
    bool ReleaseWouldShoot(const Ball* b, Vector3 aim) const;

    void BlockGame(ItemColor col);
    // States in which a level is ending or paused; the blocking routine
    // leaves them alone.
    static bool EndsPlay(GameState s);
    Routine GameBlocker();
    Routine getBallsForMesh();
    void connectNearBallsGlobal();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Tells the score bar its fill; the level screen sets it.
    static std::function<void(float)> updateProgressBar;

private:
    void CutOffPass();
    static mainscript* inst_;
    int comboCount_ = 0;
    int destroyListener_ = 0;
};

}  // namespace gp
