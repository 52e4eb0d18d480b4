/*
 * Runs one level from loading to the win sequence, keeping the rules and the picture apart. Input
 * and frame time go as steps into model_, which decides everything at once and returns events;
 * Play turns these into bubbles, sounds and score. What must be seen later waits in timeline_ on a
 * clock of the level's own, so shownScore_ and the stars trail behind the model until the queue
 * has run. Each frame handles the board, the back key, the pointer, the model's tick, the timeline
 * and last the shared game state. Until StartLevel has succeeded, started_ holds back the frame's
 * work and the player's actions.
 */
#include "play/LevelSession.h"

#include <algorithm>
#include <cmath>

#include "bubbles/Ball.h"
#include "bubbles/BoardBuilder.h"
#include "bubbles/PowerupEffects.h"
#include "core/GameIdentity.h"
#include "core/GameStateStore.h"
#include "core/ItemTable.h"
#include "core/LevelCounter.h"
#include "core/LevelData.h"
#include "core/LevelRecord.h"
#include "core/PrefKeys.h"
#include "core/SoundBase.h"
#include "platform/Context.h"
#include "platform/AdNetwork.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/Templates.h"
#include "platform/Time.h"
#include "platform/Tween.h"

namespace gp {

using namespace geometry;
using K = ModelEvent::Kind;

namespace {

// The pops of one shot follow one another this far apart, and all of them
// within kPopsWithin, so that the field has settled by the time the next
// bubble reaches the catapult.
constexpr double kPopSpacing = 0.02;
constexpr double kPopsWithin = 0.25;
// A group this large may bring the "perfect" banner, four times in ten.
constexpr int kPerfectGroup = 10;

// BlockedGame counts as play because MirrorState sets it while a shot flies or its pops show.
// Without it the model would get no more ticks and the shot would hang in the air.
bool PlayGoesOn(GameState s) { return s == GameState::Playing || s == GameState::BlockedGame; }

}  // namespace

LevelSession* LevelSession::In(const Scene& scene) { return scene.FindObjectOfType<LevelSession>(); }

// The stars follow the score on show, not the model's. With thresholds of 100, 200 and 300 and 250
// shown, the loop ends at 2. The result does not drop below the last count shown, and is capped at
// what the model has really awarded.
int LevelSession::shownStars() const {
    const auto stars = model_.starScores();
    int n = 0;
    for (int i = 0; i < 3; ++i)
        if (shownScore_ >= stars[size_t(i)]) n = i + 1;
    return std::min(std::max(n, shownStarsBefore_), model_.stars());
}

void LevelSession::Awake() {
    LevelCounter::Of(context()).levelsCounted += 1;
    // The level played is the stored open level, as picking it on the map
    // stores it; a game opened with no level stored plays level 1 and
    // stores that, so the counters and the win record read the same number.
    currentLevel = std::max(1, keys::OpenLevel.Get(context().prefs(), keys::OpenLevelPlayDefault));
    // This read uses the key's own default, so a missing entry shows up as a difference and gets
    // written. A stored number below 1 is replaced too: 0 is raised to 1 above and stored as 1
    // here.
    if (keys::OpenLevel.Get(context().prefs()) != currentLevel) keys::OpenLevel.Set(context().prefs(), currentLevel);
    const int sound = keys::Sound.Get(context().prefs());
    if (SoundBase* sb = SoundBase::In(*scene()); sb && sb->audioSource) sb->audioSource->volume = float(sound);
    AudioMixer::SetFloat(context().audio(), game::kSoundVolume, sound != 0 ? 1.f : -80.f);
    // The effects and the board are both optional. If either lookup finds nothing its reference
    // stays empty, and later uses test it first, so the model can play on without views.
    if (auto* fx = GetComponent<PowerupEffects>()) effects_ = fx->ref<PowerupEffects>();
    if (GameObject* grid = scene()->Find("-Meshes"))
        if (auto* b = grid->GetComponent<BoardBuilder>()) board_ = b->ref<BoardBuilder>();
}

void LevelSession::Start() {
    // Set before StartLevel, which may already move the state on to PrePlayBanner; the other way
    // round, this line would undo that.
    GameStateStore::Of(context()).Set(GameState::WaitForPopup);
    keys::Won.Set(context().prefs(), 0);
    context().prefs().Save();
    StartLevel();
}

void LevelSession::OnDestroy() {}

// Any failure goes out through onLevelError and returns with started_ still false, so Update and
// the player's actions then do nothing.
void LevelSession::StartLevel() {
    LevelLoadError error;
    record_ = {};
    if (!ReadGameLevel(context(), currentLevel, record_, &error)) {
        if (onLevelError) onLevelError(error.ToString());
        return;
    }
    ModelSetup setup;
    // The bubbles come in the order the level's win was proven on, every
    // attempt, for every player; a level with no proof of its own (one tried
    // in the editor) starts its stream from the game's: the same --seed,
    // the same level.
    if (seed) {
        setup.seed = *seed;
    } else if (const std::optional<uint64_t> proven = ProvenSeed(context(), currentLevel)) {
        setup.seed = *proven;
    } else {
        setup.seed = context().gameRandom().NextU64();
    }
    // The boosts must be read before ResetBoosts clears them further down; the model works from
    // the copy in setup.
    const StartingBoosts boosts = BoostVariables::Of(context()).ForLevel();
    setup.extraSlot = boosts.extraSlot;
    setup.aimBoost = boosts.aimBoost;
    setup.colorBubble = boosts.colorBubble;
    // The model starts from a copy of the saved lamp stocks. Use of a lamp is written back to the
    // preferences by the LampUsed case in Play, and a stock changed from outside reaches the model
    // through Restock.
    setup.waterStock = keys::totalWater.Get(context().prefs());
    setup.growStock = keys::totalLeaf.Get(context().prefs());
    setup.tripleStock = keys::totalTriple.Get(context().prefs());
    std::string why;
    if (!LevelModel::Create(record_, ItemTable::Of(context()), setup, model_, why)) {
        Log::Error("Levels/" + std::to_string(currentLevel) + ": " + why);
        if (onLevelError) onLevelError("Levels/" + std::to_string(currentLevel) + ": " + why);
        return;
    }
    // The bought boosters are cleared only past this point, so a level that fails to load does not
    // use them up.
    started_ = true;
    // The boosters bought before the level are used now, and kept no longer.
    BoostVariables::Of(context()).ResetBoosts();
    context().prefs().Save();
    if (BoardBuilder* board = board_.get()) board->Build(model_);
    // launcher_ is empty on the first start, so this call makes all the waiting bubbles.
    SyncLauncher();
    // A round field stands where it is; a flat one first scrolls into place.
    if (model_.goal() == TargetType::Round || !(board_ && board_->Opening()))
        GameStateStore::Of(context()).Set(GameState::PrePlayBanner);
}

Ball* LevelSession::catapultBall() const { return launcher_.empty() ? nullptr : launcher_.front().get(); }

bool LevelSession::ShotOnItsWay() const { return model_.InFlight() || Showing(); }

// --- what the player does ---------------------------------------------------

bool LevelSession::ReleaseWouldShoot(Vector2 aim) const {
    // The one gate for a shot. It changes nothing, so it can be asked at any time, and Release
    // asks it again before stepping the model. The board must be at rest so that the bubbles the
    // player aims at stand where the model has them.
    if (!started_) return false;
    const GameState st = GameStateStore::Of(context()).Get();
    if (st != GameState::Playing && st != GameState::WaitForTarget2) return false;
    if (board_ && !board_->AtRest(model_)) return false;
    return model_.CanRelease(aim);
}

bool LevelSession::Release(Vector2 aim) {
    if (!ReleaseWouldShoot(aim)) return false;
    Play(model_.Step(ModelInput::Release(aim)));
    // Passing the gate is not the answer given back: true means that the step left a shot in
    // flight.
    return model_.InFlight();
}

bool LevelSession::Swap() {
    if (!started_ || GameStateStore::Of(context()).Get() != GameState::Playing || !model_.CanSwap()) return false;
    Play(model_.Step(ModelInput::Swap()));
    return true;
}

const char* LevelSession::UseLamp(ItemColor lamp) {
    if (!started_) return "the level has not started";
    if (GameStateStore::Of(context()).Get() != GameState::Playing) return "the level is not being played";
    const auto events = model_.Step(ModelInput::Lamp(lamp));
    // The events are played even if one is a refusal, since listeners of onEvents hear refusals
    // too. Null means the lamp was used; otherwise the caller gets the reason as a bare pointer,
    // which outlives this list of events, so the text must not belong to the list.
    Play(events);
    for (const ModelEvent& e : events)
        if (e.kind == K::Refused) return e.text;
    return nullptr;
}

const char* LevelSession::UseBooster(BoostType type) {
    if (!started_) return "the level has not started";
    // Unlike a lamp, a booster is not held to the Playing state here; the model alone decides
    // whether to refuse it.
    const auto events = model_.Step(ModelInput::Booster(type));
    Play(events);
    for (const ModelEvent& e : events)
        if (e.kind == K::Refused) return e.text;
    return nullptr;
}

void LevelSession::AddShots(int n) {
    if (!started_) return;
    Play(model_.Step(ModelInput::AddShots(n)));
}

void LevelSession::Restock(ItemColor lamp, int stock) {
    // The returned events are dropped, so a restock plays nothing and does not reach onEvents. It
    // does not touch the saved stock either.
    if (started_) model_.Step(ModelInput::Restock(lamp, stock));
}

void LevelSession::Develop(DevAction a) {
    if (!started_) return;
    Play(model_.Step(ModelInput::Dev(a)));
}

void LevelSession::ReadPointer() {
    bool release = false;
    const Pointer& p = Input::pointer();
    if (p.source == PointerSource::Touch) {
        // A touch counts from its beginning: one that began over a button
        // or panel is the screen's, wherever it ends.
        if (p.down) {
            if (EventSystem::IsPointerOverGameObject(*scene(), p.fingerId)) return;
            touchBegan_ = true;
        } else if (p.up && touchBegan_) {
            // Cleared before the checks below, so a touch that is canceled or ends over a button
            // leaves nothing behind for the next one.
            touchBegan_ = false;
            if (p.canceled || EventSystem::IsPointerOverGameObject(*scene(), p.fingerId)) return;
            release = true;
        }
    } else {
        // The mouse, and the aim that keys and pads steer (never over the
        // screen's buttons). A release counts only for a press that began on
        // the field: a click on a button that closes its screen ends over
        // the field and must not shoot.
        const bool overUi = (p.down || p.up) && p.source == PointerSource::Mouse && EventSystem::IsPointerOverGameObject(*scene());
        // The order of these three tests lets a press and release in the same frame shoot: the
        // press is noted, the release finds it, and only then is it forgotten.
        if (p.down) pressOnField_ = !overUi;
        if (p.up && !p.canceled && pressOnField_ && !overUi) release = true;
        if (p.up) pressOnField_ = false;
    }
    if (!release) return;
    const Vector3 aim = Camera::MainOf(scene()) ? Camera::MainOf(scene())->ScreenToWorldPoint(p.position) : Vector3{};
    Release(aim.xy());
}

// --- each frame -------------------------------------------------------------

void LevelSession::Update() {
    if (!started_) return;
    BoardBuilder* board = board_.get();
    if (board) board->Follow(model_);
    if (GameStateStore::Of(context()).Get() == GameState::WaitForPopup && !(board && board->Opening()))
        GameStateStore::Of(context()).Set(GameState::PrePlayBanner);
    // The back key pauses the level, unless a screen over it took the key.
    // Once the level is decided there is no play left to pause.
    if (Input::GetKeyDown(KeyCode::Escape) && !context().ads().HoldsBackKey() && !(backKeyTaken && backKeyTaken())) {
        // Only the scene named "game" can be paused; in any other scene the back key quits it.
        if (scene()->activeSceneName() != "game")
            scene()->Quit();
        else
            Pause();
    }
    // Read before the tick below, so a shot released in this frame already moves in it.
    ReadPointer();
    // Read afresh, since the back key may just have paused the level; the tick and the timeline
    // then stop in this very frame.
    const GameState st = GameStateStore::Of(context()).Get();
    if (PlayGoesOn(st)) Play(model_.Step(ModelInput::Tick(Time::deltaTime)));
    if (st != GameState::Pause) {
        // This clock stands still during a pause, so planned pops wait with it. It runs on after
        // the level is decided, when the model gets no more ticks, because the win sequence is
        // timed by it as well.
        clock_ += double(Time::deltaTime);
        RunTimeline();
    }
    // The model owns the flight and the bubble is only placed where the model says, keeping its
    // own depth. Once the shot has landed shot_ is empty and the board places the bubble.
    if (Ball* shot = shot_.get(); shot && model_.InFlight()) {
        const Vector2 at = model_.flight().position;
        shot->gameObject()->SetPosition({at.x, at.y, shot->gameObject()->position().z});
    }
    MirrorState();
}

bool LevelSession::Pause() {
    GameStateStore& store = GameStateStore::Of(context());
    // The model is asked as well as the store, because the store learns of a win or a loss only
    // after the last pops have shown.
    if (!started_ || model_.Ended() || LevelHasEnded(store.Get()) || store.Get() == GameState::Pause) return false;
    store.Set(GameState::Pause);
    return true;
}

// Brings the shared state into line with the model. It moves only out of Playing and BlockedGame,
// so a pause, a banner or a popup is not overwritten.
void LevelSession::MirrorState() {
    const GameState st = GameStateStore::Of(context()).Get();
    const bool busy = model_.InFlight() || Showing();
    switch (model_.state()) {
        case PlayState::Flying:
            if (st == GameState::Playing) GameStateStore::Of(context()).Set(GameState::BlockedGame);
            break;
        case PlayState::Aiming:
        case PlayState::Reloading:
            // After a landing the state stays blocked while pops are still showing, even if the
            // model could already take the next shot; play opens again once nothing is busy.
            if (st == GameState::BlockedGame && !busy) GameStateStore::Of(context()).Set(GameState::Playing);
            if (st == GameState::Playing && busy) GameStateStore::Of(context()).Set(GameState::BlockedGame);
            break;
        case PlayState::Won:
            // Waiting for the views lets the player see the last shot finish before the win
            // sequence begins. Running out of shots waits in the same way.
            if (PlayGoesOn(st) && !busy) GameStateStore::Of(context()).Set(GameState::WinProcess);
            break;
        case PlayState::OutOfShots:
            if (PlayGoesOn(st) && !busy) GameStateStore::Of(context()).Set(GameState::OutOfMoves);
            break;
    }
    const int stars = shownStars();
    // Remembered as the floor for the next call of shownStars. The icons below are only ever
    // switched on here.
    shownStarsBefore_ = stars;
    for (int i = 0; i < stars; ++i)
        if (GameObject* icon = starsObject[size_t(i)].get(); icon && !icon->activeSelf()) icon->SetActive(true);
    if (GameObject* glow = aimGlow.get()) {
        const bool on = model_.aimBoost() && model_.state() == PlayState::Aiming;
        if (glow->activeSelf() != on) glow->SetActive(on);
    }
    if (GameObject* wheel = firstSlotWheel.get(); wheel && model_.extraSlot() && !wheel->activeSelf())
        wheel->SetActive(true);
}

// --- playing what happened --------------------------------------------------

void LevelSession::Later(double seconds, std::function<void()> action) {
    // An action without delay runs inside this call and does not pass through the queue. The first
    // pop of a shot therefore shows before Play looks at the next event.
    if (seconds <= 0) {
        action();
        return;
    }
    timeline_.push_back({clock_ + seconds, std::move(action)});
}

void LevelSession::RunTimeline() {
    // Actions due now, in the order they were planned; an action may plan more.
    for (size_t guard = 0; guard < 4096; ++guard) {
        // The search takes the first due entry in the list, not the one with the earliest time. At
        // most 4096 actions run in a frame; any left over stay queued for the next one.
        auto due = std::find_if(timeline_.begin(), timeline_.end(), [&](const Pending& p) { return p.at <= clock_; });
        if (due == timeline_.end()) return;
        // Moved out and erased before it runs: the action may call Later, which can reallocate the
        // list and leave `due` pointing nowhere.
        auto action = std::move(due->action);
        timeline_.erase(due);
        action();
    }
}

Vector3 LevelSession::SlotPosition(int i) const {
    const Vector2 at = i == 0 ? kCatapult : i == 1 ? kSecondSlot : kFirstSlot;
    return {at.x, at.y, 0};
}

// The launcher's bubbles follow the model's: the next one moves up into
// the catapult, a new one appears at the back, a lamp or a booster changes
// the catapult's bubble.
void LevelSession::SyncLauncher() {
    // Entry i of launcher_ stands for the model's bubble i, with 0 in the catapult. Surplus views
    // go from the back, then missing ones are made, and each is corrected in kind and place.
    // Calling it when nothing has changed is harmless.
    GameObject* holder = launcherHolder.get();
    const int n = model_.LauncherCount();
    while (int(launcher_.size()) > n) {
        if (Ball* b = launcher_.back().get()) scene()->Destroy(b->gameObject());
        launcher_.pop_back();
    }
    for (int i = 0; i < n; ++i) {
        const LauncherBubble want = model_.Launcher(i);
        // Covers both a list that is too short and an entry whose bubble has since been destroyed.
        if (i >= int(launcher_.size()) || !launcher_[size_t(i)]) {
            Ball* b = BoardBuilder::MakeBubble(*scene(), want.kind, SlotPosition(i), holder);
            if (!b) continue;
            if (auto* sr = b->sprite()) sr->sortingOrder = 2 - i;
            if (i >= int(launcher_.size()))
                launcher_.push_back(b->ref<Ball>());
            else
                launcher_[size_t(i)] = b->ref<Ball>();
            b->gameObject()->SetLocalScale({0.2f, 0.2f, 1});
            Tweens::Scale(b->gameObject(), 1.f, 0.2f).SetEase(Ease::OutBack);
        }
        Ball* b = launcher_[size_t(i)].get();
        if (!b) continue;
        if (const ItemKind* kind = ItemTable::Of(context()).At(want.kind); b->itemKind() != kind) b->SetItemKind(kind);
        if (want.colorBubble) b->SetColorBubble();
        const Vector3 to = SlotPosition(i);
        GameObject* go = b->gameObject();
        // After a shot the entries have shifted down by one, so the bubble now at index 0 is still
        // at the second slot and is sent to the catapult. The move takes as long as the model's
        // reload, so both finish together.
        if (Vector2::Distance(go->position().xy(), to.xy()) > 1e-3f) {
            Tweens::Cancel(go);
            Tweens::Move(go, {to.x, to.y, go->position().z}, LevelModel::kReloadSeconds).SetEase(Ease::Linear);
        }
        // The catapult's bubble is drawn over the waiting ones: the orders are 12, 1 and 0 for i =
        // 0, 1 and 2.
        if (auto* sr = b->sprite()) sr->sortingOrder = i == 0 ? 12 : 2 - i;
    }
}

void LevelSession::PopView(Ball* b, const ModelEvent& e) {
    // The bubble may be gone by the time its planned pop comes up. Its points were added by the
    // caller, so the score on show stays right.
    if (!b) return;
    const bool wave = e.cause == PopCause::Water;
    if (PowerupEffects* fx = effects_.get()) fx->AtPop(e.cause, b->gameObject()->position());
    b->Pop(e.points, !wave);
}

void LevelSession::Play(const std::vector<ModelEvent>& events) {
    if (events.empty()) return;
    // Listeners get the whole list before any view has changed.
    onEvents.Invoke(events);
    int pops = 0;
    for (const ModelEvent& e : events) pops += e.kind == K::Popped;
    // Five pops keep the full 0.02 seconds and the last shows at 0.08. Fifty would need 1 second,
    // so the spacing shrinks to 0.25 / 50 = 0.005 and the last shows at 0.245.
    const double spacing = pops > 0 ? std::min(kPopSpacing, kPopsWithin / double(pops)) : 0.0;
    double at = 0;            // when the next pop shows, after now
    bool anyPop = false;
    BoardBuilder* board = board_.get();
    for (const ModelEvent& e : events) {
        switch (e.kind) {
            case K::ShotFired: {
                if (!launcher_.empty()) {
                    // The front view becomes the shot and leaves the list, which is then one short
                    // until SyncLauncher moves the others up.
                    shot_ = launcher_.front();
                    launcher_.erase(launcher_.begin());
                }
                if (Ball* shot = shot_.get()) {
                    Tweens::Cancel(shot->gameObject());
                    shot->gameObject()->SetParent(nullptr, true);
                    // A bubble shot while still growing in has just had its tween cancelled, so it
                    // is put to full size here.
                    shot->gameObject()->SetLocalScale({1, 1, 1});
                }
                SoundBase::Play(*scene(), "swish", 0);
                onThrew.Invoke();
                break;
            }
            case K::Launcher: SyncLauncher(); break;
            case K::Swapped:
                // Only the entries change places. SyncLauncher then finds each bubble away from
                // its slot and moves it.
                if (launcher_.size() >= 2) std::swap(launcher_[0], launcher_[1]);
                SoundBase::Play(*scene(), "swish", 0);
                break;
            case K::ShotLanded: {
                Ball* shot = shot_.get();
                // If the view was lost on the way, a new bubble of the event's kind takes its
                // place, so that the board still fills the cell the model filled.
                if (!shot) shot = BoardBuilder::MakeBubble(*scene(), e.itemKind, {}, nullptr);
                shot_.reset();
                if (board && shot) {
                    board->Put(e.cell, shot);
                    board->WobbleFrom(e.cell, board->CellPosition(e.cell));
                }
                break;
            }
            case K::ShotSwallowed: {
                SoundBase::Play(*scene(), "black_hole");
                if (Ball* shot = shot_.get()) {
                    GameObject* go = shot->gameObject();
                    Tweens::Scale(go, 0.f, 0.25f).SetEase(Ease::InBack);
                    scene()->Destroy(go, 0.25f);
                }
                shot_.reset();
                break;
            }
            case K::ShotMissed:
                if (Ball* shot = shot_.get()) shot->Pop(0);
                shot_.reset();
                break;
            case K::Popped: {
                // Taken off the board now, though it is seen to pop later, so that the board's
                // cells agree with the model for the events that follow.
                Ball* b = board ? board->Take(e.cell) : nullptr;
                // A blast, a leaf or a wave covers its bubbles at once.
                if (b && e.cause != PopCause::Match && e.cause != PopCause::Light && e.cause != PopCause::Spent)
                    b->HideBallAndPrefabs();
                const Ref<Ball> r = b ? b->ref<Ball>() : Ref<Ball>();
                // The planned action can run long after `events` is gone, so it holds its own copy
                // of the event and a reference that can turn out empty.
                const ModelEvent copy = e;
                Later(at, [this, r, copy] {
                    shownScore_ += copy.points;
                    PopView(r.get(), copy);
                });
                at += spacing;
                anyPop = true;
                break;
            }
            case K::Opened:
            case K::Recoloured: {
                const Ref<Ball> r = board && board->At(e.cell) ? board->At(e.cell)->ref<Ball>() : Ref<Ball>();
                const ItemKind* to = ItemTable::Of(context()).At(e.other);
                // Shown together with the next pop to come, without moving `at`, so changes of
                // kind do not stretch the sequence.
                Later(at, [r, to] {
                    if (Ball* b = r.get()) b->SetItemKind(to);
                });
                break;
            }
            case K::Fell: {
                Ball* b = board ? board->Take(e.cell) : nullptr;
                const Ref<Ball> r = b ? b->ref<Ball>() : Ref<Ball>();
                const int points = e.points;
                // Falls wait for the pops listed before them. After five pops `at` is 0.10, so the
                // bubbles drop at 0.15; with no pops before them they drop at once.
                Later(at + (anyPop ? 0.05 : 0.0), [this, r, points] {
                    shownScore_ += points;
                    if (Ball* f = r.get()) f->Fall(float(context().effectsRandom().Range(-2, 2)), points);
                });
                break;
            }
            case K::GoalCounted:
                if (model_.goal() == TargetType::Top && board && e.cell.Valid()) {
                    const Vector3 from = board->CellPosition(e.cell);
                    Later(at, [this, from] { Templates::Instantiate(*scene(), "Prefabs/TargetStar", from); });
                }
                break;
            case K::PowerUp: {
                const Vector3 where = board ? board->CellPosition(e.cell) : Vector3{};
                const Powerups p = e.powerUp;
                Later(at, [this, where, p] {
                    if (PowerupEffects* fx = effects_.get()) fx->GoesOff(p, where);
                });
                break;
            }
            case K::RowBlast: {
                const Vector3 where = board ? board->CellPosition(e.cell) : Vector3{};
                Later(at, [this, where] {
                    if (PowerupEffects* fx = effects_.get()) fx->Lightning(where);
                });
                break;
            }
            case K::Combo:
                if (e.value >= 1) {
                    for (int clip : ComboClips(e.value)) SoundBase::Play(*scene(), "combo", clip);
                    // The comparison is strict: a value of 10 does not qualify, 11 does.
                    if (e.points > kPerfectGroup && context().effectsRandom().Range(0, 10) > 5 && perfect)
                        Later(at, [r = perfect] {
                            if (GameObject* b = r.get()) b->SetActive(true);
                        });
                }
                break;
            case K::WheelTurned: SoundBase::Play(*scene(), "kreakWheel"); break;
            case K::LampUsed:
                if (e.flag) {
                    // Only these three lamps have a saved stock; for any other the key stays null
                    // and nothing is written. The count is held at 0 or above.
                    const keys::IntKey* key = e.lamp == ItemColor::BLUE ? &keys::totalWater
                                            : e.lamp == ItemColor::GREEN ? &keys::totalLeaf
                                            : e.lamp == ItemColor::YELLOW ? &keys::totalTriple : nullptr;
                    if (key) key->Set(context().prefs(), std::max(0, key->Get(context().prefs()) - 1));
                }
                break;
            // Nothing is shown yet. DropField and FireBonusShot share this list between them, told
            // apart by whether the cell is valid.
            case K::WinBonus: bonus_.push_back(e); break;
            default: break;
        }
    }
}

std::vector<int> LevelSession::ComboClips(int combo) {
    if (combo < 1) return {};
    // Combos 1 to 5 play clips 0 to 4, and longer ones stay at clip 4. From 6 on clip 3 is played
    // as well, so a combo of 7 gives 4 and 3.
    std::vector<int> clips{std::min(combo - 1, 4)};
    if (combo >= 6) clips.push_back(3);
    return clips;
}

// --- the win sequence -------------------------------------------------------

void LevelSession::DropField() {
    BoardBuilder* board = board_.get();
    if (!board) return;
    // The field falls from the bottom up, a wave a frame: a falling bubble
    // is a new body for the physics, and a full board at once would stall it.
    std::vector<const ModelEvent*> field;
    // The pointers lead into bonus_, so the list must not grow while this method runs. Each
    // planned action takes its own copy of the points instead.
    for (const ModelEvent& e : bonus_)
        if (e.cell.Valid()) field.push_back(&e);
    std::stable_sort(field.begin(), field.end(), [](const ModelEvent* a, const ModelEvent* b) { return a->cell.row > b->cell.row; });
    double wave = 0;
    size_t inWave = 0;
    for (const ModelEvent* e : field) {
        // Every bubble leaves the board in this call, including those whose wave has yet to come;
        // until then only the timeline knows of them.
        Ball* b = board->Take(e->cell);
        const Ref<Ball> r = b ? b->ref<Ball>() : Ref<Ball>();
        const int points = e->points;
        Later(wave, [this, r, points] {
            shownScore_ += points;
            if (Ball* f = r.get()) f->Fall(float(context().effectsRandom().Range(-2, 2)), points);
        });
        // A field of 250 bubbles drops 100 at once, 100 after 1/60 second and the last 50 after
        // 2/60.
        if (++inWave == 100) {
            inWave = 0;
            wave += 1.0 / 60;
        }
    }
}

bool LevelSession::FireBonusShot() {
    while (bonusShown_ < bonus_.size() && bonus_[bonusShown_].cell.Valid()) ++bonusShown_;
    // False means that no bonus shot is left. bonusShown_ only moves forward, so each call shows
    // the next shot and none is shown twice.
    if (bonusShown_ >= bonus_.size()) return false;
    const ModelEvent e = bonus_[bonusShown_++];
    Ball* b = nullptr;
    if (!launcher_.empty()) {
        b = launcher_.front().get();
        launcher_.erase(launcher_.begin());
    }
    // With the launcher empty the bubble is made at the second slot; an event that carries no kind
    // gets kind 1.
    if (!b) b = BoardBuilder::MakeBubble(*scene(), e.itemKind ? e.itemKind : 1, SlotPosition(1), nullptr);
    if (!b) return true;
    GameObject* go = b->gameObject();
    Tweens::Cancel(go);
    go->SetParent(nullptr, true);
    go->SetLocalScale({1, 1, 1});
    SoundBase::Play(*scene(), "bubble_cannon");
    const Vector3 to{float(context().effectsRandom().Range(-3, 3)), 2.0f, go->position().z};
    // Kept so that FieldGone can wait until this bubble no longer exists.
    flyingOff_.push_back(b->ref<Ball>());
    b->FlyOff(to, e.points);
    const int points = e.points;
    Later(0.6, [this, points] { shownScore_ += points; });
    return true;
}

bool LevelSession::FieldGone() const {
    if (board_ && board_->Count() > 0) return false;
    // Bubbles waiting for their wave are neither on the board nor falling, so without this check
    // the field would seem gone between waves. It also waits for bonus points not yet added to the
    // score.
    if (!timeline_.empty()) return false;
    for (const auto& r : flyingOff_)
        if (r) return false;
    // Falling bubbles have left the board and are in no list here, so the scene has to be searched
    // for them.
    for (Ball* b : scene()->FindObjectsOfType<Ball>())
        if (b->falling) return false;
    return true;
}

}  // namespace gp
