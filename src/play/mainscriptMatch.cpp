// The play controller's side of matching: the pop routine, the cut-off
// search that closes every shot, and falling.
#include <algorithm>

#include "board/Square.h"
#include "board/creatorBall.h"
#include "bubbles/PowerupEffects.h"
#include "bubbles/WaitForDestroyComponent.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "play/mainscript.h"
#include "core/GameStateStore.h"
#include "core/SoundBase.h"

namespace gp {

bool mainscript::findInArray(const std::vector<Ref<Ball>>& b, const Ball* destObj) {
    return std::any_of(b.begin(), b.end(), [destObj](const Ref<Ball>& r) { return r.get() == destObj; });
}

// The list and callback are taken by value and moved on, so the routine owns them over its many
// steps, whatever the caller does with its own. The speed is ignored.
void mainscript::destroyBallsArray(std::vector<Ref<Ball>> b, float, bool byPower, std::function<void()> callback) {
    StartCoroutine(DestroyCor(std::move(b), byPower, std::move(callback)));
}

// Pops one bubble per fixed step, so twelve bubbles take twelve steps. The refs are checked again
// around each wait, as a bubble can go in the meantime.
Routine mainscript::DestroyCor(std::vector<Ref<Ball>> b, bool byPower, std::function<void()> callback) {
    std::vector<Ref<Ball>> list;
    // Drops empty refs and repeats, so a bubble handed over twice is popped once.
    for (auto& r : b)
        if (r && !findInArray(list, r.get())) list.push_back(r);
    // Counted before repeats are dropped: twelve entries with three repeats still pass the "more
    // than 10" test for the banner.
    const size_t handedOver = b.size();
    bounceCounter = 0;
    int soundCounter = 0;
    for (auto& r : list) {
        Ball* ball = r.get();
        if (!ball) continue;
        // Listed before the wait, so GameBlocker already counts this bubble as pending and holds
        // play until it is destroyed.
        if (!findInArray(destroyingBalls, ball)) destroyingBalls.push_back(r);
        if (++soundCounter % 6 == 0) SoundBase::Play("combo", Random::Game().Range(0, 4));
        co_await NextFixedStep();
        // Once the level is decided its own banner has the spot.
        if (handedOver > 10 && Random::Game().Range(0, 10) > 5 && !LevelHasEnded(GameStateStore::Get()))
            if (GameObject* banner = perfect.get()) banner->SetActive(true);
        if (Ball* still = r.get()) still->destroy(byPower, nullptr, [] {});
    }
    // Runs once after the last bubble has been told to go; an empty list gets here without waiting
    // a step.
    if (callback) callback();
}

// Steps 1 and 2 of the cut-off search: whatever hangs from nothing falls.
void mainscript::CutOffPass() {
    // ReleaseWouldShoot refuses every shot while newBall2 is set, so clearing it lifts that bar.
    newBall2.reset();
    // The search relies on the neighbour links, so they are refreshed first, after the shot has
    // changed the field.
    connectNearBallsGlobal();
    destringAloneBall = true;
    // The loop skips whatever is in controlSet; entries left from an earlier pass would hide
    // bubbles from this one.
    controlArray.clear();
    controlSet.clear();
    std::vector<Ball*> visited;
    for (GameObject* o : scene()->FindGameObjectsWithTag("Ball")) {
        Ball* b = o->GetComponent<Ball>();
        if (!b || controlSet.count(b) || b->nearBalls.size() > 6 || b->falling || b->enabled()) continue;
        b->checkNearestBall(visited);
        if (!visited.empty()) FallBalls(visited);
    }
}

// The immediate half of closing a shot. Of the two searches only this one moves the level down,
// and it does so after the cut-off bubbles have been sent falling. Clearing newBall lets Update
// test for out of shots again, and leaving BlockedGame lets GameBlocker finish, since it waits
// while that state lasts.
void mainscript::SeekAndDestroyAloneBall() {
    CutOffPass();
    destringAloneBall = false;
    StartCoroutine(getBallsForMesh());
    dropingDown = false;
    if (creatorBall* c = creator.get()) c->MoveLevelDown();
    newBall.reset();
    if (GameStateStore::Get() == GameState::BlockedGame) GameStateStore::Set(GameState::Playing);
    SetColorsForNewBall();
}

Routine mainscript::SeekAndDestroyAloneBallCor() {
    newBall2.reset();
    // One second per fifty prepared bubbles, but at least 0.6: 20 give 0.4 and so wait 0.6, 50
    // wait 1.0.
    co_await WaitSeconds(std::max(0.6f, float(countOfPreparedToDestroy) / 50.f));
    CutOffPass();
    destringAloneBall = false;
    StartCoroutine(getBallsForMesh());
    dropingDown = false;
    co_await EndOfFrame();
    // Holds the rest until no delayed destruction is pending in the scene, so the launcher colours
    // are worked out without bubbles about to vanish.
    co_await WaitWhile([this] { return WaitForDestroyComponent::AnyPending(*scene()); });
    newBall.reset();
    if (GameStateStore::Get() == GameState::BlockedGame) GameStateStore::Set(GameState::Playing);
    SetColorsForNewBall();
}

// The routine is started first, but its wait of at least 0.6 seconds puts its search after the
// immediate one.
void mainscript::CloseShot() {
    StartCoroutine(SeekAndDestroyAloneBallCor());
    SeekAndDestroyAloneBall();
}

// The pointers must be valid on entry. They are turned into refs before anything falls, so a
// bubble that goes while an earlier one starts falling is skipped. One already destroyed is listed
// but not dropped again.
void mainscript::FallBalls(const std::vector<Ball*>& b) {
    bounceCounter = 0;
    std::vector<Ref<Ball>> refs;
    for (Ball* x : b) refs.push_back(x->ref<Ball>());
    for (auto& r : refs) {
        Ball* x = r.get();
        if (!x) continue;
        if (!findInArray(destroyingBalls, x)) destroyingBalls.push_back(r);
        if (!x->Destroyed()) x->StartFall();
    }
}

void mainscript::DestroySingle(GameObject* obj, float) {
    bounceCounter = 0;
    if (!obj) return;
    Ball* b = obj->GetComponent<Ball>();
    if (!b) return;
    if (obj->CompareTag("light")) {
        // The row blast takes the bubble by reference, so it runs before the bubble itself is
        // destroyed.
        SoundBase::Play("spark");
        if (PowerupEffects* fx = effects.get()) fx->LightLine(*b);
    }
    b->destroy(false, nullptr, nullptr);
}

// --- power-ups ----------------------------------------------------------------

void mainscript::SetPower(Powerups powerup) {
    // Acts on lauchingBall, which UpdateCatapult sets when a bubble moves up from the second slot;
    // with none there the call does nothing.
    if (Ball* b = lauchingBall.get()) b->SetPower(powerup);
}

void mainscript::ShowBlast(Vector3 at, float scale) {
    if (PowerupEffects* fx = effects.get()) fx->ShowBlast(at, scale);
}

void mainscript::DestroyAround(Ball* thisBall, int radius, std::function<void()> callback) {
    PowerupEffects* fx = effects.get();
    // With no effects component or no bubble the callback still runs, at once, so a caller that
    // continues from it is not left hanging. GrowEffectPub and DestroyLine keep the same rule.
    if (fx && thisBall)
        fx->DestroyAround(*thisBall, radius, std::move(callback));
    else if (callback)
        callback();
}

void mainscript::GrowEffectPub(Ball* thisBall, std::function<void()> callback) {
    PowerupEffects* fx = effects.get();
    if (fx && thisBall)
        fx->GrowEffectPub(*thisBall, std::move(callback));
    else if (callback)
        callback();
}

std::vector<Ball*> mainscript::GetLine(Ball* ball) {
    PowerupEffects* fx = effects.get();
    return fx && ball ? fx->GetLine(*ball) : std::vector<Ball*>{};
}

void mainscript::DestroyLine(Ball* ball, bool waterEffect, std::function<void()> callback) {
    PowerupEffects* fx = effects.get();
    if (fx && ball)
        fx->DestroyLine(*ball, waterEffect, std::move(callback));
    else if (callback)
        callback();
}

Square* mainscript::WaterTarget(Ball* ball) {
    PowerupEffects* fx = effects.get();
    return fx && ball ? fx->WaterTarget(*ball) : nullptr;
}

void mainscript::destroyAllballs() {
    // Passes over enabled bubbles, as CutOffPass does.
    for (GameObject* o : scene()->FindGameObjectsWithTag("Ball"))
        if (Ball* b = o->GetComponent<Ball>(); b && !b->enabled()) b->destroy(true, nullptr, nullptr);
}

}  // namespace gp
