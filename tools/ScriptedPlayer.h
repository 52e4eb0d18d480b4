#pragma once
// Plays the game headless through the same input path as a player: the
// pointer is pressed at the aim, held while the aiming line runs, and
// released. Used by `glimmerpop play`, the autoplayer, tests and benchmarks.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ItemEnums.h"
#include "platform/Ref.h"
#include "platform/Vec.h"
#include "model/ModelEvent.h"
#include "core/BoostVariables.h"
#include "core/GameState.h"

namespace gp {

class Context;

class Scene;
class RecordingAudioDevice;
class GameObject;
class LevelModel;
class LevelSession;
struct ModelEvent;

struct ShotResult {
    int shot = 0;        // 1-based
    int row = -1, col = -1;  // the cell the shot landed in
    int popped = 0;      // bubbles popped by the shot (not in the pots)
    int fallen = 0;      // bubbles cut off by the shot
    int64_t score = 0;
    int limit = 0;       // shots left
    GameState state = GameState::Loading;
    std::string powerUp = "NONE";  // the power-up the shot carried
    uint64_t hash = 0;   // the level model's hash once the shot has settled
    std::string ToJson() const;
};

// What the player does with the continue offer when the shots run out:
// stop there (the level's end as far as the caller cares), decline it (the
// level ends in GameOver), or take it with gems or with a video.
enum class ContinuePolicy { Stop, No, Gems, Video };

class ScriptedPlayer {
public:
    // Plays a game of its own (its own context, scene and silent audio).
    ScriptedPlayer();
    // Plays a scene of its own on the game `context` (a test's).
    explicit ScriptedPlayer(Context& context);
    // Plays in a scene someone else drives (the window): `frame` runs one
    // frame of it, input included. The game scene must be loaded already.
    ScriptedPlayer(Scene& scene, std::function<void()> frame);
    ~ScriptedPlayer();
    ScriptedPlayer(const ScriptedPlayer&) = delete;
    ScriptedPlayer& operator=(const ScriptedPlayer&) = delete;

    // Opens level `level`; with `levelText` that text is the level.
    // False with `error` set when the level cannot be played.
    // With `seed`, the level's bubble stream starts from it (as a
    // certificate's replay does); else from the game's random source.
    bool Open(int level, const std::optional<std::string>& levelText, std::string& error,
              std::optional<uint64_t> seed = std::nullopt);

    // Steps until a bubble can be shot, the level has ended, or the time
    // runs out. True when a shot is possible.
    bool WaitReady(float maxSeconds = 30);
    // Whether a release now would shoot: play is on, a bubble waits in the
    // catapult and nothing is moving or covering the field.
    static bool ShotPossible(const Scene& scene);
    // One shot at a world point; returns when it has closed.
    ShotResult Shoot(Vector3 aim);
    // The two halves of a shot: press and hold at the aim while the
    // aiming line follows, then release and step until the shot closed.
    void PressAndHold(Vector3 aim, int frames = 6);
    // With `settle`, also waits for falling bubbles to reach the pots.
    ShotResult ReleaseUntilClosed(bool settle = true);
    // Presses the swap button's action (as a click on it would).
    bool Swap();
    // Presses the lamp of that colour, as a player taps it. True when the
    // catapult bubble has become the lamp's power-up bubble; otherwise the
    // shop it opened is closed again and `why` says what stood in the way.
    bool UseLamp(ItemColor colour, std::string& why);
    // Presses the booster's button on the level screen, then the shop's buy
    // button, and closes the confirmation. False, with the shop closed again
    // and `why` set, when nothing was bought.
    bool BuyBoost(BoostType type, std::string& why);
    // Steps until the level has ended (win screen, game over, or the
    // continue offer when the policy stops there); an offer taken ends the
    // wait once play has resumed.
    void SettleEnd(float maxSeconds = 60);

    // The centre of a cell where it is now.
    Vector3 CellCentre(int row, int col) const;
    // Item-table codes of the first maxRows rows, 11 per row.
    std::vector<std::vector<int>> Board() const;
    std::string BoardJson() const;

    // The screen point of a button's centre (a UI button on its canvas, or a
    // world object through the main camera); false when it is drawn nowhere.
    static bool ScreenPointOf(GameObject* button, Vector2& screen);
    // Clicks a button through the pointer, as a player's tap (press, a
    // frame, release, a frame).
    void Click(GameObject* button);
    // Plays past a tutorial screen that covers the field, as a player taps
    // its play button; true when there was one.
    bool DismissTutorial();

    ContinuePolicy continuePolicy = ContinuePolicy::Stop;
    // Answers an open continue offer by the policy; true when it pressed a button.
    bool AnswerOffer();

    bool Ended() const;
    GameState state() const;
    // Where the level ended as a player sees it: a second run-out leaves the
    // stored state at PreFailed while the game-over screen shows, and that
    // reads GameOver here.
    GameState EndState() const;
    int shotsFired() const { return shots_; }
    Scene& scene() { return *scene_; }
    // The game played: the scene's context, or the one it plays in.
    Context& context() const { return *context_; }
    bool OpenLoaded(std::string& error);  // the attached scene's level
    void Frames(int n);
    // The level being played, as its model has it; null before it started.
    const LevelModel* model() const;
    LevelSession* Session() const;

private:
    void Frame();
    // Waits for a screen's pop-in to end, then clicks the button under it.
    bool ClickWhenSettled(GameObject* button);
    Vector2 aimPixels_;
    Powerups shotPower_ = Powerups::NONE;
    int firedBefore_ = 0;
    int listener_ = 0;
    std::vector<ModelEvent> shotEvents_;
    std::unique_ptr<Context> ownContext_;
    Context* context_ = nullptr;
    std::unique_ptr<RecordingAudioDevice> audio_;
    std::unique_ptr<Scene> owned_;
    Scene* scene_ = nullptr;
    std::function<void()> frame_;
    int shots_ = 0;
};

}  // namespace gp
