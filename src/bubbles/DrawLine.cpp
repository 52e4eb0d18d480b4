#include "bubbles/DrawLine.h"

#include <algorithm>

#include "bubbles/FieldHost.h"
#include "bubbles/LinePoint.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/Templates.h"
#include "core/BoostVariables.h"

namespace gp {

namespace {

// The glow is the dot's colour lifted towards white, so it shows on the
// dark field around a dark dot.
Color GlowColour(Color c) { return {Lerp(c.r, 1, 0.6f), Lerp(c.g, 1, 0.6f), Lerp(c.b, 1, 0.6f), 1}; }

// Places the dots of one segment from `from` towards `to`, `spacing` apart,
// and chains each dot to the next one's place. Dots past the end of the
// segment pile up on it when `pileAtEnd`, else they stay hidden.
template <size_t N>
void PlaceSegment(std::array<Ref<GameObject>, N>& dots, int count, Vector2 from, Vector2 to, float spacing,
                  bool pileAtEnd, Color col, bool glow) {
    const Vector2 dir = (to - from).Normalized();
    const float length = (to - from).Length();
    LinePoint* previous = nullptr;
    for (int i = 0; i < count && size_t(i) < N; ++i) {
        float along = float(i) * spacing;
        bool inside = along < length;
        if (!inside && !pileAtEnd) break;
        GameObject* dot = dots[size_t(i)].get();
        LinePoint* lp = dot ? dot->GetComponent<LinePoint>() : nullptr;
        if (!lp) continue;
        Vector2 at = inside ? from + dir * along : to;
        lp->Place(at);
        // The last dot marches on to the end of the segment rather than
        // standing still, so a line of n dots shows n moving dots.
        if (inside) lp->nextPoint = from + dir * std::min(along + spacing, length);
        if (previous) previous->nextPoint = at;
        if (auto* sr = dot->GetComponent<SpriteRenderer>()) sr->SetColor(col);
        if (GameObject* light = lp->light.get()) {
            light->SetActive(glow);
            if (auto* sr = light->GetComponent<SpriteRenderer>()) sr->SetColor(GlowColour(col));
        }
        previous = lp;
    }
    for (auto& d : dots)
        if (GameObject* dot = d.get(); dot && dot->activeSelf())
            if (auto* lp = dot->GetComponent<LinePoint>()) lp->Refresh();
}

template <size_t N>
void HideDots(std::array<Ref<GameObject>, N>& dots) {
    for (auto& d : dots)
        if (GameObject* dot = d.get(); dot && dot->activeSelf()) dot->SetActive(false);
}

}  // namespace

int DrawLine::GetAimPoints() const { return BoostVariables::AimBoost ? 25 : 20; }

void DrawLine::Start() {
    if (GameObject* girl = scene()->Find("girlAnim/girlAnim"))
        if (auto* a = girl->GetComponent<Animator>()) girlAnim = a->ref<Animator>();
    AimPath::Start();
}

void DrawLine::GeneratePoints(int num) {
    if (num < 0 || num >= kLines) return;
    auto make = [this](Ref<GameObject>& slot) {
        if (slot) return;
        GameObject* dot = Templates::Instantiate(pointer, Vector3(waypoints[0]), 0, gameObject());
        if (!dot) return;
        auto* lp = dot->GetComponent<LinePoint>();
        if (!lp) lp = dot->AddComponent<LinePoint>();
        lp->drawLine = ref<DrawLine>();
        if (GameObject* light = lp->light.get()) light->SetActive(false);
        slot = dot->ref();
    };
    for (auto& slot : pointers[size_t(num)]) make(slot);
    for (auto& slot : pointers2[size_t(num)]) make(slot);
}

void DrawLine::GeneratePositionsPoints(const std::array<Vector2, 3>& wp, int num) {
    if (num < 0 || num >= kLines) return;
    HidePoints(num);
    TakeLauncherColour();
    boostEnabled = BoostVariables::AimBoost;
    const Color c = LineColour();
    const bool glow = boostEnabled && !dimmed;
    PlaceSegment(pointers[size_t(num)], kFirstDots, wp[0], wp[1], kFirstSpacing, true, c, glow);
    PlaceSegment(pointers2[size_t(num)], GetAimPoints(), wp[1], wp[2], kSecondSpacing, false, c, glow);
    pointsHidden = false;
}

void DrawLine::HidePoints(int num) {
    if (num < 0 || num >= kLines) return;
    HideDots(pointers[size_t(num)]);
    HideDots(pointers2[size_t(num)]);
}

void DrawLine::HideAllPoints() {
    for (int num = 0; num < kLines; ++num) HidePoints(num);
    pointsHidden = true;
}

void DrawLine::Update() {
    PointerFrame f = StepPointer();
    Animator* girl = girlAnim.get();
    if (!girl) return;
    if (f.released) {
        girl->SetBool("animate", false);
        girl->SetTrigger("release");
    } else if (f.drew) {
        FieldHost* ms = FieldHost::Instance();
        bool above = ms && f.aim.y > ms->lowerLineAngle;
        // "touch" starts the aiming pose once, when the aim comes up.
        if (above && !girl->GetBool("animate")) girl->SetTrigger("touch");
        girl->SetBool("animate", above);
    }
}

}  // namespace gp
