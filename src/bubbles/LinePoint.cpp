/*
 * Moves a dot between its two stored points. Place makes them equal, and unless nextPoint is
 * changed before the next Update, the dot switches itself off.
 */
#include "bubbles/LinePoint.h"

#include "bubbles/DrawLine.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

namespace gp {

void LinePoint::Place(Vector2 p) {
    startPoint = p;
    nextPoint = p;
    gameObject()->SetPosition({p.x, p.y, 0});
    gameObject()->SetActive(true);
}

void LinePoint::Refresh() {
    if (startPoint == nextPoint) gameObject()->SetActive(false);
}

void LinePoint::Update() {
    if (startPoint == nextPoint) {
        gameObject()->SetActive(false);
        return;
    }
    DrawLine* line = drawLine.get();
    if (!line || !line->draw) return;
    Vector2 here = gameObject()->position().xy();
    Vector2 toGo = nextPoint - here;
    float step = speed * Time::deltaTime;
    // The last step jumps to the start instead of overshooting: with a step of 0.14, a dot 0.1
    // short of nextPoint goes back. A zero distance also ends here, so it is never normalised.
    Vector2 next = toGo.Length() <= step ? startPoint : here + toGo.Normalized() * step;
    gameObject()->SetPosition({next.x, next.y, 0});
}

}  // namespace gp
