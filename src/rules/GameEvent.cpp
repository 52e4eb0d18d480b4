#include "rules/GameEvent.h"

#include "core/LevelData.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "play/mainscript.h"
#include "rules/BoostVariables.h"
#include "shell/SoundBase.h"

namespace gp {

GameEvent* GameEvent::instance_ = nullptr;
Event<GameState> GameEvent::OnStatus;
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
}  // namespace

void GameEvent::Awake() {
    if (instance_ && instance_ != this) {
        Scene::Current()->Destroy(gameObject());
        return;
    }
    instance_ = this;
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
}

GameState GameEvent::GameStatus() { return instance_ ? instance_->gameStatus : GameState::Loading; }

void GameEvent::SetGameStatus(GameState v) {
    GameEvent* g = instance_;
    if (!g) {
        Log::Error(std::string("game state ") + ToString(v) + " requested with no game state holder");
        return;
    }
    if (v != g->gameStatus) {
        g->EnterAction(v);
        Log::Message(ToString(v));
        OnStatus.Invoke(v);
    }
    if (v == GameState::WaitAfterClose) g->StartCoroutine(g->WaitAfterClose());
    g->gameStatus = v;
}

void GameEvent::EnterAction(GameState& v) {
    switch (v) {
        case GameState::Map:
            if (hooks.returnToMap) hooks.returnToMap();
            if (OnMapState.HasListeners()) OnMapState.Invoke();
            break;
        case GameState::OutOfMoves:
            StartCoroutine(LoseAction());
            break;
        case GameState::GameOver:
            BoostVariables::ResetBoosts();
            break;
        case GameState::WinProccess:
            BoostVariables::ResetBoosts();
            if (!winStarted) StartCoroutine(WinAction());
            break;
        case GameState::Tutorial:
            gameStatus = GameState::Playing;
            if (hooks.showTutorialForLevel)
                hooks.showTutorialForLevel(mainscript::Instance() ? mainscript::Instance()->currentLevel : 0);
            v = GameState::Playing;
            break;
        default:
            break;
    }
}

void GameEvent::ShowPreTutorial() { ShowCanvasChild("PreTutorial", true); }

Routine GameEvent::LoseAction() {
    SoundBase::Play("OutOfMoves");
    ShowCanvasChild("OutOfMoves", true);
    ShowCanvasChild("letterBurst", true);
    co_await WaitSeconds(1.5f);
    ShowCanvasChild("OutOfMoves", false);
    ShowCanvasChild("letterBurst", false);
    if (LevelData::LimitAmount() <= 0) SetGameStatus(GameState::PreFailed);
    co_await WaitSeconds(0.1f);
}

Routine GameEvent::WaitAfterClose() {
    co_await WaitSeconds(1.0f);
    SetGameStatus(GameState::Playing);
}

void GameEvent::OnSceneLoaded(const std::string& name) {
    if (name == "mapNew") {
        SetGameStatus(GameState::Map);
    } else if (name == "game") {
        if (OnEnterGame.HasListeners()) OnEnterGame.Invoke();
    }
}

void GameEvent::Update() {
    if (!DevKeys || instance_ != this) return;
    if (Input::GetKey(KeyCode::W)) SetGameStatus(GameState::WinProccess);
    if (Input::GetKey(KeyCode::L)) {
        LevelData::LimitAmount(0);
        SetGameStatus(GameState::OutOfMoves);
    }
    if (Input::GetKey(KeyCode::D) && hooks.destroyAllBalls) hooks.destroyAllBalls();
    if (Input::GetKey(KeyCode::M)) LevelData::LimitAmount(1);
}

}  // namespace gp
