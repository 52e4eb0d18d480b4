#pragma once
// One dot of the aiming line. While the pointer is held it marches from its
// own place towards the place of the dot after it, then jumps back and
// marches again, so the dotted line seems to flow towards its end. A dot
// with nowhere to go is hidden.
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vec.h"

namespace gp {

class DrawLine;
class GameObject;

class LinePoint final : public Component {
public:
    int nextWayPoint = 0;
    float timeToLerp = 5;
    float timeLerped = 0;
    float speed = 7;          // world units per second
    Vector2 startPoint;       // where the dot was placed
    Vector2 nextPoint;        // where the next dot was placed
    Ref<GameObject> light;    // the glow shown while the aim booster is on
    Ref<DrawLine> drawLine;   // the line the dot belongs to

    // Shows the dot at `p`, going nowhere until the next dot is placed.
    void Place(Vector2 p);
    // Hides the dot when it has nowhere to go.
    void Refresh();

    void Update() override;
};

}  // namespace gp
