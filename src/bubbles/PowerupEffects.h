#pragma once
// The area effects of power-up bubbles: the fire and triple blasts around a
// bubble, the column of leaves of a grow bubble, the wave of a water bubble
// along a row, and the row blast of a "light" bubble. One sits on the play
// controller's object and owns the effects' routines, so an effect runs on
// after the bubble that started it has gone. The controller's power-up
// operations (`DestroyAround`, `GrowEffectPub`, `GetLine`, `DestroyLine`)
// hand over to it.
//
// Timing: every effect hides the bubbles it takes at once, marks them with
// the pending-pop marker (the delayed cut-off pass waits for those) and
// pops them one after another; `callback` runs when the last has popped.
#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vec.h"

namespace gp {

class Ball;
class Square;
class GameObject;

class PowerupEffects final : public Component {
public:
    // Object templates of the effects' pictures.
    std::string fireEffect = "Effects/Fire";           // one cell of a fire blast
    std::string tripleEffect = "Effects/Triple";       // one cell of a triple blast
    std::string waterExplosion = "Particles/waterExplosion";  // one cell of a wave
    std::string lightningLine = "Effects/LightningLine";     // a light bubble's row blast
    // The blast picture shown on a fire or triple bubble as it goes off; it
    // hides itself a second after it is shown.
    Ref<GameObject> specialBallBlast;

    // Fire (radius 2) and triple (radius 1): the bubble's own cell, then the
    // cells within 0.9 of it, then the rest, popped in that order.
    void DestroyAround(Ball& thisBall, int radius, std::function<void()> callback);
    // Grow: leaves up the column from the cell above the bubble (or from the
    // aimed-at bubble), ten rows high; the top cell repeats at the top of the
    // board. The grow bubble pops first.
    void GrowEffectPub(Ball& thisBall, std::function<void()> callback);
    // The bubble and every resting bubble on its row, in the order a line
    // from 10 units left of it to 10 units right of it meets them.
    std::vector<Ball*> GetLine(Ball& ball);
    // The row of `ball`, columns c + 10 down to c - 10 (edge cells
    // repeated): a wave (`waterEffect`) or a plain blast of the bubbles on
    // the row (which raises the combo count).
    void DestroyLine(Ball& ball, bool waterEffect, std::function<void()> callback);
    // The cell a water bubble aims its wave at (see the .cpp).
    Square* WaterTarget(Ball& ball);
    // A popped "light" bubble: lightning along its row, which blasts it.
    void LightLine(Ball& ball);
    // The blast picture on a fire (scale 1) or triple (0.5) bubble.
    void ShowBlast(Vector3 at, float scale);

    // How many effects are running now (scripted play waits for them).
    int running() const { return running_; }

private:
    Routine DestroyAroundCor(Ref<Ball> thisBall, int radius, std::function<void()> callback);
    Routine GrowEffect(Ref<Ball> thisBall, std::function<void()> callback);
    Routine WaterEffectCor(Ref<Ball> ball, std::vector<Ref<Square>> cells, std::function<void()> callback);
    void TakeForBlast(Square* cell, const std::string& effect, std::vector<Ref<GameObject>>& effects,
                      std::vector<Ref<Ball>>& pops);
    int running_ = 0;
};

}  // namespace gp
