#pragma once
// What the buttons of a screen do. Every screen object carries one; its
// buttons are named after the operation they call ("Play", "CloseMenu",
// "RestartLevel", ...). Several operations act by the name of the screen
// they sit on: "MenuPlay" (the pre-level screen), "MenuGameOver",
// "MenuComplete" (the win screen), "PreFailedBanner" (the continue offer)
// and "PlayMain".
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace gp {

class AnimationManager final : public Component {
public:
    bool PlayOnEnable = true;  // the screen whooshes in when it becomes active

    void OnFinished();  // the end of the screen's opening animation
    void PlaySoundButton();
    void CloseMenu();
    void GoToMap();
    void Pause();
    void ShowMenu(GameObject* menu);
    void ShowLoading(GameObject* loading);
    void LoseLifeAndGoMap();
    void Play();
    void BuyGems(int missing = 0);  // the gem shop, saying how many more gems a price needs
    void RestartLevel();
    void PlayTutorial();
    void GoOnFailed();
    void Next();
    void ShowAds();
    void ShowGameOver();
    void ShowSettings(GameObject* menuSettings);
    // The switches take their own "off" mark.
    void SoundOff(GameObject* Off);
    void MusicOff(GameObject* Off);
    void Quit();

    // When this screen was last shown (a count over the run); the session
    // report lists open screens in that order.
    uint64_t shownOrder() const { return shownOrder_; }
    // The active screens of a scene, in the order they were shown.
    static std::vector<AnimationManager*> ActiveScreens(const Scene& scene);

    void OnEnable() override;

private:
    void LoadSceneLater(const std::string& name);
    uint64_t shownOrder_ = 0;
};

}  // namespace gp
