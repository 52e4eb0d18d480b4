#include "bubbles/AimPath.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "board/Square.h"
#include "board/creatorBall.h"
#include "bubbles/Ball.h"
#include "bubbles/FieldHost.h"
#include "core/LevelData.h"
#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Layers.h"
#include "platform/Physics2D.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "core/GameStateStore.h"

namespace gp {

std::array<Vector2, 3> AimPath::waypoints{};

namespace {

// Where on a bubble picture its own colour is: the corners are transparent
// and the middle is the white gloss, a third in from the lower left is the
// plain saturated colour for every colour of the set.
constexpr float kColourU = 0.3f, kColourV = 0.3f;

// The game's one pointer: the first finger, the mouse, or the aim that keys
// and pads steer.
Vector2 PointerScreen() { return Input::pointer().position; }

// A release over a button or panel is the screen's, not a shot. The keys'
// aim never points at the screen's buttons.
bool PointerOverUi() {
    const Pointer& p = Input::pointer();
    switch (p.source) {
        case PointerSource::Touch: return EventSystem::IsPointerOverGameObject(p.fingerId);
        case PointerSource::Mouse: return EventSystem::IsPointerOverGameObject();
        case PointerSource::Aim: return false;
    }
    return false;
}

bool PointerWentDown() { return Input::pointer().down; }
bool PointerWentUp() { return Input::pointer().up; }

// Where the segment from `a` to `b` enters the rectangle of a box collider,
// as a fraction of the segment (0 when it starts inside); false when it
// misses. The collider's enabled flag plays no part.
bool SegmentEnters(const BoxCollider2D& box, Vector2 a, Vector2 b, float& enter) {
    const GameObject* o = box.gameObject();
    Vector3 s = o->lossyScale();
    Vector2 half{std::fabs(s.x) * box.size().x / 2, std::fabs(s.y) * box.size().y / 2};
    Vector2 centre = o->TransformPoint(Vector3(box.offset())).xy();
    float angle = -o->rotation() * kDeg2Rad;
    float c = std::cos(angle), sn = std::sin(angle);
    auto local = [&](Vector2 p) {
        Vector2 q = p - centre;
        return Vector2{q.x * c - q.y * sn, q.x * sn + q.y * c};
    };
    Vector2 p = local(a), d = local(b) - p;
    float lo = 0, hi = 1;
    const float from[2] = {p.x, p.y}, step[2] = {d.x, d.y}, ext[2] = {half.x, half.y};
    for (int k = 0; k < 2; ++k) {
        if (std::fabs(step[k]) < 1e-9f) {
            if (std::fabs(from[k]) > ext[k]) return false;
            continue;
        }
        float t0 = (-ext[k] - from[k]) / step[k], t1 = (ext[k] - from[k]) / step[k];
        if (t0 > t1) std::swap(t0, t1);
        lo = std::max(lo, t0);
        hi = std::min(hi, t1);
        if (lo > hi) return false;
    }
    enter = lo;
    return true;
}

}  // namespace

void AimPath::Start() {
    if (GameObject* box = scene()->Find("boxCatapult")) boxCatapult_ = box->ref();
    Vector2 w0 = boxCatapult_ ? boxCatapult_->position().xy() : launcherPosition;
    waypoints[0] = w0;
    waypoints[1] = w0 + Vector2{0, 5};
    waypoints[2] = waypoints[1];
    for (int num = 0; num < kLines; ++num) {
        GeneratePoints(num);
        GeneratePositionsPoints(waypoints, num);
    }
    HideAllPoints();
}

namespace {
// States in which the level is being played, a shot may be on its way and
// the next one is coming: the line follows a held pointer. In any other
// state (the goal banner, a pause, the level's end) nothing is aimed.
bool PlayGoesOn(GameState s) {
    return s == GameState::Playing || s == GameState::BlockedGame || s == GameState::WaitForTarget2 ||
           s == GameState::WaitAfterClose;
}
}  // namespace

AimPath::PointerFrame AimPath::StepPointer() {
    PointerFrame f;
    if (PointerWentDown()) {
        draw = true;
    } else if (PointerWentUp()) {
        draw = false;
        f.released = true;
    }
    f.aim = Camera::ScreenToWorldMain(PointerScreen());
    FieldHost* ms = FieldHost::Instance();
    if (draw && ms && PlayGoesOn(GameStateStore::Get())) {
        const bool lost = !ms->ReleaseWouldShoot(LauncherBall(), f.aim) || PointerOverUi();
        if (lost != dimmed) refresh_ = true;
        dimmed = lost;
        if (dimmed)
            DrawDimmed();
        else
            Draw(waypoints, 0);
        f.drew = true;
    } else if (!pointsHidden) {
        HideAllPoints();
    }
    return f;
}

Color AimPath::LineColour() const {
    Color c = col;
    if (dimmed) c.a = kDimmedAlpha;
    return c;
}

void AimPath::DrawDimmed() {
    FieldHost* ms = FieldHost::Instance();
    const Ref<Ball> target = ms->BallOnLine[0];
    const bool bounce = ms->touchTheBorder[0];
    const Ref<Square> cell = ms->reverseMesh[0];
    const Vector2 bend = ms->collidingPoints[0];
    Draw(waypoints, 0);
    ms->BallOnLine[0] = target;
    ms->touchTheBorder[0] = bounce;
    ms->reverseMesh[0] = cell;
    ms->collidingPoints[0] = bend;
}

void AimPath::Draw(std::array<Vector2, 3>& wp, int num) {
    FieldHost* ms = FieldHost::Instance();
    if (!ms || num < 0 || num >= kLines) return;
    const size_t n = size_t(num);
    Vector3 aim = Camera::ScreenToWorldMain(PointerScreen());
    aim.z = 0;
    if (aim.y < ms->lowerLineAngle) {
        HideAllPoints();
        return;
    }
    startAnim = aim == lastMousePos;
    lastMousePos = aim;

    const int borderLayer = LayerMask::NameToLayer("Border");
    const int ballLayer = LayerMask::NameToLayer("Ball");
    const uint32_t notMesh = Physics2D::AllLayers & ~LayerMask::GetMask({"Mesh"});
    const Vector2 w0 = wp[0];
    const Vector2 d = (aim.xy() - w0).Normalized();
    for (const RaycastHit2D& hit : Physics2D::LinecastAll(w0, w0 + d * 100, notMesh)) {
        addAngle = wp[1].x < 0 ? 10.f : 180.f;
        GameObject* o = hit.collider->gameObject();
        if (o->layer() == borderLayer && o->name != "GameOverBorder" && o->name != "borderForRoundedLevels") {
            Bend(wp, num, o, hit.point);
            break;
        }
        if (o->layer() == ballLayer) {
            ms->reverseMesh[n].reset();
            Ball* b = o->GetComponent<Ball>();
            ms->BallOnLine[n] = b ? b->ref<Ball>() : Ref<Ball>();
            ms->touchTheBorder[n] = false;
            wp[1] = wp[2] = hit.point;
            break;
        }
        ms->BallOnLine[n].reset();
        ms->reverseMesh[n].reset();
        ms->touchTheBorder[n] = false;
        wp[1] = wp[2] = w0 + d * 10;
    }
    if (!startAnim || pointsHidden || refresh_) GeneratePositionsPoints(wp, num);
    refresh_ = false;
}

// A side wall or the top border: the line turns at P and looks for a bubble
// along its second direction.
void AimPath::Bend(std::array<Vector2, 3>& wp, int num, GameObject* wall, Vector2 P) {
    FieldHost* ms = FieldHost::Instance();
    const size_t n = size_t(num);
    if (wall->name == "TopBorder" && LevelData::GetTarget() != TargetType::Round) GetReversSquare(wp[1], wp[0], num);
    ms->collidingPoints[n] = P;
    ms->BallOnLine[n].reset();
    ms->touchTheBorder[n] = false;
    wp[1] = P;
    wp[2] = P;

    // Measured against straight down left of the middle and straight up
    // right of it, so that with each side's addAngle the right wall mirrors
    // the path and the left wall turns it 10 degrees further clockwise.
    Vector2 reference = P.x <= 0 ? Vector2{0, -1} : Vector2{0, 1};
    float turn = (Vector2::Angle(wp[0] - P, reference) + addAngle) * kDeg2Rad;
    Vector2 e{std::sin(turn), std::cos(turn)};  // up, turned clockwise
    wp[2] = e * 100;  // from the world origin, not from P

    GameObject* aimed = nullptr;
    if (RaycastHit2D hit = Physics2D::Raycast(P, e, 10, LayerMask::GetMask({"Ball"}))) {
        aimed = hit.collider->gameObject();
        Ball* b = aimed->GetComponent<Ball>();
        ms->BallOnLine[n] = b ? b->ref<Ball>() : Ref<Ball>();
        ms->touchTheBorder[n] = true;
        wp[2] = hit.point;
    }
    // Each collider between P and the end becomes the end in turn and takes
    // the target away, so the segment ends on the farthest one. The wall
    // the line bends on and the bubble the end lies on do not count: they
    // touch the segment only at its ends, and counting them would take every
    // bounce target away, leaving the shot nothing to home in on after its
    // bounce.
    const uint32_t notMesh = Physics2D::AllLayers & ~LayerMask::GetMask({"Mesh"});
    for (const RaycastHit2D& hit : Physics2D::LinecastAll(P, wp[2], notMesh)) {
        GameObject* o = hit.collider->gameObject();
        if (o == wall || o == aimed) continue;
        wp[2] = hit.point;
        ms->BallOnLine[n].reset();
        ms->touchTheBorder[n] = false;
    }
}

// The cells' landing colliders are switched off almost everywhere, and a
// switched-off collider is invisible to physics queries; so the cells on the
// segment are found from the grid's own list, by the rectangle each cell's
// collider would have, rather than by a line cast.
void AimPath::GetReversSquare(Vector2 firstPos, Vector2 endPos, int num) {
    FieldHost* ms = FieldHost::Instance();
    if (!ms || num < 0 || num >= kLines) return;
    ms->reverseMesh[size_t(num)].reset();
    creatorBall* grid = creatorBall::Instance();
    if (!grid) return;
    const int meshLayer = LayerMask::NameToLayer("Mesh");
    struct Crossed {
        float enter;
        uint64_t order;
        Square* cell;
    };
    std::vector<Crossed> crossed;
    for (const Ref<Square>& ref : grid->squares) {
        Square* sq = ref.get();
        if (!sq || !sq->gameObject()->activeInHierarchy() || sq->gameObject()->layer() != meshLayer) continue;
        BoxCollider2D* box = sq->boxCollider();
        float enter = 0;
        if (box && SegmentEnters(*box, firstPos, endPos, enter)) crossed.push_back({enter, box->creationOrder(), sq});
    }
    std::sort(crossed.begin(), crossed.end(), [](const Crossed& a, const Crossed& b) {
        return a.enter != b.enter ? a.enter < b.enter : a.order < b.order;
    });
    for (const Crossed& c : crossed)
        if (!c.cell->Busy()) {
            ms->reverseMesh[size_t(num)] = c.cell->ref<Square>();
            return;
        }
}

Ball* AimPath::LauncherBall() const {
    if (GameObject* box = boxCatapult_.get())
        if (auto* sq = box->GetComponent<Square>()) return sq->Busy();
    if (FieldHost* ms = FieldHost::Instance()) return ms->lauchingBall.get();
    return nullptr;
}

void AimPath::TakeLauncherColour() {
    Ball* b = LauncherBall();
    SpriteRenderer* sr = b ? b->sprite() : nullptr;
    if (!sr || !sr->sprite) return;
    Color c = sr->sprite->image().Sample(kColourU, kColourV);
    c.a = 1;
    col = c;
}

}  // namespace gp
