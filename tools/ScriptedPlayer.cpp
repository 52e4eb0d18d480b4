/*
 * Plays the real game scene mostly by injecting mouse input and running frames, and reads the
 * results from the session's model and its events. A scene is either opened here or handed in;
 * after that the caller alternates between waiting for a possible shot and one action. Waiting
 * also answers the continue offer and closes tutorials, which would otherwise hold up the play. A
 * shot has two halves, the press and the release, which share the aim in pixels, the event
 * listener and the events it collects.
 */
#include "tools/ScriptedPlayer.h"

#include <fmt/format.h>

#include "bubbles/Ball.h"
#include "core/ItemTable.h"
#include "core/LevelRecord.h"
#include "platform/Context.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Input.h"
#include "platform/Physics.h"
#include "platform/Prefs.h"
#include "platform/RecordingAudioDevice.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/UIButton.h"
#include "platform/UILayout.h"
#include "platform/UIRect.h"
#include "model/Geometry.h"
#include "model/LevelModel.h"
#include "play/LevelSession.h"
#include "rules/Lamp.h"
#include "core/PrefKeys.h"
#include "rules/AnimationManager.h"
#include "rules/GameEvent.h"
#include "rules/MenuManager.h"

namespace gp {

std::string ShotResult::ToJson() const {
    return fmt::format(
        R"({{"shot": {}, "row": {}, "col": {}, "popped": {}, "fallen": {}, "score": {}, "limit": {}, "state": "{}", "powerUp": "{}", "hash": "{:016x}"}})",
        shot, row, col, popped, fallen, score, limit, ToString(state), powerUp, hash);
}

ScriptedPlayer::ScriptedPlayer()
    : ownContext_(std::make_unique<Context>()),
      context_(ownContext_.get()),
      audio_(std::make_unique<RecordingAudioDevice>(64)) {
    context_->SetAudio(audio_.get());
}

// The context is borrowed and has to outlive the player, whose destructor still takes the
// recording device out of it.
ScriptedPlayer::ScriptedPlayer(Context& context)
    : context_(&context), audio_(std::make_unique<RecordingAudioDevice>(64)) {
    context.SetAudio(audio_.get());
}

// Attaches to a scene that someone else owns. No audio device is installed, and `frame` takes over
// the stepping, so the game's own loop can stay in charge.
ScriptedPlayer::ScriptedPlayer(Scene& scene, std::function<void()> frame)
    : context_(&scene.context()), scene_(&scene), frame_(std::move(frame)) {}

ScriptedPlayer::~ScriptedPlayer() {
    // The scene goes first, while its context and audio device still exist. The device is then
    // detached before it is freed, so that the context keeps no dangling pointer; an attached
    // player has no device and leaves the context's audio alone.
    owned_.reset();
    if (audio_) context_->SetAudio(nullptr);
}

LevelSession* ScriptedPlayer::Session() const { return scene_ ? LevelSession::In(*scene_) : nullptr; }

// Null until the session has started its level, so callers check it even when there is a scene.
const LevelModel* ScriptedPlayer::model() const {
    LevelSession* s = Session();
    return s && s->Started() ? &s->model() : nullptr;
}

bool ScriptedPlayer::OpenLoaded(std::string& error) {
    // One frame is run before looking, so that a level which starts in its first frame is found.
    Frame();
    if (!model()) {
        error = "the level did not start";
        return false;
    }
    return true;
}

bool ScriptedPlayer::Open(int level, const std::optional<std::string>& levelText, std::string& error,
                          std::optional<uint64_t> seed) {
    Time::Reset();
    Input::Reset();
    if (levelText) {
        std::string text = *levelText;
        // Only this level's path is answered with the given text; other paths still go to the
        // resources. Text and number are captured by value because the loader outlives this call.
        LevelTexts::Of(*context_).load = [text, level](const std::string& path,
                                                       std::string& error) -> std::optional<std::string> {
            if (path == "Levels/" + std::to_string(level)) return text;
            return Resources::LoadText(path, &error);
        };
    }
    // The scene is not handed the number directly, so the preference has to be set before the
    // scene loads.
    keys::OpenLevel.Set(context_->prefs(), level);
    // Without this the new scene would be built before the assignment destroyed the old one, and
    // two scenes would share the context for a moment.
    owned_.reset();
    owned_ = std::make_unique<Scene>(*context_);
    scene_ = owned_.get();
    Scene* s = scene_;
    scene_->physics().screenToWorld = [s](Vector2 p) { return Camera::ScreenToWorldMain(*s, p).xy(); };
    scene_->LoadSceneNow("game");
    // The session exists only after the load, and the level starts in the frame below, so the seed
    // has to be set between the two.
    if (seed)
        if (LevelSession* session = Session()) session->seed = seed;
    Frame();
    if (!model()) {
        GameObject* msg = scene_->Find("ErrorCanvas");
        error = msg ? "the level could not be read (see the message above)" : "the level did not start";
        return false;
    }
    return true;
}

// A frame callback has to do all the stepping itself, input included. Without one, each frame
// advances the game by a fixed 1/60 second, however long it really takes.
void ScriptedPlayer::Frame() {
    if (frame_) {
        frame_();
        return;
    }
    Input::BeginFrame();
    scene_->Tick(1.f / 60.f);
}

void ScriptedPlayer::Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
}

