#pragma once
// One level being played in the game scene: the level model that decides
// it, and the scene as its view. The session makes the model from the open
// level, turns the player's release, swap, lamps and boosters into the
// model's inputs, lets the model's time pass while the level is played,
// and plays what the model says happened: the flight, the landing and its
// wobble, the pops one after another, the falls into the pots, the blasts,
// the launcher's bubbles moving up, the scroll and the turn of the field.
// It tells the screens of the level where it stands through the game state
// (Playing, BlockedGame while a shot is on its way, WinProcess,
// OutOfMoves), and keeps nothing of the rules itself.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/BoostVariables.h"
#include "core/GameState.h"
#include "model/LevelModel.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/Vec.h"

namespace gp {

class Ball;
class BoardBuilder;
class GameObject;
class PowerupEffects;
class Scene;

class LevelSession final : public Component {
public:
    // The session of the scene, if it has one.
    static LevelSession* In(const Scene& scene);

    int currentLevel = 1;
    // The seed of the level's bubble stream, when whoever opens the level
    // sets it before the first frame (a replay of a recorded win); else the
    // seed the level's win certificate was proven on, or, for a level
    // without one, one drawn from the game's random source.
    std::optional<uint64_t> seed;
    // Set by the scene as it builds the level screen and the launcher.
    std::array<Ref<GameObject>, 3> starsObject;  // the score bar's stars
    Ref<GameObject> perfect;                     // the banner after a big group
    Ref<GameObject> aimGlow;                     // the long-aim booster's glow on the catapult
    Ref<GameObject> firstSlotWheel;              // the extra slot's wheel
    Ref<GameObject> launcherHolder;              // what the launcher's bubbles hang from
    // The level could not be read: the scene shows `message`.
    std::function<void(const std::string& message)> onLevelError;
    // Whether the back key of this frame is a screen's over the level (a
    // pop-up the key closes, or closed): such a key does not pause the level.
    std::function<bool()> backKeyTaken;
    // Raised at every launch, before the shot moves (the heroine throws,
    // the colour booster's check mark goes).
    Event<> onThrew;
    // Everything the model said, as it says it (scripted players, reports).
    Event<const std::vector<ModelEvent>&> onEvents;

    bool Started() const { return started_; }
    // Pauses the level: refused (false) when it is paused already or
    // decided, by the model even while its last shot is still being shown,
    // so that a won level never waits behind a pause page.
    bool Pause();
    const LevelModel& model() const { return model_; }
    // The level as its file gave it, the record the model was made from
    // (what the screens show of the level: its stars, its lamps, its
    // presentation); empty until the level has been read.
    const LevelRecord& record() const { return record_; }
    // The score as the pops shown so far have added it up (the model's
    // score is ahead of it while pops are still being shown).
    int64_t shownScore() const { return shownScore_; }
    // The stars earned as the score bar shows them.
    int shownStars() const;
    // The shot in the air or resting where it came down, the bubble in the catapult.
    Ball* catapultBall() const;
    // The bubble drawn in launcher slot `i` (0 the catapult, 1 the next, 2 the extra slot).
    Ball* launcherBall(int i) const { return i >= 0 && i < int(launcher_.size()) ? launcher_[size_t(i)].get() : nullptr; }
    bool ShotOnItsWay() const;
    // The pops, falls and blasts of the last shot are still being shown.
    bool Showing() const { return !timeline_.empty(); }

    // --- what the player does ---
    // A release at `aim` (world) would shoot now: play is on, a bubble
    // waits in the catapult and nothing is moving under it.
    bool ReleaseWouldShoot(Vector2 aim) const;
    bool Release(Vector2 aim);
    // What the aiming line shows for an aim.
    AimPreview Preview(Vector2 aim) const { return model_.Preview(aim); }
    bool Swap();
    // nullptr when the lamp was used; otherwise why not.
    const char* UseLamp(ItemColor lamp);
    const char* UseBooster(BoostType type);
    // The continue offer was taken: `n` more shots.
    void AddShots(int n);
    // The player's stock behind a lamp is now `stock` (bought in the shop).
    void Restock(ItemColor lamp, int stock);
    void Develop(DevAction a);

    // The clips of the combo sound a combo count plays: clip n - 1 (the
    // fifth from the fifth on), and the fourth besides from the sixth.
    static std::vector<int> ComboClips(int combo);

    // --- the win sequence ---
    // Every bubble left on the field falls into the pots.
    void DropField();
    // Fires the next shot left as a bonus bubble; false when none is left.
    bool FireBonusShot();
    // No bubble is left on the field, in the launcher or falling.
    bool FieldGone() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Pending {
        double at;
        std::function<void()> action;
    };
    void StartLevel();
    void Play(const std::vector<ModelEvent>& events);
    void Later(double seconds, std::function<void()> action);
    void RunTimeline();
    void SyncLauncher();
    Vector3 SlotPosition(int i) const;
    void MirrorState();
    void ReadPointer();
    void PopView(Ball* b, const ModelEvent& e);

    LevelRecord record_;
    LevelModel model_;
    bool started_ = false;
    Ref<BoardBuilder> board_;
    Ref<PowerupEffects> effects_;
    std::vector<Ref<Ball>> launcher_;  // the launcher's bubbles, catapult first
    Ref<Ball> shot_;                   // the shot in the air
    std::vector<Pending> timeline_;
    double clock_ = 0;                 // seconds of play shown so far
    int64_t shownScore_ = 0;
    int shownStarsBefore_ = 0;
    bool pressOnField_ = false;        // the pointer went down on the field
    bool touchBegan_ = false;
    std::vector<ModelEvent> bonus_;    // the win's bonus, shown by the win sequence
    size_t bonusShown_ = 0;
    std::vector<Ref<Ball>> flyingOff_;
};

}  // namespace gp
