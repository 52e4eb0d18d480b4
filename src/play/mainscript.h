#pragma once
// The controller of one played level, on the main camera: score, stars,
// the shot in flight, the launcher slots, the colours left on the board;
// each frame it decides whether the level is won or out of shots, and it
// holds play while destroyed bubbles are still disappearing. The state of
// play the bubbles share with it is its FieldHost side (bubbles/FieldHost.h),
// through which the bubbles and the board below reach it.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "bubbles/Ball.h"
#include "bubbles/FieldHost.h"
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

class mainscript final : public Component, public FieldHost {
public:
    static mainscript* Instance() { return inst_; }
    static int64_t Score() { return score; }
    static void SetScore(int64_t s) { score = s; }

    int currentLevel = 1;
    Ref<creatorBall> creator;                // the board builder on "Creator"
    int stars = 0;
    std::array<Ref<GameObject>, 3> starsObject;
    bool block = false;
    bool blockCheckStarted = false;
    float deltaTime = 0;
    bool noSound = false;

    // Matching bookkeeping (with the FieldHost's).
    std::vector<Ref<Ball>> fixedBalls;
    bool destringAloneBall = false;
    Ref<GameObject> perfect;

    int ComboCount() const override { return comboCount_; }
    void SetComboCount(int n) override;

    // The launcher: new bubbles in colours still on the board, and the swap.
    Ball* createFirstBall(Vector3 position);
    static void GetColorsInGame();
    void SetColorsForNewBall();
    void ChangeBoost();
    void swapOver();

    // Matching, the cut-off search and falling.
    void destroyBallsArray(std::vector<Ref<Ball>> b, float speed, bool byPower, std::function<void()> callback) override;
    Routine DestroyCor(std::vector<Ref<Ball>> b, bool byPower, std::function<void()> callback);
    void SeekAndDestroyAloneBall();
    Routine SeekAndDestroyAloneBallCor();
    // Both: the search now, and again once the shot's pops have gone.
    void CloseShot() override;
    void FallBalls(const std::vector<Ball*>& b);
    static bool findInArray(const std::vector<Ref<Ball>>& b, const Ball* destObj);
    // Pops one bubble (a "light" bubble also blasts its row).
    void DestroySingle(GameObject* obj, float speed) override;

    // Power-ups. The lamps turn the catapult bubble into a power-up bubble;
    // the effects run on the effects component of this object.
    Ref<PowerupEffects> effects;
    void SetPower(Powerups powerup);
    void ShowBlast(Vector3 at, float scale) override;
    void DestroyAround(Ball* thisBall, int radius, std::function<void()> callback) override;
    void GrowEffectPub(Ball* thisBall, std::function<void()> callback) override;
    std::vector<Ball*> GetLine(Ball* ball);
    void DestroyLine(Ball* ball, bool waterEffect, std::function<void()> callback) override;
    Square* WaterTarget(Ball* ball) override;
    // Development key D: clears the board.
    void destroyAllballs();

    // The shot gate: a release at `aim` (world) would launch `b` now. It
    // must be the catapult bubble, arrived and not yet launched, with no
    // earlier shot still being closed, the state Playing (or
    // WaitForTarget2), the field at rest, and the aim inside the band
    // above lowerLineAngle and below 6. The aiming line asks it too.
    bool ReleaseWouldShoot(const Ball* b, Vector3 aim) const override;

    void BlockGame(ItemColor col) override;
    // States in which a level is ending or paused; the blocking routine
    // leaves them alone.
    static bool EndsPlay(GameState s);
    Routine GameBlocker();
    Routine getBallsForMesh();
    void connectNearBallsGlobal() override;
    // The launcher slots' frame (play/LauncherSlots.cpp).
    void StepSlot(Square& slot) override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Tells the score bar its fill; the level screen sets it.
    static std::function<void(float)> updateProgressBar;
    // Whether the back key of this frame is a screen's over the level (a
    // pop-up the key closes, or closed); the shell sets it. Such a key
    // does not pause the level too.
    static std::function<bool()> backKeyTaken;

private:
    void CutOffPass();
    static mainscript* inst_;
    int comboCount_ = 0;
    int destroyListener_ = 0;
};

}  // namespace gp
