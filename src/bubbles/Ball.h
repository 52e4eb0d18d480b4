#pragma once
// A bubble: its kind, its flight as a shot (launch, speed band, side
// bounces, landing and snap), its wobble, matching and popping, falling,
// and the special behaviour of breakable, unbreakable, pet and power-up
// bubbles. One Ball sits on every bubble object. The component is
// switched on for launcher bubbles and shots in flight and off for
// bubbles resting in the grid.
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/ItemKind.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/Vec.h"

namespace gp {

class Square;
class SpriteRenderer;
enum class BoostType;
class BoxCollider2D;
class CircleCollider2D;
class Rigidbody2D;
class Collider2D;
class GameObject;

// The set of bubbles a wobble has reached (keyed by object id).
using AnimTable = std::unordered_set<uint64_t>;

class Ball final : public Component {
public:
    // Each shot left at a win flies off as a bubble worth this many points.
    static constexpr int kShotLeftPoints = 300;
    // --- flight and landing ---
    bool isTarget = false;           // counts for the level goal
    Vector2 speed{250, 250};         // unit launch direction once launched
    Vector3 target;                  // aim point; zero when not flying
    bool setTarget = false;          // a shot in flight
    float startTime = 0;             // seconds, time of launch
    Ref<Square> square;              // the cell the bubble rests in
    bool findMesh = false;           // stopped, still looking for a cell
    Vector3 dropTarget;              // where the launch force is measured from
    bool newBall = false;            // the current launcher bubble, may be shot
    float mTouchOffsetX = 0, mTouchOffsetY = 0;
    float xOffset = 0, yOffset = 0;  // cosine and sine of the launch angle
    bool stopedBall = false;         // a cell was chosen; the next step snaps onto it
    bool NotSorting = false;         // binding to a cell leaves overlay order alone
    int score = 20;                  // points when it pops
    Ref<GameObject> Meshes;          // the container "-Ball"
    float bottomBorder = 0, leftBorder = 0, rightBorder = 0;
    float roundTopBorder = 0;        // a shot on a round level stops at this height
    Vector3 meshPos{-1000, -1000, -10};  // the chosen landing cell's position
    bool launched = false;
    bool animStarted = false;        // a wobble is running
    Ref<Ball> targetBall;            // the bubble the aiming line ended on
    Rigidbody2D* rb() const;         // present on launcher bubbles and shots
    Vector3 startPos;
    bool touchTheBorder = false;     // the aiming line bounced on its way
    int num = 0;

    // --- matching and popping ---
    bool targetCounted = false;
    bool topRowGoal = false;         // began in the top row of a Top level
    void CountTopRowGoal();
    int countNEarBalls = 0;
    std::vector<Ref<Ball>> nearBalls;  // at most 8 touching resting bubbles
    bool falling = false;
    bool colorBoost = false;
    std::vector<Ref<GameObject>> prefabList;  // overlay objects of the kind
    Powerups powerUp = Powerups::NONE;
    bool destroyStarted = false;
    bool disableBasicExplosion = false;

    // Running totals of pops (not in the pots) and of cut-off bubbles, for
    // the scripted player and the autoplayer.
    struct Stats {
        int pops = 0;
        int falls = 0;
    };
    static Stats stats;

    // Raised at every launch, before the bubble moves.
    static Event<> OnThrew;
    // Raised once per real pop with the bubble's colour.
    static Event<ItemColor> OnDestroy;

    // --- the kind ---
    const ItemKind* itemKind() const { return itemKind_; }
    void SetItemKind(const ItemKind* kind);  // the kind setter: see the .cpp
    ItemColor color() const { return itemKind_ ? itemKind_->color : ItemColor{}; }
    ItemTypes itemType() const { return itemKind_ ? itemKind_->itemType : ItemTypes::Simple; }

    bool Destroyed() const { return destroyed_; }
    void SetDestroyed(bool on);

    // --- set-up ---
    void SetupBall(bool newball, int row, const ItemKind* kind);
    void SetupCollider();
    void SetOrderPrefabs();
    void AddPrefab();  // the overlay rule of the kind setter, on its own
    // Makes this a power-up bubble: the power-up and its kind's picture.
    void SetPower(Powerups p);
    // The booster's pictures: entry 0 is the colour bubble's.
    static const std::vector<std::string> boosts;
    // The colour booster makes this the colour bubble (it matches any
    // colour, and wears a rainbow); other boosters only tag it.
    void SetBoost(BoostType type);
    void DestroyPrefabs();
    void HideBallAndPrefabs();