GameState ScriptedPlayer::state() const { return GameStateStore::Of(*context_).Get(); }

// The state can still be PreFailed when the game-over menu is already on screen; that case is
// reported as GameOver.
GameState ScriptedPlayer::EndState() const {
    GameState s = state();
    if (s == GameState::PreFailed)
        if (GameObject* over = scene_->Find("Canvas/MenuGameOver"); over && over->activeInHierarchy())
            return GameState::GameOver;
    return s;
}

namespace {
GameObject* OpenOffer(Scene& s) {
    GameObject* offer = s.Find("Canvas/PreFailedBanner");
    return offer && offer->activeInHierarchy() ? offer : nullptr;
}
}  // namespace

// True means that a button was clicked and frames have passed, so the caller has to look at the
// state afresh. When the offer or its button is not there, no frame is run.
bool ScriptedPlayer::AnswerOffer() {
    if (continuePolicy == ContinuePolicy::Stop || state() != GameState::PreFailed) return false;
    GameObject* offer = OpenOffer(*scene_);
    if (!offer) return false;
    const char* button = continuePolicy == ContinuePolicy::No     ? "Panel/CloseMenu"
                         : continuePolicy == ContinuePolicy::Gems ? "Panel/Play"
                                                                  : "Panel/showRewardVideo";
    GameObject* b = offer->Find(button);
    if (!b) return false;
    Frames(30);  // the offer pops in before anyone can tap it
    Click(b);
    return true;
}

// PreFailed is an end only if the policy is to stop there or no offer is open. While an offer
// waits for its answer, the level may still go on.
bool ScriptedPlayer::Ended() const {
    GameState s = state();
    if (s == GameState::PreFailed)
        return continuePolicy == ContinuePolicy::Stop || !OpenOffer(*scene_);
    return s == GameState::WinMenu || s == GameState::GameOver || s == GameState::WinBanner;
}

// A UI button is found through its canvas layout, other objects through the main camera. False
// leaves `screen` unset.
bool ScriptedPlayer::ScreenPointOf(GameObject* o, Vector2& screen) {
    if (o->GetComponent<UIButton>()) {
        Canvas* canvas = nullptr;
        for (GameObject* p = o; p && !canvas; p = p->parent()) canvas = p->GetComponent<Canvas>();
        auto* rect = o->GetComponent<UIRect>();
        if (!canvas || !rect) return false;
        // Stays false when the walk does not come upon the button, so a button that is not laid
        // out gets no click.
        bool found = false;
        UILayout::Walk(*canvas, [&](GameObject* g, const UIPlacement& at) {
            if (g != o) return;
            // The adverts' canvas is laid out on the whole screen, the game's clear of the banner.
            screen = Canvas::ReferenceToScreen(UILayout::BoxPoint(at, rect->size, rect->pivot, {0.5f, 0.5f}),
                                               Input::screenSize(), canvas->wholeScreen);
            found = true;
        });
        return found;
    }
    Camera* cam = Camera::MainOf(o->scene());
    if (!cam) return false;
    screen = cam->WorldToScreenPoint(o->position());
    return true;
}

