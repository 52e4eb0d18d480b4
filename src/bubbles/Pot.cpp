#include "bubbles/Pot.h"

#include "bubbles/Ball.h"
#include "core/SoundBase.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"

namespace gp {

// A falling bubble bursts in the pot with the points its fall earned.
void Pot::OnTriggerEnter2D(Collider2D* other) {
    if (!other) return;
    Ball* b = other->gameObject()->GetComponent<Ball>();
    if (!b || !b->falling) return;
    if (SoundBase* sb = SoundBase::In(*scene())) sb->PlayLimitSound(sb->Clip("bubble_cannon"));
    b->Burst();
}

}  // namespace gp
