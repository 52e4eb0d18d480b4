#pragma once
// What the aiming line's two presentations (the marching dots of DrawLine
// and the continuous line of DrawRealLine) have in common: reading the
// pointer, and asking the level for the path the shot would fly from the
// launcher (model/Trajectory.h, the very path the shot then flies), cut at
// the line's length, with every bounce on the way; a ring marks the cell
// the shot would rest in when the line reaches it. The line is drawn faint
// while a release would be lost (a shot on its way, the next bubble not in
// the catapult yet, the pointer over a button) or while a round field turns
// under it, where the path is only a guess.
//
// Positions are world units.
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vec.h"

namespace gp {

class Ball;
class GameObject;
class LevelSession;

class AimPath : public Component {
public:
    static constexpr float kDimmedAlpha = 0.35f;

    bool draw = false;          // the pointer is held down
    Color col = Color::White(); // colour of the line, from the launcher bubble's picture
    bool dimmed = false;
    bool pointsHidden = false;  // the presentation is hidden
    bool boostEnabled = false;  // the long-aim booster was on when last drawn
    // What the line shows now: the path from the launcher, cut at the
    // line's length.
    std::vector<Vector2> shown;
    Ref<GameObject> ghost;      // the ring on the cell the shot would rest in

    // Draws `shown`, and hides everything.
    virtual void Present() = 0;
    virtual void HideAllPoints() = 0;

protected:
    AimPath() = default;

    struct PointerFrame {
        bool released = false;  // the pointer went up this frame
        bool drew = false;      // the line was drawn
        Vector3 aim;            // the pointer in world coordinates
    };
    // Pointer down sets `draw`, up clears it; while it is held and the
    // level is being played the line follows the aim; otherwise (released,
    // or the level stopped: banners, pause, its end) it is hidden.
    PointerFrame StepPointer();
    Color LineColour() const;
    LevelSession* Session() const;

private:
    void Hide();
    Vector2 lastAim_{1e9f, 1e9f};
    bool lastDimmed_ = false;
    int lastShots_ = -1;
    float lastRoot_ = 0, lastTurn_ = 0;
};

}  // namespace gp