// Press and release fall in separate frames, so that the game sees the button go down and then up.
// An object without a screen point is skipped silently; callers judge by what the click brought
// about.
void ScriptedPlayer::Click(GameObject* button) {
    Vector2 at;
    if (!ScreenPointOf(button, at)) return;
    Input::InjectMouseMove(at);
    Input::InjectMouseButton(0, true, at);
    Frame();
    Input::InjectMouseButton(0, false, at);
    Frame();
}

namespace {
// The active object called `name` anywhere under `root`.
GameObject* Under(GameObject* root, const std::string& name) {
    if (!root) return nullptr;
    for (GameObject* c : root->children()) {
        // Skipping an inactive or dying object skips everything below it too, so a button in a
        // closed panel is not found.
        if (!c->activeInHierarchy() || c->pendingDestroy()) continue;
        if (c->name == name) return c;
        if (GameObject* f = Under(c, name)) return f;
    }
    return nullptr;
}
}  // namespace

bool ScriptedPlayer::ClickWhenSettled(GameObject* button) {
    // The frames run while waiting may destroy the button, so it is held by a Ref and tested again
    // before the click.
    Ref<GameObject> keep = button ? button->ref() : Ref<GameObject>();
    auto settling = [&] {
        // The parents count as well, since a panel that is still sliding in carries its buttons
        // along.
        for (GameObject* o = keep.get(); o; o = o->parent())
            if (Tweens::IsTweening(o)) return true;
        return false;
    };
    // Waits at most 120 frames, 2 seconds at 60 a second, then clicks even if something still
    // moves.
    for (int i = 0; i < 120 && keep && settling(); ++i) Frame();
    if (!keep || !keep->activeInHierarchy()) return false;
    Click(keep.get());
    return true;
}

bool ScriptedPlayer::UseLamp(ItemColor colour, std::string& why) {
    GameObject* lamp = scene_->Find(std::string("Lamps/") + ToString(colour));
    if (!lamp) {
        why = std::string("the level has no ") + ToString(colour) + " lamp";
        return false;
    }
    auto* l = lamp->GetComponent<Lamp>();
    // What the lamp grants and its charge are read before the tap, which may change them; the
    // message below needs the charge as it was.
    const Powerups grants = l ? l->powerup : Powerups::NONE;
    const float charge = l ? l->fill() : 0;
    Click(lamp);
    const LevelModel* m = model();
    // The tap itself reports nothing. It worked if the bubble in the launcher now carries the
    // lamp's power-up.
    if (m && m->LauncherCount() > 0 && grants != Powerups::NONE && m->Kind(m->Launcher(0).kind).powerUp == grants)
        return true;
    why = fmt::format("the {} lamp could not be used (charge {:.2f})", ToString(colour), charge);
    // A failed tap may have brought up the store, which is closed again so that it does not cover
    // the field for the next step.
    if (GameObject* store = scene_->Find("store"))
        ClickWhenSettled(Under(store, "CloseMenu"));
    return false;
}

