/*
 * Filters what enters the trigger by name, Ball component and falling state, then pops the bubble
 * and takes its body out of the falling motion.
 */
#include "bubbles/Pot.h"

#include "bubbles/Ball.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Rigidbody2D.h"
#include "core/SoundBase.h"

namespace gp {

void Pot::OnTriggerEnter2D(Collider2D* other) {
    if (!other) return;
    GameObject* o = other->gameObject();
    if (o->name.find("ball") == std::string::npos) return;
    Ball* b = o->GetComponent<Ball>();
    if (!b || !b->falling) return;
    if (SoundBase* sb = SoundBase::Instance()) sb->PlayLimitSound(sb->Clip("bubble_cannon"));
    // Cleared before destroy, so the pop runs with no power set.
    b->powerUp = Powerups::NONE;
    b->destroy(true, nullptr, nullptr);
    if (Rigidbody2D* rb = b->rb()) rb->bodyType = RigidbodyType2D::Kinematic;
}

}  // namespace gp