    // --- flight and landing ---
    void StartBall(Vector3 worldPos, Ball* targetBall_, bool touchTheBorder_, bool loseMove);
    void StopBall(bool pulltoMesh, Ball* otherBall);
    void SwitchVelocity();
    // Offers one cell collider to the landing search: a free cell nearer
    // the touch point than the one chosen so far is taken (of two equally
    // near, the lower); returns the cell chosen so far.
    Square* SetMesh(Collider2D* obj, Square* busyMesh);
    // The landing: the cell the shot comes to rest in, chosen from where it
    // first touched (see touchPoint): after a bubble, the free cell next to
    // that bubble nearest the touch point; after the top border, the cell
    // under it the aiming line showed, while free; otherwise, and when
    // those have no free cell, the widening search, nearest cell first.
    Routine pullToMesh(Ref<Ball> otherBall, std::function<void()> callback);
    // Where the shot's centre was when it first touched (world): contacts
    // come through a physics step after the first overlap, by when the shot
    // is deep in what it touched. Set when it stops.
    Vector2 touchPoint;
    // The distance from a bubble's centre at which a shot beside it rests:
    // the spacing of the grid's neighbours.
    static constexpr float kTouchDistance = 0.67f;
    Routine DetectSquare(Vector2 firstDirection);
    void PlayHitAnim(Vector3 newBallPos, AnimTable& animTable);
    void PlayHitAnimCorStart(Vector3 newBallPos, float force, AnimTable& animTable);
    Routine PlayHitAnimCor(Vector3 newBallPos, float force);
    void AfterStopBall();
    void DestroyMatchColors();
    void PushBallAFterWin();
    // The widening landing search gives up at this radius (world units):
    // past it no cell of the board can be within reach, and the shot pops.
    static constexpr float kMaxSearchRadius = 12.f;

    // --- matching, popping, falling ---
    void connectNearBalls();
    void checkNearestColor(std::function<void()> callback);
    void checkNextNearestColor(std::vector<Ball*>& b, int counter);
    std::vector<GameObject*> FindBallsByColor(ItemColor color) const;
    bool ColorComparision(const Ball* ball, ItemColor color) const;
    static bool findInArray(const std::vector<Ball*>& b, const Ball* destObj);
    static std::vector<Ball*> addFrom(std::vector<Ball*> b, const std::vector<Ball*>& b2);
    bool checkNearestBall(std::vector<Ball*>& b);
    void destroy(bool destroyAnyway, const std::vector<Powerups>* disablePower, std::function<void()> callback);
    void StartFall();
    void FindLight(Ball* activatedByBall);
    void PopupScore(int value, Vector3 pos);
    Color GetScoreColor() const;

    // --- special bubbles ---
    void CheckNearBreakable(bool firstHit);
    // The chain step: opens the breakables around this bubble that have
    // the colour of the layer this bubble just lost.
    void CheckNearBreakable(bool firstHit, ItemColor against);
    void OpenBreakableBall();
    void PrepareOpenBreakableBall() { OpenBreakableBall(); }
    bool executed = false;  // the power-up has started
    std::string LeafEffect = "Effects/Leaf";  // template of one leaf of a grow effect
    // Runs the bubble's power-up once, however often it is set off;
    // `callback` runs when its effect has ended (at once without one).
    void ExecutePowerup(std::function<void()> callback);
    void ExecutPowerupsAround(std::function<void()> callback);

    void FixedUpdate() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D* other) override;

    // --- components of this bubble ---
    SpriteRenderer* sprite() const;
    BoxCollider2D* box() const;
    CircleCollider2D* circle() const;

    void Start() override;

private:
    void ContactWith(GameObject* other);
    void PopMissedShot();
    Vector2 BackToTouch(Ball* otherBall, bool topBorder) const;
    Square* NearestFreeNeighbour(Ball* touched) const;
    void TakeCell(Square* cell);
    bool stoppedAtTop_ = false;  // the flight ended at the top border
    Ref<Square> predictedCell_;  // the free cell under the top border the aiming line showed at the stop
    void ReachCentre();
    void ReleaseGate();
    Routine PetPop();
    Routine DelayedPush();
    bool touchBegan_ = false;
    // The mouse button last went down over a screen's button or panel. One
    // value for every launcher bubble: the bubble in the catapult at the
    // release may have arrived after the press.
    static bool pressBeganOverUi_;
    Vector2 lastDirection_;
    const ItemKind* itemKind_ = nullptr;
    bool destroyed_ = false;
    bool imageHidden() const;
};

}  // namespace gp