// Buys by way of the menus and judges by which one appears: no shop means the booster is not on
// offer now, and a shop without a purchase screen afterwards means too few gems. Either way the
// menus are closed again before returning.
bool ScriptedPlayer::BuyBoost(BoostType type, std::string& why) {
    GameObject* button = scene_->Find(std::string("Boosts/") + ToString(type));
    if (!button) {
        why = std::string("no ") + ToString(type) + " booster button";
        return false;
    }
    Click(button);
    GameObject* shop = scene_->Find("MenuBoostShop");
    if (!shop) {
        why = std::string("the ") + ToString(type) + " booster cannot be bought now";
        return false;
    }
    ClickWhenSettled(Under(shop, "BuyBoost"));
    if (GameObject* done = scene_->Find("MenuPurchased")) {
        ClickWhenSettled(Under(done, "CloseMenu"));
        Frames(30);
        return true;
    }
    why = std::string("too few gems for the ") + ToString(type) + " booster";
    if (GameObject* still = scene_->Find("MenuBoostShop")) ClickWhenSettled(Under(still, "CloseMenu"));
    Frames(30);
    return false;
}

bool ScriptedPlayer::DismissTutorial() {
    // Most frames show no tutorial: ask the menu manager before walking the scene.
    if (MenuManager* mm = MenuManager::In(*scene_)) {
        bool shown = false;
        for (const Ref<GameObject>& screen : mm->MenuTutorial) shown = shown || (screen && screen->activeInHierarchy());
        if (!shown) return false;
    }
    for (AnimationManager* screen : AnimationManager::ActiveScreens(*scene_)) {
        GameObject* o = screen->gameObject();
        // A test for the start of the name: other active screens, such as the goal banner, are
        // passed over and left to close by themselves.
        if (o->name.rfind("MenuTutorial", 0) != 0) continue;
        if (GameObject* play = o->Find("Panel/PlayTutorial"); play && play->activeInHierarchy()) {
            Frames(30);  // as a player reads it, or at least sees it open
            Click(play);
            return true;
        }
    }
    return false;
}

// False means that the level ended or that the passes ran out; Ended() tells the two apart.
bool ScriptedPlayer::WaitReady(float maxSeconds) {
    const int limit = int(maxSeconds * 60);
    for (int i = 0; i < limit; ++i) {
        if (AnswerOffer()) continue;
        if (Ended()) return false;
        if (DismissTutorial()) continue;
        if (ShotPossible(*scene_)) return true;
        Frame();
    }
    return false;
}

bool ScriptedPlayer::ShotPossible(const Scene& scene) {
    LevelSession* session = LevelSession::In(scene);
    if (!session || !session->Started() || GameStateStore::Of(scene.context()).Get() != GameState::Playing) return false;
    // A release at mid-field would shoot now.
    if (!session->ReleaseWouldShoot({geometry::kCatapult.x, 1.f})) return false;
    // The goal banner or a tutorial over the field; looked for last, as it
    // walks the whole scene.
    return AnimationManager::ActiveScreens(scene).empty();
}

ShotResult ScriptedPlayer::Shoot(Vector3 aim) {
    PressAndHold(aim);
    return ReleaseUntilClosed();
}

void ScriptedPlayer::PressAndHold(Vector3 aim, int frames) {
    const LevelModel* m = model();
    // Read before the press, because the bubble has left the launcher by the time the shot is
    // reported.
    shotPower_ = m && m->LauncherCount() > 0 ? m->Kind(m->Launcher(0).kind).powerUp : Powerups::NONE;
    firedBefore_ = m ? m->shotsFired() : 0;
    if (LevelSession* session = Session()) {
        shotEvents_.clear();
        // Listening starts before the press, so that no event of the shot is missed. The listener
        // stays until ReleaseUntilClosed removes it, so each press needs its release before the
        // next one.
        listener_ = session->onEvents.Add([this](const std::vector<ModelEvent>& events) {
            shotEvents_.insert(shotEvents_.end(), events.begin(), events.end());
        });
    }
    Camera* cam = Camera::MainOf(scene_);
    // Worked out once and used again for the release, so the pointer stays put on the screen even
    // if the camera moves in between.
    aimPixels_ = cam ? cam->WorldToScreenPoint(aim) : Vector2{};
    Input::InjectMouseMove(aimPixels_);
    Input::InjectMouseButton(0, true, aimPixels_);
    Frames(frames);
}

