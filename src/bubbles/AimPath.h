#pragma once
// What the aiming line's two presentations (the marching dots of DrawLine
// and the continuous line of DrawRealLine) have in common: reading the
// pointer, and computing the path the shot will take from the launcher
// (the first segment to a bubble or a wall, one more after a wall). The
// path is also the game's prediction for the shot: Draw leaves the aimed
// bubble, the side-bounce flag, the bend point and the free cell under the
// top border in the play controller's arrays, where the release reads them.
//
// Positions are world units; angles are degrees.
#include <array>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vec.h"

namespace gp {

class Ball;
class GameObject;
class LineRenderer;

class AimPath : public Component {
public:
    static constexpr int kLines = 3;  // room for three lines; only line 0 is ever drawn

    Ref<LineRenderer> line;     // the line DrawRealLine draws (looked up at start)
    bool draw = false;          // the pointer is held down
    Color col = Color::White(); // colour of the line, from the launcher bubble's picture
    // w0 the launcher, w1 the bend point, w2 the end of the second segment.
    static std::array<Vector2, 3> waypoints;
    float addAngle = 185;       // degrees added to the bounce angle; each bend sets 180 or 10
    Vector3 lastMousePos;       // aim point of the previous computation
    bool startAnim = false;     // the aim point has not moved since then
    bool pointsHidden = false;  // the presentation is hidden
    bool boostEnabled = false;  // the aim booster was on when last drawn
    // A release now would be lost (a shot still in flight or closing, the
    // field moving, the next bubble not yet in the catapult, the pointer
    // over a button or panel): the line still follows the aim but is drawn
    // faint, and predicts nothing.
    bool dimmed = false;
    static constexpr float kDimmedAlpha = 0.35f;
    // Where the launcher sits when the scene has no "boxCatapult" object;
    // set by the scene.
    Vector2 launcherPosition;

    // Computes the path of line `num` from the pointer and refreshes that
    // line's presentation (unless the aim has not moved).
    void Draw(std::array<Vector2, 3>& waypoints_, int num);
    // Element `num` of the controller's reverseMesh becomes the first free
    // cell on the segment from `firstPos` to `endPos`, or none.
    void GetReversSquare(Vector2 firstPos, Vector2 endPos, int num);

    // The presentation of line `num`: make it, place it along the waypoints,
    // hide it.
    virtual void GeneratePoints(int num) = 0;
    virtual void GeneratePositionsPoints(const std::array<Vector2, 3>& waypoints_, int num) = 0;
    virtual void HidePoints(int num) = 0;
    virtual void HideAllPoints() = 0;

    void Start() override;

protected:
    AimPath() = default;

    // What one frame of pointer handling did.
    struct PointerFrame {
        bool released = false;  // the pointer went up this frame
        bool drew = false;      // Draw ran for line 0
        Vector3 aim;            // the pointer in world coordinates
    };
    // The per-frame part both presentations share: pointer down sets
    // `draw`, up clears it. While it is held and a release would shoot, the
    // path is drawn and predicted; while it is held and play goes on but a
    // release would be lost, the path is drawn dimmed; otherwise (released,
    // or the level stopped: banners, pause, its end) the line is hidden.
    PointerFrame StepPointer();
    // `col` as the presentation draws it: faint while dimmed.
    Color LineColour() const;
    // The bubble lying in the launcher cell, or nullptr.
    Ball* LauncherBall() const;
    // `col` from the launcher bubble's picture; kept when the cell is empty.
    void TakeLauncherColour();

private:
    // Draws line 0 without touching the controller's prediction, which a
    // shot in flight still reads.
    void DrawDimmed();
    bool refresh_ = false;  // the next Draw refreshes the presentation even if the aim has not moved
    void Bend(std::array<Vector2, 3>& wp, int num, GameObject* wall, Vector2 P);
    Ref<GameObject> boxCatapult_;
};

}  // namespace gp
