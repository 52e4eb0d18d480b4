#pragma once
// The continue offer's decoration: the panel pops in, two glows pulse out
// behind it, the video button swells and wiggles to draw the eye, and the
// hanging sign drops in from above while the footer rises from below.
#include "platform/Component.h"

namespace gp {

class preFailedBannerAnim final : public Component {
public:
    // How far the sign and the footer travel as they come in: 5 units of
    // the game's world, in the canvas's reference units.
    static constexpr float kTravel = 5 * 1920.f / 14.4f;

    Ref<GameObject> dangler, footer, videoBtn, bg, glow0, glow1;
    float danglerPos = 0, footerPos = 0;  // their heights, remembered as they come in

    void OnEnable() override;
    void OnDisable() override;

private:
    void GlowLoop();
    void VideoLoop();
    Routine Dangle();
};

}  // namespace gp
