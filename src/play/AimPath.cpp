#include "play/AimPath.h"

#include <algorithm>

#include "bubbles/Ball.h"
#include "core/GameStateStore.h"
#include "model/LevelModel.h"
#include "platform/Context.h"
#include "platform/Camera.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "play/LevelSession.h"

namespace gp {

namespace {

// Where on a bubble picture its own colour is: the corners are transparent
// and the middle is the white gloss, a third in from the lower left is the
// plain saturated colour for every colour of the set.
constexpr float kColourU = 0.3f, kColourV = 0.3f;

// A release over a button or panel is the screen's, not a shot. The keys'
// aim never points at the screen's buttons.
bool PointerOverUi(const Scene& scene) {
    const Pointer& p = Input::pointer();
    switch (p.source) {
        case PointerSource::Touch: return EventSystem::IsPointerOverGameObject(scene, p.fingerId);
        case PointerSource::Mouse: return EventSystem::IsPointerOverGameObject(scene);
        case PointerSource::Aim: return false;
    }
    return false;
}

// States in which the level is being played, a shot may be on its way and
// the next one is coming: the line follows a held pointer.
bool PlayGoesOn(GameState s) {
    return s == GameState::Playing || s == GameState::BlockedGame || s == GameState::WaitForTarget2 ||
           s == GameState::WaitAfterClose;
}

// The path's points up to `length` along it.
std::vector<Vector2> Cut(const ShotPath& path, float length) {
    std::vector<Vector2> out;
    if (path.points.empty()) return out;
    out.push_back(path.points[0]);
    float left = length;
    for (size_t i = 1; i < path.points.size(); ++i) {
        const float leg = Vector2::Distance(path.points[i - 1], path.points[i]);
        if (leg >= left) {
            if (leg > 0) out.push_back(path.points[i - 1] + (path.points[i] - path.points[i - 1]) * (left / leg));
            return out;
        }
        out.push_back(path.points[i]);
        left -= leg;
    }
    return out;
}

}  // namespace

LevelSession* AimPath::Session() const { return scene() ? LevelSession::In(*scene()) : nullptr; }

Color AimPath::LineColour() const {
    Color c = col;
    if (dimmed) c.a = kDimmedAlpha;
    return c;
}

void AimPath::Hide() {
    if (!pointsHidden) HideAllPoints();
    if (GameObject* g = ghost.get(); g && g->activeSelf()) g->SetActive(false);
    lastAim_ = {1e9f, 1e9f};
}

AimPath::PointerFrame AimPath::StepPointer() {
    PointerFrame f;
    const Pointer& p = Input::pointer();
    if (p.down) {
        draw = true;
    } else if (p.up) {
        draw = false;
        f.released = true;
    }
    f.aim = Camera::ScreenToWorldMain(*scene(), p.position);
    LevelSession* session = Session();
    if (!draw || !session || !session->Started() || !PlayGoesOn(GameStateStore::Of(context()).Get())) {
        Hide();
        return f;
    }
    const LevelModel& model = session->model();
    const Vector2 aim = f.aim.xy();
    const AimPreview preview = session->Preview(aim);
    if (!preview.valid) {
        Hide();
        return f;
    }
    const bool faint = !session->ReleaseWouldShoot(aim) || PointerOverUi(*scene()) || !preview.exact;
    f.drew = true;
    // An unmoved aim over an unchanged field draws nothing new.
    if (aim == lastAim_ && faint == lastDimmed_ && !pointsHidden && model.shotsFired() == lastShots_ &&
        model.rootY() == lastRoot_ && model.wheelAngle() == lastTurn_)
        return f;
    lastAim_ = aim;
    lastDimmed_ = faint;
    lastShots_ = model.shotsFired();
    lastRoot_ = model.rootY();
    lastTurn_ = model.wheelAngle();
    dimmed = faint;
    boostEnabled = model.aimBoost();
    if (Ball* b = session->catapultBall())
        if (SpriteRenderer* sr = b->sprite(); sr && sr->sprite) {
            Color c = sr->sprite->image().Sample(kColourU, kColourV);
            c.a = 1;
            col = c;
        }
    const float length = model.LineLength();
    shown = Cut(preview.path, length);
    Present();
    pointsHidden = false;
    if (GameObject* g = ghost.get()) {
        const bool reaches = preview.path.length <= length && preview.rest.Valid() && !faint;
        if (reaches) {
            const Vector2 at = model.CellWorld(preview.rest);
            g->SetPosition({at.x, at.y, g->position().z});
            if (auto* sr = g->GetComponent<SpriteRenderer>()) sr->SetColor({col.r, col.g, col.b, 0.8f});
        }
        if (g->activeSelf() != reaches) g->SetActive(reaches);
    }
    return f;
}

}  // namespace gp
