#pragma once
// The rating invitation: shown at the first pause of a run, and by the
// main menu's back key, until the player has rated. As it opens, Pellina
// pops up from below, the buttons and the board spring in and the five
// stars follow one by one, each with a glint running across it; from then
// on the run counts it as shown. Its rate button opens the game's page in
// the application store (a setting) and never asks again.
#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/Vec.h"

namespace gp {

class ratePage final : public Component {
public:
    std::vector<Ref<GameObject>> star;   // the five stars the player may tap
    std::vector<Ref<GameObject>> glare;  // one glint on each star
    Ref<GameObject> menuWin;             // held for the scene
    Ref<GameObject> rateBtn, cancelBtn, girl, bg;
    int starSelected = 0;  // the last star tapped (1..5)

    // The opening animation, in the page's own units.
    static constexpr float kGirlFromY = -1919, kGirlToY = -1400;
    static constexpr float kPopSeconds = 0.4f;
    static constexpr float kGrownScale = 1.4f;  // the buttons and the board
    static constexpr float kStarDelay = 0.1f;   // between one star and the next
    static constexpr float kGlareSeconds = 1;
    static constexpr int kGlareRuns = 20;
    static constexpr Vector3 kGlareFrom{-134, 96, 0}, kGlareTo{161, -95, 0};
    // The scale star i (from 0) grows to.
    static float StarScale(int i) { return 0.8f * (1 + 0.15f * float(i)); }

    void selectStar(int num);
    void rateGame();

    void OnEnable() override;

private:
    void Animate();
};

}  // namespace gp
