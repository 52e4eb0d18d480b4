// The life of a shot from release to rest: launch, speed band, side
// bounces, contacts, the landing search and snap, and the wobble the
// impact sends through the neighbours.
#include <algorithm>
#include <cmath>

#include "board/LockLevelRounded.h"
#include "board/Square.h"
#include "board/creatorBall.h"
#include "bubbles/Ball.h"
#include "bubbles/FieldHost.h"
#include "bubbles/bouncer.h"
#include "core/GameLayers.h"
#include "core/LevelData.h"
#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/CircleCollider2D.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Layers.h"
#include "platform/Physics2D.h"
#include "platform/Random.h"
#include "platform/Rigidbody2D.h"
#include "platform/Scene.h"
#include "platform/Templates.h"
#include "platform/Time.h"
#include "core/GameStateStore.h"
#include "core/SoundBase.h"

namespace gp {

namespace {
bool IsZero(Vector3 v) { return v.x == 0 && v.y == 0 && v.z == 0; }

// `a` is nearer `from` than `b`; of two equally near, the lower (nearer the
// launcher), then the one further left.
bool NearerTo(Vector2 from, Vector3 a, Vector3 b) {
    const float da = (a.xy() - from).SqrLength(), db = (b.xy() - from).SqrLength();
    if (std::fabs(da - db) > 1e-6f) return da < db;
    if (a.y != b.y) return a.y < b.y;
    return a.x < b.x;
}
}  // namespace

// --- release gate ----------------------------------------------------------

bool Ball::pressBeganOverUi_ = false;

void Ball::ReleaseGate() {
    bool release = false;
    const Pointer& p = Input::pointer();
    if (p.source == PointerSource::Touch) {
        // A touch counts from its beginning: one that began over a button
        // or panel is the screen's, wherever it ends.
        if (p.down) {
            if (EventSystem::IsPointerOverGameObject(p.fingerId)) return;
            touchBegan_ = true;
        } else if (p.up && touchBegan_) {
            if (p.canceled || EventSystem::IsPointerOverGameObject(p.fingerId)) {
                touchBegan_ = false;
                return;
            }
            touchBegan_ = false;
            release = true;
        }
    } else {
        // The mouse, and the aim that keys and pads steer (never over the
        // screen's buttons). A release counts only for a press that began on
        // the field: a click on a button that closes its screen (a shop's
        // buy, a confirmation's OK) ends over the field and must not shoot.
        // Asked only on a press or a release: the look through the screen's
        // canvases is too dear for every frame of every bubble.
        const bool overUi = (p.down || p.up) && p.source == PointerSource::Mouse && EventSystem::IsPointerOverGameObject();
        if (p.down) {
            pressBeganOverUi_ = overUi;
            if (overUi) return;
        }
        if (p.up && !p.canceled) {
            if (pressBeganOverUi_ || overUi) return;
            release = true;
        }
    }
    if (!release) return;
    FieldHost* m = FieldHost::Instance();
    if (!m) return;
    Vector3 aim = Camera::main() ? Camera::main()->ScreenToWorldPoint(p.position) : Vector3{};
    if (!m->ReleaseWouldShoot(this, aim)) return;
    StartBall(aim, m->BallOnLine[0].get(), m->touchTheBorder[0], true);
}

void Ball::Update() {
    ReleaseGate();
    // Escape rules for launcher bubbles and shots.
    GameObject* go = gameObject();
    float y = go->position().y;
    if (y < -7) {
        scene()->Destroy(go);
        return;
    }
    if (y > 10 && setTarget) {
        FieldHost* m = FieldHost::Instance();
        GameObject* balls = m ? m->Balls.get() : nullptr;
        if (balls && balls->childCount() > 0) {
            if (balls->GetChild(0)->position().y < y) StopBall(true, nullptr);
        } else {
            // Nothing to land on: the shot pops, and is closed as a landing
            // closes it, so that play goes on.
            StopBall(false, nullptr);
            findMesh = false;
            destroy(false, nullptr, nullptr);
            DestroyMatchColors();
        }
    }
}

// --- launch ----------------------------------------------------------------

void Ball::StartBall(Vector3 worldPos, Ball* targetBall_, bool touchTheBorder_, bool loseMove) {
    FieldHost* m = FieldHost::Instance();
    creatorBall* c = creatorBall::Instance();
    if (!m || (c && c->levelMoving)) return;
    if (GameStateStore::Get() != GameState::WinProccess) GameStateStore::Set(GameState::BlockedGame);
    if (loseMove) LevelData::LimitAmount(LevelData::LimitAmount() - 1);
    if (GameObject* cat = m->boxCatapult.get())
        if (auto* sq = cat->GetComponent<Square>())
            if (GameObject* glow = sq->aim_boost_effect.get()) glow->SetActive(false);
    m->destroyingBalls.clear();
    touchTheBorder = touchTheBorder_;
    targetBall = targetBall_ ? targetBall_->ref<Ball>() : Ref<Ball>();
    NotSorting = false;
    OnThrew.Invoke();
    Vector3 aim = worldPos;
    if (targetBall_ && !touchTheBorder_) aim = targetBall_->gameObject()->position();
    launched = true;
    SoundBase::Play("swish", 0);
    Vector3 pos = gameObject()->position();
    mTouchOffsetX = aim.x - pos.x;
    mTouchOffsetY = aim.y - pos.y;
    float angle = std::atan2(mTouchOffsetY, mTouchOffsetX);
    xOffset = std::cos(angle);
    yOffset = std::sin(angle);
    speed = {xOffset, yOffset};
    if (auto* ci = circle()) ci->SetEnabled(true);
    target = {aim.x, aim.y, 0};
    setTarget = true;
    startTime = Time::time;
    dropTarget = pos;
    m->newBall = gameObject()->ref();
    m->newBall2 = gameObject()->ref();
    if (Rigidbody2D* body = rb()) {
        body->SetVelocity({0, 0});
        startPos = pos;
        Vector3 f = (target - dropTarget) * 1000.f;
        body->AddForce({f.x, f.y});
    }
    StartCoroutine(DetectSquare(speed));
}

// --- each physics step -----------------------------------------------------

void Ball::FixedUpdate() {
    if (GameStateStore::Get() == GameState::GameOver) return;
    GameObject* go = gameObject();
    if (stopedBall) {
        go->SetPosition(meshPos);
        stopedBall = false;
        if (newBall) {
            go->SetLayer(layers::Ball);
            if (FieldHost* m = FieldHost::Instance()) m->checkBall = ref<Ball>();
            SetEnabled(false);
            return;
        }
    }
    Rigidbody2D* body = rb();
    FieldHost* m = FieldHost::Instance();
    float dropDownTime = m ? m->dropDownTime : 0;
    Vector3 pos = go->position();
    if (setTarget && body && !(pos.x == target.x && pos.y == target.y) && Time::time > dropDownTime) {
        Vector2 v = body->velocity();
        float len = v.Length();
        if (len > 20)
            v = v * (20 / len);
        else if (len > 0 && len < 15)
            v = v * (15 / len);
        if (v.y > 0 && v.y < 1.5f) v.y = 1.7f;
        body->SetVelocity(v);
    }
    if (setTarget) {
        if (pos.y <= bottomBorder && target.y < 0) {
            Templates::Instantiate("Particles/BubbleExplosion", pos + Vector3{0, 0, -20});
            StopBall(false, nullptr);
            return;
        }
        // A shot that missed the wheel bursts at the top of the field in
        // view, rather than flying on to land out of sight.
        if (pos.y >= roundTopBorder && LevelData::GetTarget() == TargetType::Round) {
            PopMissedShot();
            return;
        }
        if (pos.x <= leftBorder && target.x < 0) SwitchVelocity();
        pos = go->position();
        if (pos.x >= rightBorder && target.x > 0) SwitchVelocity();
    }
}

void Ball::SwitchVelocity() {
    target.x = -target.x;
    target.z = 0;
    Rigidbody2D* body = rb();
    if (!body) return;
    Vector2 v = body->velocity();
    body->SetVelocity({-v.x, v.y});
    if (touchTheBorder)
        if (Ball* t = targetBall.get()) {
            Vector3 tp = t->gameObject()->position();
            target = tp;
            Vector2 d = (tp - gameObject()->position()).xy().Normalized();
            body->SetVelocity(d * 10.f);
        }
}

Routine Ball::DetectSquare(Vector2 firstDirection) {
    lastDirection_ = firstDirection;
    const uint32_t ballMask = LayerMask::GetMask({"Ball"});
    while (!IsZero(target)) {
        Vector2 dir = lastDirection_;
        if (Rigidbody2D* body = rb(); body && body->velocity().SqrLength() > 1e-6f) dir = body->velocity().Normalized();
        lastDirection_ = dir;
        Vector2 c = gameObject()->position().xy();
        std::vector<RaycastHit2D> hits;
        for (Vector2 origin : {c, c + Vector2{0.3f, 0}, c - Vector2{0.3f, 0}})
            for (auto& h : Physics2D::RaycastAll(origin, dir, 10000, ballMask)) hits.push_back(h);
        std::stable_sort(hits.begin(), hits.end(), [&](const RaycastHit2D& a, const RaycastHit2D& b) {
            return Vector2::Distance(a.point, c) < Vector2::Distance(b.point, c);
        });
        for (auto& h : hits) {
            if (h.collider->gameObject()->layer() != layers::Ball) continue;
            if (Ball* ahead = h.collider->gameObject()->GetComponent<Ball>())
                if (Square* sq = ahead->square.get()) sq->EnableMeshesAround();
            break;
        }
        co_await WaitSeconds(0.2f);
    }
}

// --- contacts --------------------------------------------------------------

void Ball::OnTriggerEnter2D(Collider2D* other) {
    if (other) ContactWith(other->gameObject());
}

void Ball::ContactWith(GameObject* other) {
    FieldHost* m = FieldHost::Instance();
    if (!other || !m) return;
    if (other->name.find("ball") != std::string::npos && setTarget && !m->reverseMesh[0]) {
        Ball* ob = other->GetComponent<Ball>();
        if (!ob || ob->enabled()) return;
        if (other->CompareTag("black_hole") && GameStateStore::Get() == GameState::Playing) {
            SoundBase::Play("black_hole");
            m->DestroySingle(gameObject(), 0.1f);
        }
        if (targetBall && targetBall.get() != ob) return;
        StopBall(true, ob);
        return;
    }
    if (other->name == "TopBorder" && setTarget && LevelData::GetTarget() != TargetType::Round && !findMesh) {
        stoppedAtTop_ = true;
        StopBall(true, nullptr);
    }
}

// --- stop and landing ------------------------------------------------------

// The shot stops where it is and bursts, worth nothing; the shot is closed
// as a landing closes it, so that play goes on.
void Ball::PopMissedShot() {
    StopBall(false, nullptr);
    findMesh = false;
    score = 0;
    destroy(false, nullptr, nullptr);
    DestroyMatchColors();
}

void Ball::StopBall(bool pulltoMesh, Ball* otherBall) {
    FieldHost* m = FieldHost::Instance();
    touchPoint = BackToTouch(otherBall, stoppedAtTop_);
    if (m && stoppedAtTop_) predictedCell_ = m->reverseMesh[0];
    launched = true;
    if (m) {
        m->latestLaunchedBall = ref<Ball>();
        FieldHost::lastBall = gameObject()->position();
        Square* ring = nullptr;
        if (Ball* line = m->BallOnLine[0].get()) ring = line->square.get();
        if (!ring && otherBall) ring = otherBall->square.get();
        if (ring) ring->EnableMeshesAround();
    }
    setTarget = false;
    target = {};
    if (Rigidbody2D* body = rb()) body->SetVelocity({0, 0});
    findMesh = true;
    if (auto* b = box()) {
        b->SetOffset({0, 0});
        b->SetSize({0.6f, 0.6f});
    }
    if (pulltoMesh) StartCoroutine(pullToMesh(otherBall ? otherBall->ref<Ball>() : Ref<Ball>(), [] {}));
    if (m) m->reverseMesh[0].reset();
}

Square* Ball::SetMesh(Collider2D* obj, Square* busyMesh) {
    Square* cell = obj ? obj->gameObject()->GetComponent<Square>() : nullptr;
    if (!cell) {
        if (FieldHost* m = FieldHost::Instance()) m->DestroySingle(gameObject(), 0);
        return busyMesh;
    }
    if (cell->Busy()) return busyMesh;
    stopedBall = true;
    findMesh = false;
    const Vector3 cp = cell->gameObject()->position();
    if (!busyMesh || NearerTo(touchPoint, cp, meshPos)) {
        meshPos = cp;
        return cell;
    }
    return busyMesh;
}

// The shot's centre when it first touched: backed up along its path from
// where it is now, to `kTouchDistance` from the touched bubble's centre (or
// to the closest it came, for a shot that only grazed a corner of its box),
// or to just under the top border.
Vector2 Ball::BackToTouch(Ball* otherBall, bool topBorder) const {
    const Vector2 p = gameObject()->position().xy();
    Vector2 v = lastDirection_;
    if (Rigidbody2D* body = rb(); body && body->velocity().SqrLength() > 1e-6f) v = body->velocity();
    if (v.SqrLength() < 1e-9f) return p;
    const Vector2 u = v.Normalized();
    float back = 0;
    if (otherBall) {
        const Vector2 q = p - otherBall->gameObject()->position().xy();
        const float along = Vector2::Dot(q, u);
        const float disc = along * along - q.SqrLength() + kTouchDistance * kTouchDistance;
        back = disc >= 0 ? along + std::sqrt(disc) : along;
    } else if (topBorder) {
        if (FieldHost* m = FieldHost::Instance())
            if (GameObject* top = m->TopBorder.get(); top && u.y > 0) {
                float face = top->position().y;
                if (auto* bc = top->GetComponent<BoxCollider2D>()) face -= bc->size().y * std::fabs(top->lossyScale().y) / 2;
                const float radius = circle() ? circle()->radius() : 0.3f;
                back = (p.y - (face - radius)) / u.y;
            }
    }
    // Never further back than the shot's last steps, nor forwards.
    back = std::clamp(back, 0.f, 1.f);
    return p - u * back;
}

// The free cell beside the touched bubble whose centre is nearest the
// touch point; nullptr when every cell around it is taken.
Square* Ball::NearestFreeNeighbour(Ball* touched) const {
    creatorBall* grid = creatorBall::Instance();
    Square* home = touched ? touched->square.get() : nullptr;
    if (!grid || !home) return nullptr;
    Square* best = nullptr;
    Vector3 bestAt;
    for (Square* s : grid->GetSquaresAround(home, 1)) {
        if (s == home || s->Busy()) continue;
        const Vector3 at = s->gameObject()->position();
        if (!best || NearerTo(touchPoint, at, bestAt)) {
            best = s;
            bestAt = at;
        }
    }
    return best;
}

void Ball::TakeCell(Square* cell) {
    stopedBall = true;
    findMesh = false;
    meshPos = cell->gameObject()->position();
}

Routine Ball::pullToMesh(Ref<Ball> otherBall, std::function<void()> callback) {
    Square* chosen = nullptr;
    float radius = 0.2f;
    // The touch point rides with the grid (a round field keeps turning).
    GameObject* container = Meshes.get();
    const Vector3 touchLocal = container ? container->InverseTransformPoint(Vector3(touchPoint)) : Vector3(touchPoint);
    auto touchNow = [&] { return container ? container->TransformPoint(touchLocal).xy() : touchPoint; };
    if (container) gameObject()->SetParent(container, true);
    if (Rigidbody2D* body = rb()) scene()->Destroy(body);
    co_await NextFixedStep();
    dropTarget = gameObject()->position();
    container = Meshes.get();
    touchPoint = touchNow();
    // Beside the bubble it touched, or in the cell under the top border the
    // aiming line showed, while that is free.
    if (Square* line = predictedCell_.get(); line && line->row == 0 && !line->Busy()) chosen = line;
    if (!chosen) chosen = NearestFreeNeighbour(otherBall.get());
    if (chosen) TakeCell(chosen);
    const uint32_t meshMask = LayerMask::GetMask({"Mesh"});
    bool gaveUp = false;
    while (findMesh) {
        container = Meshes.get();
        touchPoint = touchNow();
        for (Collider2D* c : Physics2D::OverlapCircleAll(touchPoint, 0.1f, meshMask)) chosen = SetMesh(c, chosen);
        if (!chosen)
            for (Collider2D* c : Physics2D::OverlapCircleAll(touchPoint, radius, meshMask)) chosen = SetMesh(c, chosen);
        if (!chosen) {
            radius += 0.2f;
            if (radius > kMaxSearchRadius) {
                // No free cell within reach of the whole board: the shot pops
                // and the landing closes as for any shot.
                findMesh = false;
                gaveUp = true;
                if (FieldHost* m = FieldHost::Instance()) m->DestroySingle(gameObject(), 0);
                break;
            }
        }
        if (!chosen) co_await NextFixedStep();
    }
    if (chosen && !gaveUp) {
        chosen->SetBusy(this);
        if (auto* bo = GetComponent<bouncer>()) bo->offset = chosen->offset;
        if (LevelData::GetTarget() == TargetType::Round)
            if (LockLevelRounded* lock = LockLevelRounded::Instance()) lock->Rotate(target, gameObject()->position());
        co_await NextFixedStep();
    }
    FieldHost* m = FieldHost::Instance();
    if (m) m->connectNearBallsGlobal();
    if (chosen && !gaveUp && LevelData::GetTarget() == TargetType::Round) ReachCentre();
    if (chosen && m && !gaveUp) {
        m->animTable.clear();
        PlayHitAnim(gameObject()->position(), m->animTable);
    }
    AfterStopBall();
    co_await WaitSeconds(0.5f);
    if (creatorBall* c = creatorBall::Instance()) c->OffGridColliders();
    if (callback) callback();
}

// A round field is won at its centre: a shot that comes to rest touching
// the centre bubble completes the goal, and the centre pops for its points.
void Ball::ReachCentre() {
    for (auto& r : nearBalls) {
        Ball* b = r.get();
        if (!b || !b->gameObject()->CompareTag("centerball") || b->Destroyed()) continue;
        if (!LevelData::CheckTargetComplete() && LevelData::GetTargetCount() < LevelData::GetTotalTargetCount())
            LevelData::AddTargetCount(1);
        b->destroy(true, nullptr, nullptr);
        return;
    }
}

// --- wobble ----------------------------------------------------------------

void Ball::PlayHitAnim(Vector3 newBallPos, AnimTable& animTable) {
    const uint32_t mask = LayerMask::GetMask({"Ball"});
    std::vector<Ref<Ball>> found;
    for (Collider2D* c : Physics2D::OverlapCircleAll(gameObject()->position().xy(), 0.5f, mask))
        if (Ball* b = c->gameObject()->GetComponent<Ball>()) found.push_back(b->ref<Ball>());
    for (auto& r : found) {
        Ball* b = r.get();
        if (!b || b == this || animTable.count(b->gameObject()->id()) || animTable.size() >= 50) continue;
        b->PlayHitAnimCorStart(newBallPos, 0.3f, animTable);
    }
    if (!found.empty() && !animTable.count(gameObject()->id()))
        if (Ball* first = found.front().get()) PlayHitAnimCorStart(first->gameObject()->position(), 0, animTable);
}

void Ball::PlayHitAnimCorStart(Vector3 newBallPos, float force, AnimTable& animTable) {
    if (animStarted) return;
    animStarted = true;
    animTable.insert(gameObject()->id());
    if (gameObject()->CompareTag("centerball")) return;  // stays marked: the pivot never wobbles
    StartCoroutine(PlayHitAnimCor(newBallPos, force));
    PlayHitAnim(newBallPos, animTable);
}

Routine Ball::PlayHitAnimCor(Vector3 newBallPos, float force) {
    co_await NextFixedStep();
    GameObject* go = gameObject();
    Vector3 pos = go->position();
    float d = Vector3::Distance(pos, newBallPos);
    if (!go->parent() || d <= 0) {
        if (go->parent()) animStarted = false;
        co_return;
    }
    float f = force + 1.f / d;
    Vector2 dir = (pos - newBallPos).xy();
    // Into the frame of the container, which turns with the grid root.
    float turn = go->parent()->parent() ? -go->parent()->parent()->rotation() * kDeg2Rad : 0.f;
    Vector2 local{dir.x * std::cos(turn) - dir.y * std::sin(turn), dir.x * std::sin(turn) + dir.y * std::cos(turn)};
    local = local.Normalized();
    const Vector3 start = go->localPosition();
    const Vector3 far = start + Vector3{local.x, local.y, 0} * (f / 10.f);
    Vector3 reached = start;
    for (int leg = 0; leg < 2; ++leg) {
        Vector3 from = leg == 0 ? start : reached;
        Vector3 to = leg == 0 ? far : start;
        float t0 = Time::time;
        for (;;) {
            if (Destroyed() || falling || go->pendingDestroy()) co_return;
            float progress = (Time::time - t0) * 5.f * f;
            reached = Vector3::Lerp(from, to, std::min(progress, 1.f));
            go->SetLocalPosition(reached);
            if (progress >= 1) break;
            co_await NextFrame();
        }
    }
    go->SetLocalPosition(start);
    animStarted = false;
}

// --- hand-over -------------------------------------------------------------

void Ball::AfterStopBall() {
    DestroyMatchColors();
    ExecutPowerupsAround([r = ref<Ball>()] {
        if (Ball* b = r.get()) b->DestroyMatchColors();
    });
    if (itemType() == ItemTypes::Simple) CheckNearBreakable(true);
    if (FieldHost* m = FieldHost::Instance()) m->BallOnLine[0].reset();
    newBall = false;
}

void Ball::DestroyMatchColors() {
    checkNearestColor([] {
        if (FieldHost* m = FieldHost::Instance()) m->CloseShot();
    });
    if (FieldHost* m = FieldHost::Instance()) m->checkBall.reset();
}

// --- after a win -----------------------------------------------------------

void Ball::PushBallAFterWin() {
    SoundBase::Play("bubble_cannon");
    if (auto* b = box()) {
        b->SetOffset({0, 0});
        b->SetSize({0.5f, 0.5f});
        b->SetEnabled(false);
    }
    if (auto* c = circle()) c->SetEnabled(false);
    setTarget = true;
    startTime = Time::time;
    target = {float(Random::Game().Range(-3, 3)), 2.0f, 0};
    if (Rigidbody2D* body = rb()) {
        Vector3 f = target - dropTarget;
        body->AddForce({f.x, f.y});
    }
    gameObject()->tag = "Destroy";
    StartCoroutine(DelayedPush());
}

Routine Ball::DelayedPush() {
    co_await WaitSeconds(0.6f);
    score = kShotLeftPoints;
    destroy(false, nullptr, nullptr);
}

}  // namespace gp
