#include "rules/GameEvent.h"

#include "core/LevelData.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "core/PrefKeys.h"
#include "platform/Scene.h"
#include "play/LevelSession.h"
#include "core/BoostVariables.h"
#include "core/SoundBase.h"

namespace gp {

GameEvent* GameEvent::instance_ = nullptr;
Event<GameState>& GameEvent::OnStatus = GameStateStore::OnStatus;
Event<> GameEvent::OnMapState;
Event<> GameEvent::OnEnterGame;
GameEvent::Hooks GameEvent::hooks;
bool GameEvent::DevKeys = false;

namespace {
GameObject* CanvasChild(const std::string& name) {
    Scene* s = Scene::Current();
    GameObject* canvas = s ? s->Find("Canvas") : nullptr;
    return canvas ? canvas->Find(name) : nullptr;
}
void ShowCanvasChild(const std::string& name, bool on) {
    if (GameObject* o = CanvasChild(name)) o->SetActive(on);
}
bool CanvasChildShown(const std::string& name) {
    GameObject* o = CanvasChild(name);
    return o && o->activeSelf();
}
}  // namespace

bool GameEvent::BannerShowing() {
    return CanvasChildShown("perfect") || CanvasChildShown("LevelCleared") || CanvasChildShown("OutOfMoves");
}

void GameEvent::Awake() {
    if (instance_ && instance_ != this) {
        Scene::Current()->Destroy(gameObject());
        return;
    }
    instance_ = this;
    GameStateStore::Attach(this);
}

void GameEvent::OnEnable() {
    if (instance_ != this) return;
    sceneListener_ = scene()->AddSceneLoadedListener([this](const std::string& n) { OnSceneLoaded(n); });
}

void GameEvent::OnDisable() {
    if (sceneListener_) scene()->RemoveSceneLoadedListener(sceneListener_);
    sceneListener_ = 0;
}

void GameEvent::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
    GameStateStore::Detach(this);
}

GameState GameEvent::GameStatus() { return GameStateStore::Get(); }

void GameEvent::SetGameStatus(GameState v) { GameStateStore::Set(v); }

void GameEvent::StoredState(GameState v) {
    if (v == GameState::WaitAfterClose) StartCoroutine(WaitAfterClose());
}

void GameEvent::EnterAction(GameState& v) {
    switch (v) {
        case GameState::Map:
            ReturnToMap();
            if (OnMapState.HasListeners()) OnMapState.Invoke();
            break;
        case GameState::OutOfMoves:
            StartCoroutine(LoseAction());
            break;
        case GameState::GameOver:
            BoostVariables::ResetBoosts();
            break;
        case GameState::WinProcess:
            BoostVariables::ResetBoosts();
            if (!winStarted) StartCoroutine(WinAction());
            break;
        case GameState::Tutorial: {
            gameStatus = GameState::Playing;
            LevelSession* session = scene() ? LevelSession::In(*scene()) : nullptr;
            int screen = TutorialScreenFor(session ? session->currentLevel : 0);
            if (screen == 0) ShowTutorial();
            if (screen > 0) ShowTutorialN(screen);
            v = GameState::Playing;
            break;
        }
        default:
            break;
    }
}

void GameEvent::ShowPreTutorial() { ShowCanvasChild("PreTutorial", true); }

void GameEvent::ShowTutorial() {
    if (hooks.showScreen) hooks.showScreen("MenuTutorial");
}

void GameEvent::ShowTutorialN(int n) {
    if (hooks.showScreen && n >= 1 && n <= 9) hooks.showScreen("MenuTutorial" + std::to_string(n));
}

int GameEvent::TutorialScreenFor(int level) {
    static const std::pair<int, int> table[] = {{1, 0},  {2, 1},  {3, 2},   {10, 3},  {20, 4},
                                                {60, 5}, {80, 6}, {261, 7}, {272, 8}, {281, 9}};
    for (auto [lv, screen] : table)
        if (lv == level) return screen;
    return -1;
}

void GameEvent::ReturnToMap() {
    if (keys::Won.Get() != 1) return;
    keys::Won.Set(0);
    const int n = keys::OpenLevel.Get();
    const int levels = hooks.mapLevelCount ? hooks.mapLevelCount() : 0;
    if (n + 1 > levels) {
        if (hooks.showScreen) hooks.showScreen("CongratulationsMenu");
        return;
    }
    if (keys::levelForAd.Get() != 0 && hooks.selectLevel) hooks.selectLevel(n + 1);
    for (int milestone : {10, 50, 100, 150, 200, 260}) {
        const keys::IntKey flag = keys::OverLevel(milestone);
        if (n >= milestone && flag.Get() == 0) {
            flag.Set(1);
            if (hooks.analytics) hooks.analytics(flag.name(), flag.name(), 1);
        }
    }
}

Routine GameEvent::LoseAction() {
    if (BannerShowing()) co_await WaitWhile([] { return BannerShowing(); });
    SoundBase::Play("OutOfMoves");
    ShowCanvasChild("OutOfMoves", true);
    ShowCanvasChild("letterBurst", true);
    co_await WaitSeconds(1.5f);
    ShowCanvasChild("OutOfMoves", false);
    ShowCanvasChild("letterBurst", false);
    LevelSession* session = LevelSession::In(*scene());
    if (!session || session->model().shotsLeft() <= 0) SetGameStatus(GameState::PreFailed);
    co_await WaitSeconds(0.1f);
}

Routine GameEvent::WaitAfterClose() {
    co_await WaitSeconds(1.0f);
    // A level decided meanwhile stays decided.
    if (!LevelHasEnded(GameStatus())) SetGameStatus(GameState::Playing);
}

void GameEvent::OnSceneLoaded(const std::string& name) {
    if (name == "mapNew") {
        SetGameStatus(GameState::Map);
        if (hooks.unHideBanner) hooks.unHideBanner();
    } else if (name == "game") {
        if (OnEnterGame.HasListeners()) OnEnterGame.Invoke();
    }
}

void GameEvent::Update() {
    if (!DevKeys || instance_ != this) return;
    LevelSession* session = LevelSession::In(*scene());
    if (!session) return;
    if (Input::GetKeyDown(KeyCode::W)) session->Develop(DevAction::Win);
    if (Input::GetKeyDown(KeyCode::L)) session->Develop(DevAction::RunOut);
    if (Input::GetKeyDown(KeyCode::C)) session->Develop(DevAction::Clear);
    if (Input::GetKeyDown(KeyCode::M)) session->Develop(DevAction::OneShot);
}

}  // namespace gp
