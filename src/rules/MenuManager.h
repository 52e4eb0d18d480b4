#pragma once
// The screen switcher of a scene (the latest made is the scene's): it listens to the game state and shows
// the screen each state calls for (the pre-level screen, the goal banner,
// the continue offer once per load of the scene, the game-over screen, the
// pause pages, the win screen two seconds after the win with the reward
// pop-up of the reward levels). The screens are its children; their
// buttons act through their AnimationManager.
//
// One invitation at a time, never over a result: what a win invites to (an
// interstitial advert, the share page or the rating invitation, at most
// one a win) comes once the win screen is closed, before the game moves on.
#include <functional>
#include <string>

#include "platform/Component.h"
#include "core/BoostVariables.h"
#include "core/GameState.h"

namespace gp {

class MenuManager final : public Component {
public:
    // The scene's screen switcher; null when it has none.
    static MenuManager* In(const Scene& scene);

    Ref<GameObject> MenuPlay;         // the pre-level screen (map scene)
    Ref<GameObject> MenuPause;        // held for the scene; never shown by the switcher
    Ref<GameObject> MenuWin;          // the win screen, named "MenuComplete"
    Ref<GameObject> MenuFailed;       // the game-over screen, named "MenuGameOver"
    Ref<GameObject> PrePlayBanner;    // the goal banner
    Ref<GameObject> PreFailedBanner;  // the continue offer
    Ref<GameObject> PreWinBanner;     // held for the scene; never shown by the switcher
    Ref<GameObject> RewardPopup;      // the level reward over the win screen
    Ref<GameObject> MenuBoostShop;    // the booster shop
    Ref<GameObject> MenuSettings;     // the sound and music switches
    Ref<GameObject> MenuPurchased;    // the booster confirmation
    Ref<GameObject> MenuTutorial[10];  // MenuTutorial, MenuTutorial1 ... MenuTutorial9
    Ref<GameObject> Loading;          // shown while a scene change is pending
    Ref<GameObject> exitPage, ratePage;
    Ref<GameObject> sharePage;
    Ref<GameObject> CongratulationsMenu;  // after the last level of the map was won
    bool preFailVideoSeen = false;    // the continue offer was made in this scene

    // Invoked, when set, as the pre-level and game-over screens open.
    std::function<void()> OnMenuLeadboard;

    // What the content that builds the screens gives them of the advert
    // controller: interstitials, and the rewarded video of the continue
    // offer, whose reward the controller grants (GrantContinue) once the
    // video's reward is valid. Without them, interstitials are skipped and
    // the continue is granted at once.
    std::function<void()> loadInter;
    std::function<void()> showInter;
    std::function<void()> showVideo;

    void OnStatusChanged(GameState status);
    void openSharePage();
    void openShareReceive();
    void showRewardVideo();
    void ShowTutorial();
    void showTutorialN(int n);  // 1..9: showTutorial1 .. showTutorial9
    // A price `missing` gems short: the gem shop opens and says how many
    // more are needed (through `openGemShop`, which the content gives).
    void ShowCurrencyShop(int missing);
    std::function<void(int missing)> openGemShop;
    // The booster confirmation for the booster just bought.
    void ShowPurchased(BoostType bType);
    void OnCloseMenuEvent();
    // Shows the screen held under that field name ("MenuTutorial3",
    // "CongratulationsMenu", ...); false when the scene has none.
    bool ShowByName(const std::string& name);

    // The continue offer's reward in that scene: more shots, play resumes,
    // the offer goes, the life it held at stake is kept.
    static void GrantContinue(Scene& scene);
    // The levels whose win screen offers the level reward (while the
    // level's key "reward" followed by its number still reads "false").
    static bool RewardLevel(int level) { return level == 40 || level == 100 || (level >= 131 && level % 20 == 0); }

    // The win screen was closed: shows what the win invites to, if anything,
    // and runs `then` once it has gone (at once for an advert, which shows
    // over the next scene); false, with `then` not run, when there is none.
    bool InviteAfterWin(std::function<void()> then);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    enum class Invitation { None, Advert, Share, Rating };
    Routine WinDelay();
    int listener_ = 0;
    Invitation afterWin_ = Invitation::None;
    Ref<GameObject> inviting_;        // the invitation shown, until it closes
    std::function<void()> thenWin_;   // what the win screen's button does after it
};

}  // namespace gp
