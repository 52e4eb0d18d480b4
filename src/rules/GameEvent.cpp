/*
 * Runs what has to happen when the game state changes: entry actions start the win and lose
 * sequences, open tutorials and do the bookkeeping of a return to the map. The component attaches
 * itself to the state store in Awake and holds the state there; loading a scene, or the end of a
 * coroutine, sets the next state through the same store. Pausing and resuming share a pause
 * counter and a remembered target state, so that a delayed resume can tell whether it is still
 * wanted.
 */
#include "rules/GameEvent.h"

#include "core/LevelData.h"
#include "platform/Context.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "core/PrefKeys.h"
#include "platform/Scene.h"
#include "platform/SoleInstance.h"
#include "play/LevelSession.h"
#include "core/SoundBase.h"

namespace gp {

RulesSetup& RulesSetup::Of(Context& context) { return context.Get<RulesSetup>(); }

namespace {
// Null when the scene has no canvas or the canvas no such child, so the two helpers below do
// nothing or answer false in scenes without these banners.
GameObject* CanvasChild(const Scene& s, const std::string& name) {
    GameObject* canvas = s.Find("Canvas");
    return canvas ? canvas->Find(name) : nullptr;
}
void ShowCanvasChild(const Scene& s, const std::string& name, bool on) {
    if (GameObject* o = CanvasChild(s, name)) o->SetActive(on);
}
bool CanvasChildShown(const Scene& s, const std::string& name) {
    GameObject* o = CanvasChild(s, name);
    return o && o->activeSelf();
}
}  // namespace

GameEvent* GameEvent::In(const Scene& scene) { return scene.Sole<GameEvent>(); }

bool GameEvent::BannerShowing(const Scene& s) {
    return CanvasChildShown(s, "perfect") || CanvasChildShown(s, "LevelCleared") || CanvasChildShown(s, "OutOfMoves");
}

void GameEvent::Awake() {
    // A holder that cannot claim the scene's single place returns before it attaches, so the store
    // is not handed a second one.
    if (!ClaimSole(this)) return;
    GameStateStore::Of(context()).Attach(this);
}

void GameEvent::OnEnable() {
    if (In(*scene()) != this) return;
    sceneListener_ = scene()->AddSceneLoadedListener([this](const std::string& n) { OnSceneLoaded(n); });
}

void GameEvent::OnDisable() {
    // Zero stands for no listener, so disabling twice, or disabling a holder that never listened,
    // removes nothing.
    if (sceneListener_) scene()->RemoveSceneLoadedListener(sceneListener_);
    sceneListener_ = 0;
}

void GameEvent::OnDestroy() {
    ReleaseSole(this);
    GameStateStore::Of(context()).Detach(this);
}

void GameEvent::StoredState(GameState v) {
    // The resume is only started here; the state it leads to is set a second later by the
    // coroutine.
    if (v == GameState::WaitAfterClose) StartCoroutine(WaitAfterClose());
    if (v != GameState::Pause) return;
    ++pauses_;  // a resume still pending is called off
    // A pause on top of a pause must not recompute the target: the state being left would be
    // Pause, and a level paused while opening would resume as Playing.
    if (gameStatus == GameState::Pause) return;
    // A level paused while it opens (its field scrolling in, its goal banner
    // up) opens again after the pause: the banner and the tutorial are seen.
    const GameState was = gameStatus;
    const bool opening = was == GameState::WaitForPopup || was == GameState::PrePlayBanner;
    resumeTo_ = opening ? GameState::WaitForPopup : GameState::Playing;
    // The goal banner is hidden for the pause, since resuming through WaitForPopup opens the level
    // again.
    if (was == GameState::PrePlayBanner) ShowCanvasChild(*scene(), "PrePlayBanner", false);
}

// The state is passed by reference because an entry may replace it, as Tutorial does with Playing.
void GameEvent::EnterAction(GameState& v) {
    switch (v) {
        case GameState::Map:
            ReturnToMap();
            if (OnMapState.HasListeners()) OnMapState.Invoke();
            break;
        case GameState::OutOfMoves:
            StartCoroutine(LoseAction());
            break;
        case GameState::WinProcess:
            // The flag keeps a repeated entry from storing the win and starting its sequence
            // twice. KeepWin comes first, so the result is kept even if the celebration is cut
            // short.
            if (!winStarted) {
                KeepWin();
                StartCoroutine(WinAction());
            }
            break;
        case GameState::Tutorial: {
            // The held state becomes Playing before a tutorial screen opens, so whatever that
            // screen reads or sets starts from a level in play.
            gameStatus = GameState::Playing;
            LevelSession* session = scene() ? LevelSession::In(*scene()) : nullptr;
            const int level = session ? session->currentLevel : 0;
            // A tutorial shows until the player has played on from it once.
            const int screen = keys::TutorialSeen(level).Get(context().prefs()) ? -1 : TutorialScreenFor(level);
            // 0 is a real screen here, the unnumbered one, while -1 passes both checks and shows
            // nothing.
            if (screen == 0) ShowTutorial();
            if (screen > 0) ShowTutorialN(screen);
            v = GameState::Playing;
            break;
        }
        default:
            break;
    }
}

void GameEvent::ShowPreTutorial() { ShowCanvasChild(*scene(), "PreTutorial", true); }

void GameEvent::ShowTutorial() {
    if (showScreen) showScreen("MenuTutorial");
}

void GameEvent::ShowTutorialN(int n) {
    if (showScreen && n >= 1 && n <= 9) showScreen("MenuTutorial" + std::to_string(n));
}

int GameEvent::TutorialScreenFor(int level) {
    static const std::pair<int, int> table[] = {{1, 0},  {2, 1},  {3, 2},   {10, 3},  {20, 4},
                                                {60, 5}, {80, 6}, {261, 7}, {272, 8}, {281, 9}};
    for (auto [lv, screen] : table)
        if (lv == level) return screen;
    return -1;
}

void GameEvent::ReturnToMap() {
    // Won is cleared as soon as it is read, so the rest runs once for each win and a plain visit
    // to the map skips it.
    if (keys::Won.Get(context().prefs()) != 1) return;
    keys::Won.Set(context().prefs(), 0);
    const int n = keys::OpenLevel.Get(context().prefs());
    const int levels = mapLevelCount ? mapLevelCount() : 0;
    // After the last level on the map there is no next one to select, so the congratulations
    // screen takes its place; with no level count supplied the count is 0 and this branch is taken
    // too.
    if (n + 1 > levels) {
        if (showScreen) showScreen("CongratulationsMenu");
        return;
    }
    if (keys::levelForAd.Get(context().prefs()) != 0 && selectLevel) selectLevel(n + 1);
    for (int milestone : {10, 50, 100, 150, 200, 260}) {
        const keys::IntKey flag = keys::OverLevel(milestone);
        // Each milestone is reported once, and those passed earlier are caught up: a win at level
        // 120 with no flags set reports 10, 50 and 100.
        if (n >= milestone && flag.Get(context().prefs()) == 0) {
            flag.Set(context().prefs(), 1);
            RulesSetup::Of(context()).Analytics(flag.name(), flag.name(), 1);
        }
    }
}

Routine GameEvent::LoseAction() {
    // All the out-of-shots banners share their spot with the win banners, so this waits until the
    // spot is free.
    if (BannerShowing(*scene())) co_await WaitWhile([this] { return BannerShowing(*scene()); });
    SoundBase::Play(*scene(), "OutOfMoves");
    ShowCanvasChild(*scene(), "OutOfMoves", true);
    ShowCanvasChild(*scene(), "letterBurst", true);
    co_await WaitSeconds(1.5f);
    ShowCanvasChild(*scene(), "OutOfMoves", false);
    ShowCanvasChild(*scene(), "letterBurst", false);
    LevelSession* session = LevelSession::In(*scene());
    // The shots are counted again after the banner: if some have been added during the 1.5 s, the
    // level is not failed.
    if (!session || session->model().shotsLeft() <= 0) GameStateStore::Of(context()).Set(GameState::PreFailed);
    co_await WaitSeconds(0.1f);
}

Routine GameEvent::WaitAfterClose() {
    // The count is copied before the wait. If a pause raises it from 2 to 3 within the second, the
    // comparison below fails and this resume does nothing.
    const int pauses = pauses_;
    co_await WaitSeconds(1.0f);
    // A level decided meanwhile stays decided, and a pause meanwhile holds
    // until it is closed: it calls this resume off.
    GameStateStore& store = GameStateStore::Of(context());
    if (pauses == pauses_ && !LevelHasEnded(store.Get())) {
        const GameState to = resumeTo_;
        // The target is put back to Playing before the state is set, so the reopening of a level
        // applies to one resume only.
        resumeTo_ = GameState::Playing;
        store.Set(to);
    }
}

// Only the map's loading sets a state here; the level's loading just tells the listeners.
void GameEvent::OnSceneLoaded(const std::string& name) {
    if (name == "mapNew") {
        GameStateStore::Of(context()).Set(GameState::Map);
    } else if (name == "game") {
        if (OnEnterGame.HasListeners()) OnEnterGame.Invoke();
    }
}

void GameEvent::Update() {
    // The keys work only with development keys on and in the scene's own holder, so one press is
    // not handled twice.
    if (!RulesSetup::Of(context()).devKeys || In(*scene()) != this) return;
    LevelSession* session = LevelSession::In(*scene());
    if (!session) return;
    if (Input::GetKeyDown(KeyCode::W)) session->Develop(DevAction::Win);
    if (Input::GetKeyDown(KeyCode::L)) session->Develop(DevAction::RunOut);
    if (Input::GetKeyDown(KeyCode::C)) session->Develop(DevAction::Clear);
    if (Input::GetKeyDown(KeyCode::M)) session->Develop(DevAction::OneShot);
}

}  // namespace gp
