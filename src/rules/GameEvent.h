#pragma once
// Holds the game state of the store in core (core/GameStateStore.h) and
// gives each new state its entry action: the sequences of the win and of
// running out of shots, the screens. One per scene (the map's and the
// level's), made by the content that builds the scene.
#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "core/GameState.h"
#include "core/GameStateStore.h"

namespace gp {

class Context;

// What the rest of a game gives its level rules once, in its context:
// whether the development keys are on (--dev), and where the rules'
// analytics events go (nowhere until the outside services have started).
struct RulesSetup final {
    bool devKeys = false;
    std::function<void(const std::string& event, const std::string& param, int value)> analytics;
    static RulesSetup& Of(Context& context);
    void Analytics(const std::string& event, const std::string& param, int value) const {
        if (analytics) analytics(event, param, value);
    }
};

class GameEvent final : public Component, public GameStateHolder {
public:
    // The scene's holder; null when it has none.
    static GameEvent* In(const Scene& scene);
    Event<> OnMapState;   // the state Map was entered
    Event<> OnEnterGame;  // the scene "game" has loaded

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
    static bool BannerShowing(const Scene& scene);

    // The sequences entering a state starts; each first part runs at once.
    Routine WinAction();
    Routine LoseAction();
    Routine WaitAfterClose();

    // What the content that builds the scene gives it: the return-to-map
    // bookkeeping and the tutorial screens need the map and the screens.
    std::function<void(const std::string& screen)> showScreen;  // the screen switcher's screens
    std::function<int()> mapLevelCount;                          // levels on the map
    std::function<void(int level)> selectLevel;                  // the map's OnLevelSelected

    GameState& heldState() override { return gameStatus; }
    void EnterState(GameState& v) override { EnterAction(v); }
    void StoredState(GameState v) override;

private:
    void OnSceneLoaded(const std::string& name);
    void EnterAction(GameState& v);
    // The win is kept as it is decided, before the celebration: the stars,
    // the best score, the life it gives and the next level open, saved at
    // once.
    void KeepWin();
    int sceneListener_ = 0;
    int pauses_ = 0;  // pauses so far: a resume asked for before the latest is called off
    GameState resumeTo_ = GameState::Playing;  // where the level goes on after the pause
};

}  // namespace gp