ShotResult ScriptedPlayer::ReleaseUntilClosed(bool settle) {
    ShotResult r;
    // Counts releases made by this player, including one that fired nothing.
    r.shot = ++shots_;
    Input::InjectMouseButton(0, false, aimPixels_);
    Frame();
    // Closed: nothing in flight and the pops, falls and blasts of the shot shown.
    for (int i = 0; i < 60 * 20; ++i) {
        LevelSession* session = Session();
        if (!session || (!session->ShotOnItsWay() && state() != GameState::BlockedGame)) break;
        Frame();
    }
    // Let falling bubbles reach the pots and the board settle.
    for (int i = 0; settle && i < 60 * 4; ++i) {
        bool anyFalling = false;
        for (Ball* b : scene_->FindObjectsOfType<Ball>()) anyFalling = anyFalling || b->falling;
        if (!anyFalling && i > 30) break;
        Frame();
    }
    if (LevelSession* session = Session()) session->onEvents.Remove(listener_);
    listener_ = 0;
    // The events gathered since the press include those of the settling frames. Row and column
    // keep their initial values when the shot landed nowhere.
    for (const ModelEvent& e : shotEvents_) {
        if (e.kind == ModelEvent::Kind::ShotLanded) {
            r.row = e.cell.row;
            r.col = e.cell.col;
        }
        if (e.kind == ModelEvent::Kind::Popped) ++r.popped;
        if (e.kind == ModelEvent::Kind::Fell) ++r.fallen;
    }
    const LevelModel* m = model();
    r.score = m ? m->score() : 0;
    r.limit = m ? m->shotsLeft() : 0;
    r.state = state();
    r.powerUp = ToString(shotPower_);
    if (m) r.hash = m->Hash();
    return r;
}

bool ScriptedPlayer::Swap() {
    LevelSession* session = Session();
    // Asks the session directly instead of tapping, so a refusal is known at once; the frames
    // after it give the swap time to play out.
    if (!session || !session->Swap()) return false;
    Frames(40);
    return true;
}

void ScriptedPlayer::SettleEnd(float maxSeconds) {
    bool continued = false;
    for (int i = 0; i < int(maxSeconds * 60); ++i) {
        if (AnswerOffer()) {
            continued = continuePolicy != ContinuePolicy::No;
            continue;
        }
        // After an accepted continue the level is back in play, and that ends the wait too. The
        // flag keeps a call made during ordinary play from stopping at its first pass; declining
        // the offer leaves it false, so the wait goes on to the end screen.
        if (Ended() || (continued && state() == GameState::Playing)) break;
        Frame();
    }
}

Vector3 ScriptedPlayer::CellCentre(int row, int col) const {
    const LevelModel* m = model();
    return m ? Vector3(m->CellWorld({row, col})) : Vector3{};
}

std::vector<std::vector<int>> ScriptedPlayer::Board() const {
    std::vector<std::vector<int>> out;
    const LevelModel* m = model();
    if (!m) return out;
    // The row count comes from the level's record, at least 1 and capped by the field's own height
    // below. Session() needs no test here, since model() is null without one.
    const int rows = std::max(Session()->record().rows, 1);
    for (int r = 0; r < rows && r < geometry::kRows; ++r) {
        std::vector<int> row;
        for (int col = 0; col < geometry::kColumns; ++col) row.push_back(m->board().At({r, col}).kind);
        out.push_back(row);
    }
    return out;
}

// Two rows of two cells would read {"board": [[1, 0], [2, 3]]}; before the level has started the
// list is empty.
std::string ScriptedPlayer::BoardJson() const {
    std::string s = R"({"board": [)";
    auto board = Board();
    for (size_t r = 0; r < board.size(); ++r) {
        s += r ? ", [" : "[";
        for (size_t c = 0; c < board[r].size(); ++c) s += (c ? ", " : "") + std::to_string(board[r][c]);
        s += "]";
    }
    return s + "]}";
}

}  // namespace gp
