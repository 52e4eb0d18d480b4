#pragma once
// The rules of one level as a value. A LevelModel holds everything that
// decides a level (the board, the launcher's bubbles, the shots left, the
// score and stars, the goal, the lamps and boosters in play, the state, and
// its own random stream) and nothing else: no scene, no physics, no
// process-wide state. Copying one copies the whole game, which is how the
// solver searches, how two boards share a process, and how a certificate
// is checked.
//
// It moves by Step(input): an aim released, a swap, a lamp, a booster, more
// shots, or time passing. Time passes in fixed steps of 1/60 s whatever the
// caller's frames, so the same inputs give the same level, in a window, in
// a test or in the solver. A shot flies the path of TracePath (the aiming
// line's path) at kShotSpeed; where it comes to rest, everything it sets
// going (matches, power-ups, shells, cut-off falls, the scroll) is decided
// at once, and then the win or the end of the shots, never before.
//
// Step returns what happened as events (ModelEvent.h), in order; a scene
// plays them and keeps nothing of the rules.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/BoostVariables.h"
#include "core/ItemEnums.h"
#include "core/LevelRecord.h"
#include "model/Board.h"
#include "model/ModelEvent.h"
#include "model/Trajectory.h"
#include "platform/Random.h"
#include "platform/Vec.h"

namespace gp {

class ItemTable;
struct ItemKind;

// How a level starts besides its file: the seed of its bubble stream and
// what the player brings along.
struct ModelSetup final {
    uint64_t seed = 1;
    bool extraSlot = false;    // the extra-slot booster, bought before the level
    bool aimBoost = false;     // the long-aim booster
    bool colorBubble = false;  // a colour bubble bought on the map: the first catapult bubble becomes it
    // Stocks of the lamps that draw on them (the player's water, grow and
    // triple bubbles).
    int waterStock = 0, growStock = 0, tripleStock = 0;
};

// The development keys of a game run with --dev.
enum class DevAction : uint8_t { Win, RunOut, Clear, OneShot };

struct ModelInput final {
    enum class Kind : uint8_t { Tick, Release, Swap, Lamp, Booster, AddShots, Dev, Restock };
    Kind kind = Kind::Tick;
    float seconds = 0;     // Tick
    Vector2 aim;           // Release: the world point aimed at
    ItemColor lamp{};      // Lamp
    BoostType booster = BoostType::ExtraSwitchBallsBoost;
    int shots = 0;         // AddShots
    DevAction dev = DevAction::Win;

    static ModelInput Tick(float seconds) { ModelInput i; i.seconds = seconds; return i; }
    static ModelInput Release(Vector2 aim) { ModelInput i; i.kind = Kind::Release; i.aim = aim; return i; }
    static ModelInput Swap() { ModelInput i; i.kind = Kind::Swap; return i; }
    static ModelInput Lamp(ItemColor c) { ModelInput i; i.kind = Kind::Lamp; i.lamp = c; return i; }
    static ModelInput Booster(BoostType b) { ModelInput i; i.kind = Kind::Booster; i.booster = b; return i; }
    static ModelInput AddShots(int n) { ModelInput i; i.kind = Kind::AddShots; i.shots = n; return i; }
    static ModelInput Dev(DevAction a) { ModelInput i; i.kind = Kind::Dev; i.dev = a; return i; }
    // The player's stock behind a lamp changed (bought in the shop).
    static ModelInput Restock(ItemColor lamp, int stock) { ModelInput i; i.kind = Kind::Restock; i.lamp = lamp; i.shots = stock; return i; }
};

// A bubble waiting in the launcher.
struct LauncherBubble final {
    int16_t kind = 0;
    bool colorBubble = false;  // the colour booster's bubble: it matches any colour
    constexpr bool operator==(const LauncherBubble&) const = default;
};

// What the aiming line shows for an aim: the shot's path, and where it
// would come to rest.
struct AimPreview final {
    ShotPath path;
    PathEnd end = PathEnd::Open;
    CellRef touched;     // the bubble the path ends on (PathEnd::Bubble)
    CellRef rest;        // the free cell the shot would rest in; invalid when it would burst or be swallowed
    bool swallowed = false;  // the bubble touched is a black hole
    // False while the wheel of a round field turns (only before the next
    // bubble is in the catapult): the field moves under the line.
    bool exact = true;
    bool valid = false;  // the aim lies in the field and a shot could follow it
};

struct LampStatus final {
    bool shown = false;  // the level offers this lamp
    bool full = false;   // it can be used (charged, stocked, or free on this level)
    int stock = 0;       // the player's stock behind it (the red lamp has none)
    float charge = 0;    // the red lamp's charge, 0..1
};

// One shot in the air.
struct Flight final {
    LauncherBubble bubble;
    ShotPath path;            // what it has flown and will fly
    float travelled = 0;  // units along `path`
    Vector2 position;
    Vector2 direction;
    bool exact = true;    // the path was fixed at the release (the field does not move)
};

class LevelModel final {
public:
    static constexpr double kStep = 1.0 / 60.0;  // seconds of one step of time
    static constexpr float kReloadSeconds = 0.3f;  // the next bubble's way into the catapult
    static constexpr float kSwapSeconds = 0.4f;
    // A round field's turn after a landing, over before the next bubble
    // reaches the catapult.
    static constexpr float kWheelSeconds = 0.25f;
    static_assert(kWheelSeconds <= kReloadSeconds);
    static constexpr int kMatch = 3;             // bubbles of a colour that pop
    static constexpr int kColorBubbleMatch = 2;
    static constexpr int kFallPoints = 200;
    static constexpr int kShotLeftPoints = 300;  // each shot left at a win
    static constexpr float kRedChargePerPop = 0.013333334f;
    // How far the aiming line reaches along the path, and with the
    // long-aim booster (world units).
    static constexpr float kLineLength = 16.f;
    static constexpr float kLongLineLength = 26.f;
    static constexpr float kMaxPathLength = 400.f;

