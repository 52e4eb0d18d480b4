#pragma once
// How the power-ups look as they go off: the blast picture and the flames
// of fire and triple bubbles, the leaves of a grow bubble, the splashes of a
// wave, the lightning of a light bubble's row. The level model decides what
// each takes; the level session tells this where and when to show it.
#include <string>

#include "core/ItemEnums.h"
#include "model/ModelEvent.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vec.h"

namespace gp {

class GameObject;

class PowerupEffects final : public Component {
public:
    // Object templates of the effects' pictures.
    std::string fireEffect = "Effects/Fire";                 // one cell of a fire blast
    std::string tripleEffect = "Effects/Triple";             // one cell of a triple blast
    std::string leafEffect = "Effects/Leaf";                 // one cell of a grow column
    std::string waterExplosion = "Particles/waterExplosion";  // one cell of a wave
    std::string lightningLine = "Effects/LightningLine";     // a light bubble's row blast
    // The blast picture shown on a fire or triple bubble as it goes off; it
    // hides itself a second after it is shown.
    Ref<GameObject> specialBallBlast;

    // A power-up goes off at `at`: its picture and its sound.
    void GoesOff(Powerups p, Vector3 at);
    // A bubble taken by `cause` pops at `at`: the effect's own mark there.
    void AtPop(PopCause cause, Vector3 at);
    // A light bubble's lightning along its row.
    void Lightning(Vector3 at);
    // The blast picture on a fire (scale 1) or triple (0.5) bubble.
    void ShowBlast(Vector3 at, float scale);

private:
    Routine Pops();
};

}  // namespace gp
