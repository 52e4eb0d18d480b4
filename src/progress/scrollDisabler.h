#pragma once
// Next to the map camera: the pop-ups that stop the map from scrolling
// while they show (the gem shop, the daily reward panel, the share page
// and the lives pop-up), and the pre-level screen.
#include "platform/Component.h"
#include "platform/GameObject.h"

namespace gp {

class scrollDisabler final : public Component {
public:
    Ref<GameObject> store, comboPop, sharePop, lifePop, menuPlay;

    // One of the first four shows.
    bool Blocking() const {
        for (const Ref<GameObject>* r : {&store, &comboPop, &sharePop, &lifePop})
            if (GameObject* o = r->get(); o && o->activeInHierarchy()) return true;
        return false;
    }
    // Blocking, or the pre-level screen shows.
    bool AnyShown() const {
        GameObject* m = menuPlay.get();
        return Blocking() || (m && m->activeInHierarchy());
    }
};

}  // namespace gp