    // The level's rules from its record. False with `error` when the level
    // cannot be played (no plain kind for a colour it needs).
    static bool Create(const LevelRecord& level, const ItemTable& items, const ModelSetup& setup, LevelModel& out,
                       std::string& error);

    std::vector<ModelEvent> Step(const ModelInput& input);
    void Step(const ModelInput& input, std::vector<ModelEvent>& events);
    // Time passes until the level waits for the player (a bubble in the
    // catapult) or has ended; at most `maxSeconds`.
    void Settle(std::vector<ModelEvent>* events = nullptr, float maxSeconds = 60);

    // --- the level ---
    PlayState state() const { return state_; }
    bool Ended() const { return state_ == PlayState::Won || state_ == PlayState::OutOfShots; }
    int level() const { return number_; }
    TargetType goal() const { return goal_; }
    const ItemTable& items() const { return *items_; }
    const ItemKind& Kind(int index) const;
    int shotsLeft() const { return shots_; }
    int shotsFired() const { return fired_; }
    int64_t score() const { return score_; }
    int64_t scoreAtWin() const { return scoreAtWin_; }
    int stars() const { return stars_; }
    std::array<int, 3> starScores() const { return {star1_, star2_, star3_}; }
    int goalCount() const { return goalCount_; }
    int goalTotal() const { return goalTotal_; }
    bool GoalReached() const { return goalCount_ >= goalTotal_; }
    int combo() const { return combo_; }
    double time() const { return double(steps_) * kStep; }

    // --- the field ---
    const Board& board() const { return board_; }
    float rootY() const { return rootY_; }
    float wheelAngle() const { return wheelAngle_; }  // degrees, counter-clockwise
    float wheelGoal() const { return wheelGoal_; }
    bool WheelTurning() const;
    // The centre of a cell in the world, with the field's scroll and turn.
    Vector2 CellWorld(CellRef c) const;
    // The colours of the bubbles on the board that a launcher bubble may
    // take, in the order first found (row by row).
    std::vector<ItemColor> BoardColours() const;
    int BubbleCount() const;

    // --- the launcher ---
    int LauncherCount() const { return int(launcher_.size()); }
    LauncherBubble Launcher(int i) const { return launcher_[size_t(i)]; }
    bool extraSlot() const { return extraSlot_; }
    bool aimBoost() const { return aimBoost_; }
    float LineLength() const { return aimBoost_ ? kLongLineLength : kLineLength; }
    bool InFlight() const { return state_ == PlayState::Flying; }
    const Flight& flight() const { return flight_; }
    // Aims are taken on a grid of this many steps a unit.
    static constexpr float kAimGrid = 256.f;
    static Vector2 AimOnGrid(Vector2 aim);
    // What a release at `aim` would do now (the aiming line).
    AimPreview Preview(Vector2 aim) const;
    // A release at `aim` would shoot now.
    bool CanRelease(Vector2 aim) const;
    bool CanSwap() const;

