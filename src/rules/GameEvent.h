#pragma once
// Holds the game state of the store in core (core/GameStateStore.h) and
// gives each new state its entry action: the sequences of the win and of
// running out of shots, the screens. GameStatus, SetGameStatus and OnStatus
// are the store's own.
#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "core/GameState.h"
#include "core/GameStateStore.h"

namespace gp {

class GameEvent final : public Component, public GameStateHolder {
public:
    static GameEvent* Instance() { return instance_; }
    static Event<GameState>& OnStatus;   // every accepted change, with the new state
    static Event<> OnMapState;           // the state Map was entered
    static Event<> OnEnterGame;          // the scene "game" has loaded

    static GameState GameStatus();
    static void SetGameStatus(GameState v);

    GameState gameStatus = GameState::Loading;
    bool winStarted = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    // Screens shown by the tutorial entry (through the screen switcher).
    void ShowTutorial();
    void ShowTutorialN(int n);  // 1..9: ShowTutorial1 .. showTutorial9
    void ShowPreTutorial();
    // Which tutorial screen a level opens with: 0 for MenuTutorial, 1..9
    // for MenuTutorial1..9, -1 for none.
    static int TutorialScreenFor(int level);
    // The bookkeeping of a return to the map after a level.
    void ReturnToMap();

    // The banners of the level's big moments ("perfect", "LevelCleared",
    // "OutOfMoves") share one spot over the field: true while one shows.
    // A sequence's banner waits for the one before it to go.
    static bool BannerShowing();

    // The sequences entering a state starts; each first part runs at once.
    Routine WinAction();
    Routine LoseAction();
    Routine WaitAfterClose();

    // Development keys (W, L, C, M); on only with --dev.
    static bool DevKeys;

    // What the rest of the game plugs in here: the return-to-map
    // bookkeeping and the tutorial screens need the map and the screens.
    struct Hooks {
        std::function<void(const std::string& screen)> showScreen;  // the screen switcher's screens
        std::function<int()> mapLevelCount;         // levels on the map (default: the shipped levels)
        std::function<void(int level)> selectLevel;  // the map's OnLevelSelected
        std::function<void(const std::string& event, const std::string& param, int value)> analytics;
        std::function<void()> unHideBanner;         // the advert controller's banner
    };
    static Hooks hooks;

    GameState& heldState() override { return gameStatus; }
    void EnterState(GameState& v) override { EnterAction(v); }
    void StoredState(GameState v) override;

private:
    void OnSceneLoaded(const std::string& name);
    void EnterAction(GameState& v);
    static GameEvent* instance_;
    int sceneListener_ = 0;
};

}  // namespace gp
