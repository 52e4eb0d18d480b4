// Matching, popping and falling, and what breakable, unbreakable, pet and
// power-up bubbles do differently.
#include <algorithm>

#include "board/Square.h"
#include "board/creatorBall.h"
#include "bubbles/Ball.h"
#include "bubbles/ColorManager.h"
#include "bubbles/FieldHost.h"
#include "bubbles/ScorePopupText.h"
#include "bubbles/WaitForDestroyComponent.h"
#include "core/GameLayers.h"
#include "core/LevelData.h"
#include "core/LevelEditorBase.h"
#include "platform/BoxCollider2D.h"
#include "platform/CircleCollider2D.h"
#include "platform/GameObject.h"
#include "platform/Layers.h"
#include "platform/Physics2D.h"
#include "platform/Random.h"
#include "platform/Rigidbody2D.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/Templates.h"
#include "core/GameStateStore.h"

namespace gp {

Ball::Stats Ball::stats;

namespace {
// Breakable and Extra bubbles never join a colour group, even when their colour fits.
bool Matchable(const Ball* b) { return b->itemType() == ItemTypes::Simple || b->itemType() == ItemTypes::Cub; }
float Dist(const Ball* a, const Ball* b) {
    return Vector3::Distance(a->gameObject()->position(), b->gameObject()->position());
}
}  // namespace

bool Ball::findInArray(const std::vector<Ball*>& b, const Ball* destObj) {
    return std::find(b.begin(), b.end(), destObj) != b.end();
}

// The first list is taken by value, so the caller's copy stays as it was and the merged list is
// the return value.
std::vector<Ball*> Ball::addFrom(std::vector<Ball*> b, const std::vector<Ball*>& b2) {
    for (Ball* x : b2)
        if (!findInArray(b, x)) b.push_back(x);
    return b;
}

bool Ball::ColorComparision(const Ball* ball, ItemColor c) const {
    // The boost belongs to the searching ball, not to the one tested: with it set, every colour
    // passes.
    if (colorBoost) return true;
    return ball->color() == c;
}

// The result can include this ball itself, so checkNearestColor drops it by its zero distance.
std::vector<GameObject*> Ball::FindBallsByColor(ItemColor c) const {
    std::vector<GameObject*> out;
    for (GameObject* o : scene()->FindGameObjectsWithTag("Ball"))
        if (Ball* b = o->GetComponent<Ball>(); b && ColorComparision(b, c) && Matchable(b)) out.push_back(o);
    return out;
}

// --- the match check -------------------------------------------------------

void Ball::checkNearestColor(std::function<void()> callback) {
    FieldHost* m = FieldHost::Instance();
    // The callback still runs when there is nothing to check, so a caller waiting on it can go on.
    if (Destroyed() || !m) {
        if (callback) callback();
        return;
    }
    std::vector<Ball*> group{this};
    for (GameObject* o : FindBallsByColor(color())) {
        Ball* c = o->GetComponent<Ball>();
        float d = Dist(c, this);
        // An earlier neighbour's flood may have added this one already, hence the search in the
        // group. The distance must be above 0, which leaves out the ball itself.
        if (d > 0 && d <= 0.9f && !findInArray(group, c)) {
            group.push_back(c);
            // The flood goes on in the neighbour's own colour. A boosted ball touching a red and a
            // blue one therefore gathers both the red and the blue cluster.
            c->checkNextNearestColor(group, 0);
        }
    }
    m->countOfPreparedToDestroy = int(group.size());
    // The group counts this ball too. One matching neighbour makes 2, enough with the boost but
    // one short without it.
    const size_t threshold = colorBoost ? 2 : 3;
    const bool match = group.size() >= threshold;
    if (!match) {
        // A miss adds to the bounce count and ends the combo; destroy() puts the bounce count back
        // to 0.
        m->bounceCounter += 1;
        m->SetComboCount(0);
    }
    m->dropingDown = false;
    // Lights and clouds react to the touch whether or not there was a match.
    FindLight(this);
    if (!match) {
        if (callback) callback();
        return;
    }
    m->SetComboCount(m->ComboCount() + 1);
    std::vector<Ref<Ball>> list;
    for (Ball* b : group) list.push_back(b->ref<Ball>());
    m->destroyBallsArray(list, 0, false, std::move(callback));
}

// Depth-first flood fill. The list is both the result and the record of visited balls, so two
// neighbours cannot call each other for ever.
void Ball::checkNextNearestColor(std::vector<Ball*>& b, int counter) {
    const uint32_t mask = LayerMask::GetMask({"Ball"});
    for (Collider2D* c : Physics2D::OverlapCircleAll(gameObject()->position().xy(), 1.0f, mask)) {
        Ball* n = c->gameObject()->GetComponent<Ball>();
        // The overlap query also returns colliders that only reach into the circle with their
        // edge, so the distance between centres is tested again.
        if (!n || n->color() != color() || !Matchable(n) || findInArray(b, n) || Dist(n, this) > 1.0f) continue;
        b.push_back(n);
        n->checkNextNearestColor(b, counter + 1);
    }
}

void Ball::FindLight(Ball* activatedByBall) {
    FieldHost* m = FieldHost::Instance();
    if (!m || !activatedByBall) return;
    const uint32_t mask = LayerMask::GetMask({"Ball"});
    auto near = Physics2D::OverlapCircleAll(activatedByBall->gameObject()->position().xy(), 0.5f, mask);
    if (near.size() > 10) near.resize(10);
    // Refs are held because destroying one object in the loop below may remove another that is
    // still listed.
    std::vector<Ref<GameObject>> objects;
    for (Collider2D* c : near) objects.push_back(c->gameObject()->ref());
    for (auto& r : objects) {
        GameObject* o = r.get();
        if (!o || GameStateStore::Get() != GameState::Playing) continue;
        if (o->CompareTag("light")) {
            m->DestroySingle(o, 0);
            m->DestroySingle(activatedByBall->gameObject(), 0);
        } else if (o->CompareTag("cloud")) {
            if (auto* cm = o->GetComponent<ColorManager>()) cm->ChangeRandomColor();
        }
    }
}

// --- anchoring -------------------------------------------------------------

bool Ball::checkNearestBall(std::vector<Ball*>& b) {
    // Walks from ball to neighbour until it meets an anchor. On true the list has been emptied and
    // its balls recorded as held. On false it keeps the balls visited, which hang on nothing the
    // walk could reach.
    FieldHost* m = FieldHost::Instance();
    GameObject* top = m ? m->TopBorder.get() : nullptr;
    auto anchored = [&] {
        // The set answers lookups and the array keeps the order; a ball goes into the array only
        // when it is new to the set.
        for (Ball* x : b)
            if (m->controlSet.insert(x).second) m->controlArray.push_back(x->ref<Ball>());
        b.clear();
        return true;
    };
    // Without a field the ball counts as held, and nothing is recorded.
    if (!m) return true;
    // With the border at y 3, a ball at 2.6 is 0.4 below it and held, while one at 2.4 is 0.6
    // below and must find support through its neighbours.
    if (top && top->position().y - gameObject()->position().y <= 0.5f) return anchored();
    // The centre of a round field is its anchor whatever its height:
    // turned by the wheel, its place drifts by float rounding.
    if (gameObject()->CompareTag("centerball") && LevelData::GetTarget() == TargetType::Round) return anchored();
    // A ball proved held earlier ends the walk at once and vouches for the whole path that led to
    // it.
    if (m->controlSet.count(this)) return anchored();
    b.push_back(this);
    std::vector<Ref<Ball>> near = nearBalls;
    for (auto& r : near) {
        Ball* n = r.get();
        // Falling balls have left the Ball layer, so they cannot hold others up.
        if (!n || n->gameObject()->layer() != layers::Ball) continue;
        float d = Dist(n, this);
        if (d <= 0 || d > 0.9f || findInArray(b, n)) continue;
        if (n->checkNearestBall(b)) return true;
    }
    return false;
}

// --- popping ---------------------------------------------------------------

void Ball::destroy(bool destroyAnyway, const std::vector<Powerups>* disablePower, std::function<void()> callback) {
    // A power-up or a chain can come back to a ball that is already popping. The repeated call
    // does nothing and does not run its callback.
    if (destroyStarted) return;
    GameObject* go = gameObject();
    FieldHost* m = FieldHost::Instance();
    if (color() == ItemColor::Unbreakable && !destroyAnyway) {
        WaitForDestroyComponent::Unmark(go);
        if (auto* sr = sprite()) sr->SetEnabled(true);
        if (callback) callback();
        return;
    }
    // With layers left the bubble only sheds one and stays on the field, so its destroyed mark is
    // taken back. At a count of 0 it goes on to the real pop below.
    if (itemType() == ItemTypes::Breakable && itemKind_->appearBallAfterDestroyNum >= 1 && !destroyAnyway) {
        SetDestroyed(false);
        OpenBreakableBall();
        if (callback) callback();
        return;
    }
    destroyStarted = true;
    SetDestroyed(true);
    // A falling ball was already counted in StartFall and is not counted again as a pop.
    if (!falling) ++stats.pops;
    // A pet target takes its own way out: PetPop removes the object, and the power-up and
    // OnDestroy steps below are skipped.
    if (LevelData::GetTarget() == TargetType::RescuePets && isTarget) {
        if (auto* sr = sprite()) sr->SetEnabled(true);
        StartCoroutine(PetPop());
        if (callback) callback();
        PopupScore(score, go->position());
        return;
    }
    // The object lives on until its power-up has finished, so its colliders are switched off now
    // to keep it out of overlap queries and contacts.
    if (auto* first = go->GetComponent<Collider2D>()) first->SetEnabled(false);
    if (go->name.rfind("ball", 0) == 0) go->SetLayer(layers::Default);
    if (m) m->bounceCounter = 0;
    OnDestroy.Invoke(color());
    if (!disableBasicExplosion) Templates::Instantiate("Particles/BubbleExplosion", go->position() + Vector3{0, 0, -20});
    if (auto* c = circle()) c->SetEnabled(false);
    if (auto* b = box()) b->SetEnabled(false);
    if (m)
        m->destroyingBalls.erase(std::remove_if(m->destroyingBalls.begin(), m->destroyingBalls.end(),
                                                [this](const Ref<Ball>& r) { return r.get() == this; }),
                                 m->destroyingBalls.end());
    // A bubble that falls with layers still on it goes without its own destroy effect.
    bool layeredFalling = falling && itemType() == ItemTypes::Breakable && itemKind_->appearBallAfterDestroyNum >= 1;
    if (itemKind_ && !itemKind_->onDestroyEffect.empty() && !layeredFalling)
        Templates::Instantiate(itemKind_->onDestroyEffect, go->position(), go->rotation());
    if (LevelData::GetTarget() == TargetType::Top && isTarget) Templates::Instantiate("Prefabs/TargetStar", go->position());
    CountTopRowGoal();
    PopupScore(score, go->position());

    // A listed power-up does not fire: the ball is removed straight away.
    if (disablePower && std::find(disablePower->begin(), disablePower->end(), powerUp) != disablePower->end()) {
        if (callback) callback();
        scene()->Destroy(go);
        return;
    }
    const bool carried = powerUp != Powerups::NONE;
    // The effect may finish after the ball is gone, so the callback holds a ref and runs the
    // caller's part before looking at the ball.
    ExecutePowerup([r = ref<Ball>(), callback, carried] {
        if (callback) callback();
        Ball* b = r.get();
        if (!b) return;
        if (carried) b->DestroyMatchColors();
        b->scene()->Destroy(b->gameObject());
    });
}

Routine Ball::PetPop() {
    Templates::Instantiate("Particles/BubbleExplosion", gameObject()->position() + Vector3{0, 0, -20});
    // The flag keeps one pet from being counted twice, and nothing is added once the target is
    // complete.
    if (!LevelData::CheckTargetComplete() && !targetCounted) {
        LevelData::AddTargetCount(1);
        targetCounted = true;
    }
    // The wait leaves the object in place while destroy() still runs its callback and score popup.
    co_await NextFrame();
    scene()->Destroy(gameObject());
}

Color Ball::GetScoreColor() const {
    ItemColor c = color();
    ItemTypes t = itemType();
    // The first fitting line wins, so order matters: a violet ball carrying FIRE scores in violet,
    // but an orange Breakable one scores in blue.
    if (c == ItemColor::RED || t == ItemTypes::Extra) return Color::Rgb255(255, 61, 130);
    if (c == ItemColor::YELLOW || powerUp == Powerups::TRIPLE) return Color::Rgb255(254, 205, 36);
    if (c == ItemColor::GREEN || powerUp == Powerups::GROW) return Color::Rgb255(25, 201, 27);
    if (c == ItemColor::BLUE || powerUp == Powerups::WATER || t == ItemTypes::Breakable) return Color::Rgb255(41, 178, 255);
    if (c == ItemColor::VIOLET) return Color::Rgb255(193, 58, 196);
    if (c == ItemColor::ORANGE || powerUp == Powerups::FIRE) return Color::Rgb255(255, 90, 4);
    return Color::Rgb255(255, 0, 0);
}

void Ball::PopupScore(int value, Vector3 pos) {
    // The score is added before the display checks, so hiding popups does not change it.
    FieldHost::score += value;
    if (value == 0 || !LevelEditorBase::THIS || !LevelEditorBase::THIS->showPopupScores) return;
    GameObject* popup = Templates::Instantiate("Prefabs/PopupScore", {pos.x, pos.y, -30});
    if (!popup) return;
    if (auto* show = popup->GetComponent<ScorePopupText>()) show->Show(value, GetScoreColor());
    if (GameObject* canvas = scene()->Find("CanvasScore")) popup->SetParent(canvas, true);
    // Set after SetParent, which keeps the world size and so may alter the local scale.
    popup->SetLocalScale({1, 1, 1});
    scene()->Destroy(popup, 1.0f);
}

// --- falling ---------------------------------------------------------------

void Ball::StartFall() {
    if (falling) return;
    GameObject* go = gameObject();
    // FindBallsByColor searches by the "Ball" tag, so the new tag takes the falling ball out of
    // matching.
    go->tag = "Destroy";
    SetEnabled(false);
    // The square is cleared only if this ball still occupies it; another occupant is left alone.
    if (Square* sq = square.get())
        if (sq->Busy() == this) sq->SetBusy(nullptr);
    TargetType goal = LevelData::GetTarget();
    if ((goal == TargetType::Top || goal == TargetType::RescuePets) && isTarget)
        Templates::Instantiate("Prefabs/TargetStar", go->position());
    CountTopRowGoal();
    // ColorManager::Update removes only objects without a parent, so the ball must be detached to
    // be cleaned up below the screen.
    go->SetParent(nullptr, true);
    go->SetLayer(layers::Falling);
    Rigidbody2D* body = rb() ? rb() : go->AddComponent<Rigidbody2D>();
    body->bodyType = RigidbodyType2D::Dynamic;
    body->gravityScale = 1.0f;
    body->freezeRotation = true;
    Vector2 v = body->velocity();
    body->SetVelocity({v.x + float(Random::Game().Range(-2, 2)), v.y});
    if (auto* c = circle()) {
        c->SetIsTrigger(false);
        c->SetRadius(0.3f);
        c->SetEnabled(true);
    }
    falling = true;
    // destroy() pays out this value if the ball pops later.
    score = 200;
    ++stats.falls;
}

// --- breakable bubbles -----------------------------------------------------

void Ball::CheckNearBreakable(bool firstHit) { CheckNearBreakable(firstHit, color()); }

void Ball::CheckNearBreakable(bool firstHit, ItemColor against) {
    const uint32_t mask = LayerMask::GetMask({"Ball"});
    std::vector<Ref<Ball>> listed;
    for (Collider2D* c : Physics2D::OverlapCircleAll(gameObject()->position().xy(), 1.0f, mask))
        if (Ball* b = c->gameObject()->GetComponent<Ball>()) listed.push_back(b->ref<Ball>());
    std::vector<Ball*> visited;
    for (auto& r : listed) {
        Ball* b = r.get();
        if (!b || b->itemType() != ItemTypes::Breakable) continue;
        // A shell opens when its colour equals the one passed in; a shell without a plain colour
        // opens only on the first hit.
        bool qualifies = b->color() == against || (firstHit && !IsPlainColor(b->color()));
        if (!qualifies || findInArray(visited, b)) continue;
        visited.push_back(b);
        if (Dist(b, this) <= 1.0f) b->OpenBreakableBall();
    }
    if (colorBoost) destroy(false, nullptr, nullptr);
}

void Ball::OpenBreakableBall() {
    if (!gameObject() || gameObject()->pendingDestroy() || !itemKind_) return;
    // destroy() opens a bubble only at a count of 1 or more and this calls destroy() only at 0, so
    // the two do not call each other in a loop.
    if (itemKind_->appearBallAfterDestroyNum == 0) {
        destroy(false, nullptr, nullptr);
        return;
    }
    const ItemKind* next = itemKind_->GetNextBallAfterDestroy();
    if (!next) return;
    if (next->color == ItemColor::random) {
        DestroyPrefabs();
        if (auto* cm = GetComponent<ColorManager>()) cm->ChangeRandomColor();
    } else {
        // The chain follows the colour of the layer that came off: a shell
        // whose next layer has another colour keeps it.
        const ItemColor opened = color();
        // The kind changes before the chain runs. If two red shells touch and the first turns
        // blue, the second, searching for red, does not open it again.
        SetItemKind(next);
        CheckNearBreakable(false, opened);
    }
    WaitForDestroyComponent::Unmark(gameObject());
}

// --- power-up bubbles ------------------------------------------------------

void Ball::ExecutePowerup(std::function<void()> callback) {
    // A power-up fires once, and only for a ball that has a square; otherwise just the callback
    // runs.
    if (executed || !square) {
        if (callback) callback();
        return;
    }
    executed = true;
    FieldHost* m = FieldHost::Instance();
    if (powerUp == Powerups::NONE || !m) {
        if (callback) callback();
        return;
    }
    // A power-up bubble whose effect has done goes itself, if the effect
    // has not taken it already.
    auto thenPopSelf = [r = ref<Ball>(), callback] {
        if (callback) callback();
        // If destroy() started the effect, destroyStarted turns this call into nothing. If
        // ExecutPowerupsAround did, this is the real pop, and its own ExecutePowerup finds the
        // effect executed and only runs the callback.
        if (Ball* self = r.get()) self->destroy(false, nullptr, nullptr);
    };
    switch (powerUp) {
        case Powerups::FIRE:
            DestroyPrefabs();
            m->ShowBlast(gameObject()->position(), 1.0f);
            m->DestroyAround(this, 2, std::move(callback));
            break;
        case Powerups::TRIPLE:
            m->ShowBlast(gameObject()->position(), 0.5f);
            m->DestroyAround(this, 1, std::move(callback));
            break;
        case Powerups::GROW:
            m->GrowEffectPub(this, thenPopSelf);
            break;
        case Powerups::WATER: {
            Square* target = m->WaterTarget(this);
            // With no target square, or an empty one, the line starts from this ball.
            Ball* wave = target && target->Busy() ? target->Busy() : this;
            m->DestroyLine(wave, true, thenPopSelf);
            break;
        }
        case Powerups::NONE:
            break;
    }
}

void Ball::ExecutPowerupsAround(std::function<void()> callback) {
    ExecutePowerup([r = ref<Ball>(), callback] {
        Ball* self = r.get();
        // The ball's own effect runs first and may have removed it, so it is looked up again
        // before its neighbours are read.
        if (!self || self->itemType() != ItemTypes::Simple) {
            if (callback) callback();
            return;
        }
        std::vector<Ref<Ball>> extras;
        for (auto& n : self->nearBalls)
            if (Ball* b = n.get(); b && b != self && b->itemType() == ItemTypes::Extra && !b->Destroyed())
                extras.push_back(n);
        if (extras.empty()) {
            if (callback) callback();
            return;
        }
        for (auto& e : extras)
            if (Ball* b = e.get()) {
                WaitForDestroyComponent::Mark(b->gameObject());
                b->ExecutePowerup(callback);
            }
    });
}

}  // namespace gp