    LampStatus Lamp(ItemColor lamp) const;
    // The levels on which a lamp is full whatever the stock, and on which
    // using it costs no stock (its tutorial levels).
    static int LampFullLevel(ItemColor lamp);
    static int LampFreeLevel(ItemColor lamp);
    static Powerups LampPowerUp(ItemColor lamp);

    // A hash of everything that decides the rest of the level (not of the
    // time that has passed): two models with the same hash play on alike.
    uint64_t Hash() const;

private:
    struct Out;  // where events go while a step runs

    void Advance(Out& out);
    void AdvanceFlight(Out& out);
    void Release(Vector2 aim, Out& out);
    void Swap(Out& out);
    void UseLamp(ItemColor lamp, Out& out);
    void UseBooster(BoostType type, Out& out);
    void AddShots(int n, Out& out);
    void Develop(DevAction a, Out& out);
    void SetState(PlayState s, Out& out);

    // The landing and all it sets going (Resolve.cpp).
    void Arrive(PathEnd end, int touched, Vector2 point, Out& out);
    void Land(CellRef cell, CellRef touched, Vector2 point, Out& out);
    std::vector<CellRef> MatchGroup(CellRef from, bool anyColour) const;
    bool MatchFrom(CellRef shot, bool colorBubble, Out& out);
    bool Pop(CellRef c, bool anyway, bool noWaterWave, PopCause cause, Out& out, CellRef touched = {});
    void RunPowerUp(CellRef c, Powerups p, bool asShot, CellRef touched, Out& out);
    void OpenAround(CellRef from, ItemColor against, bool firstHit, Out& out);
    void Open(CellRef c, Out& out);
    void RowBlast(CellRef light, Out& out);
    void CutOff(Out& out);
    void TakeOff(CellRef c, ModelEvent::Kind how, int points, PopCause cause, Out& out);
    void Scroll(Out& out);
    void CloseShot(Out& out);
    void CountGoal(CellRef c, Out& out);
    void AddScore(int points);
    void ChargeRed();
    void WinBonus(Out& out);

    // The launcher.
    void FillLauncher(Out* out);
    void RecolourCatapult(Out* out);
    ItemColor DrawLauncherColour();
    ItemColor DrawLevelColour();
    int16_t PlainKind(ItemColor c) const;

    // Paths.
    PathSetup PathFrom(Vector2 from, Vector2 direction, float maxLength) const;
    void Circles(std::vector<PathCircle>& out) const;
    CellRef RestCell(PathEnd end, int touched, Vector2 point) const;
    CellRef NearestFree(Vector2 point, float within) const;
    bool IsTagged(int16_t kind, const char* tag) const;

    const ItemTable* items_ = nullptr;
    int number_ = 0;
    TargetType goal_ = TargetType::Top;
    int star1_ = 0, star2_ = 0, star3_ = 0;
    std::array<int, 4> lampsShown_{};
    std::vector<ItemColor> levelColours_;

    Board board_;
    float rootY_ = 0;
    float wheelAngle_ = 0, wheelGoal_ = 0;
    float wheelFrom_ = 0, wheelTurn_ = 0;  // where the last turn began, and how far it has come (0..1)
    std::vector<LauncherBubble> launcher_;
    bool extraSlot_ = false, aimBoost_ = false;

    int shots_ = 0;
    int fired_ = 0;
    int64_t score_ = 0, scoreAtWin_ = 0;
    int stars_ = 0;
    int goalCount_ = 0, goalTotal_ = 0;
    int combo_ = 0;
    float redCharge_ = 0;
    int waterStock_ = 0, growStock_ = 0, tripleStock_ = 0;

    PlayState state_ = PlayState::Aiming;
    int64_t steps_ = 0;
    double pending_ = 0;  // time handed in and not yet stepped
    float waitLeft_ = 0;  // seconds of Reloading left
    Flight flight_;
    CellRef lastLanding_;  // where the shot of the landing being resolved rests
    Random random_;
};

}  // namespace gp
