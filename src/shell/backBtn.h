#pragma once
// The back key on the map: back to the main menu, unless a pop-up of the
// map is showing (the gem shop, the daily reward, the share page, the
// lives, the pre-level screen, or any other screen: the back key closes
// that one first, and only that one).
#include "platform/Component.h"

namespace gp {

class ads;
class scrollDisabler;

class backBtn final : public Component {
public:
    Ref<gp::ads> ads;               // the advert controller, held for the scene
    Ref<scrollDisabler> disabler;  // the map's pop-ups

    void Update() override;
};

}  // namespace gp
