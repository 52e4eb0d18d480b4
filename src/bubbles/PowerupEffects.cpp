/*
 * Turns power-up events into pictures and sounds in the component's scene. GoesOff answers the
 * start of a power-up, with ShowBlast reusing one picture and Pops running on as a coroutine,
 * while AtPop and Lightning create an object from a template on each call.
 */
#include "bubbles/PowerupEffects.h"

#include "core/SoundBase.h"
#include "platform/GameObject.h"
#include "platform/Routine.h"
#include "platform/Scene.h"
#include "platform/Templates.h"

namespace gp {

namespace {
// Effect pictures draw over the bubbles they take.
constexpr float kInFront = -25;
}  // namespace

void PowerupEffects::ShowBlast(Vector3 at, float scale) {
    GameObject* blast = specialBallBlast.get();
    if (!blast) return;
    // Only x and y follow the bubble; the picture keeps its own depth.
    blast->SetPosition({at.x, at.y, blast->position().z});
    blast->SetLocalScale({scale, scale, 1});
    // Shown again from the start when a second blast comes before it hid.
    blast->SetActive(false);
    blast->SetActive(true);
}

void PowerupEffects::GoesOff(Powerups p, Vector3 at) {
    switch (p) {
        case Powerups::FIRE:
            ShowBlast(at, 1.0f);
            StartCoroutine(Pops());
            break;
        case Powerups::TRIPLE:
            ShowBlast(at, 0.5f);
            StartCoroutine(Pops());
            break;
        case Powerups::GROW: SoundBase::Play(*scene(), "leaf"); break;
        case Powerups::WATER: SoundBase::Play(*scene(), "wave"); break;
        case Powerups::NONE: break;
    }
}

// The crackle of a blast: three pops a tenth of a second apart.
Routine PowerupEffects::Pops() {
    // The wait comes first, so the pops sound about 0.1, 0.2 and 0.3 s after the start, and the
    // caller is not held up.
    for (int i = 0; i < 3; ++i) {
        co_await WaitSeconds(0.1f);
        SoundBase::Play(*scene(), "pops");
    }
}

void PowerupEffects::AtPop(PopCause cause, Vector3 at) {
    const std::string* effect = nullptr;
    switch (cause) {
        case PopCause::Fire: effect = &fireEffect; break;
        case PopCause::Triple: effect = &tripleEffect; break;
        case PopCause::Grow: effect = &leafEffect; break;
        case PopCause::Water: effect = &waterExplosion; break;
        default: break;
    }
    // A cause without a picture of its own leaves the pointer null and shows nothing.
    if (!effect) return;
    // The depth is relative to the bubble: at z 0 the effect sits at -25. It is removed after one
    // second.
    if (GameObject* o = Templates::Instantiate(*scene(), *effect, {at.x, at.y, at.z + kInFront})) scene()->Destroy(o, 1.0f);
}

void PowerupEffects::Lightning(Vector3 at) {
    SoundBase::Play(*scene(), "spark");
    Templates::Instantiate(*scene(), lightningLine, {at.x, at.y, at.z - 5});
}

}  // namespace gp
