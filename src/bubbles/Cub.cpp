/*
 * Plays the sounds of a freed pet, then glides it in a straight line to a random spot and switches
 * it to its landed look. Start sets the corners of the landing area before starting Fall, which
 * reads them, and Fall ends by calling Landing.
 */
#include "bubbles/Cub.h"

#include <cmath>

#include "platform/Context.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "core/SoundBase.h"

namespace gp {

void Cub::Start() {
    SoundBase::Play(*scene(), "pops");
    if (SoundBase* sb = SoundBase::In(*scene()))
        if (auto* baby = sb->List("baby")) sb->PlaySoundsRandom(*baby);
    randomPos = {Vector3{0.9f, -3.5f, 0}, Vector3{3.08f, -2.7f, 0}};
    StartCoroutine(Fall());
}

Routine Cub::Fall() {
    GameObject* go = gameObject();
    const float start = Time::time;
    const Vector3 from = go->position();
    targetPos = {context().effectsRandom().Range(randomPos[0].x, randomPos[1].x), context().effectsRandom().Range(randomPos[0].y, randomPos[1].y), 0};
    // Lower and further right draws in front.
    int order = int(std::fabs(10 * targetPos.y) + 2 + 10 * targetPos.x);
    // At x 2 and y -3 the order is 30 + 2 + 20 = 52, against 42 at x 1.
    if (go->childCount() > 0)
        for (GameObject* part : go->GetChild(0)->children())
            if (auto* sr = part->GetComponent<SpriteRenderer>()) sr->sortingOrder = order;
    float previous = 0;
    for (;;) {
        co_await NextFixedStep();
        // Tests the progress of the step before, so the pet is placed on the target one step ahead
        // of Landing.
        if (previous >= 1) break;
        float progress = (Time::time - start) / 2.1f;
        go->SetPosition(Vector3::Lerp(from, targetPos, std::min(progress, 1.f)));
        previous = progress;
    }
    Landing();
}

void Cub::Landing() {
    if (Animator* a = anim.get()) a->SetTrigger("idle");
    if (GameObject* s = shadow.get()) s->SetActive(true);
    if (GameObject* p = parachute.get()) p->SetActive(false);
    gameObject()->SetPosition(targetPos);
    gameObject()->SetRotation(0);
    landed = true;
}

}  // namespace gp
