/*
 * Lays a fixed pool of dots along the path AimPath cuts, and drives the heroine's aiming pose.
 * Start makes the dots. Each frame Update lets StepPointer read the pointer, which calls Present
 * or hides the line, then advances the march and places the dots again. Present and the march
 * share Place, so a changed path and a moving phase give the same layout.
 */
#include "play/DrawLine.h"

#include <cmath>

#include "play/LinePoint.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/Templates.h"
#include "platform/Time.h"
#include "model/Geometry.h"

namespace gp {

namespace {

// The glow is the dot's colour lifted towards white, so it shows on the
// dark field around a dark dot.
Color GlowColour(Color c) { return {Lerp(c.r, 1, 0.6f), Lerp(c.g, 1, 0.6f), Lerp(c.b, 1, 0.6f), 1}; }

}  // namespace

void DrawLine::Start() {
    if (GameObject* girl = scene()->Find("girlAnim/girlAnim"))
        if (auto* a = girl->GetComponent<Animator>()) girlAnim = a->ref<Animator>();
    // If the template cannot be made the loop stops with a shorter pool; Place is bounded by
    // dots.size(), so the line merely ends sooner.
    for (int i = 0; i < kDots; ++i) {
        GameObject* dot = Templates::Instantiate(*scene(), pointer, {geometry::kCatapult.x, geometry::kCatapult.y, 0}, 0, gameObject());
        if (!dot) break;
        if (auto* lp = dot->GetComponent<LinePoint>())
            if (GameObject* light = lp->light.get()) light->SetActive(false);
        dot->SetActive(false);
        dots.push_back(dot->ref());
    }
    HideAllPoints();
}

int DrawLine::ShownDots() const {
    int n = 0;
    for (const auto& d : dots) n += d && d->activeSelf();
    return n;
}

void DrawLine::Present() { Place(); }

// Dots every kSpacing along the shown path, shifted by the march.
void DrawLine::Place() {
    const Color c = LineColour();
    const bool glow = boostEnabled && !dimmed;
    size_t next = 0;
    // `along` is the next dot's distance into the current leg, and what is left over carries
    // across a bounce. With phase 0.2 and a first leg of 1.3, dots stand at 0.2, 0.7 and 1.2;
    // `along` is then 1.7, so the next leg starts its dots at 0.4.
    float along = phase_;
    for (size_t i = 1; i < shown.size() && next < dots.size(); ++i) {
        const Vector2 a = shown[i - 1], b = shown[i];
        const float leg = Vector2::Distance(a, b);
        while (along <= leg && next < dots.size()) {
            GameObject* dot = dots[next++].get();
            // A dot that is gone leaves no gap: `along` stays, so the next dot takes its place.
            if (!dot) continue;
            const Vector2 at = leg > 0 ? a + (b - a) * (along / leg) : a;
            dot->SetPosition({at.x, at.y, dot->position().z});
            if (!dot->activeSelf()) dot->SetActive(true);
            if (auto* sr = dot->GetComponent<SpriteRenderer>()) sr->SetColor(c);
            if (auto* lp = dot->GetComponent<LinePoint>())
                if (GameObject* light = lp->light.get()) {
                    if (light->activeSelf() != glow) light->SetActive(glow);
                    if (auto* sr = light->GetComponent<SpriteRenderer>()) sr->SetColor(GlowColour(c));
                }
            along += kSpacing;
        }
        along -= leg;
    }
    for (; next < dots.size(); ++next)
        if (GameObject* dot = dots[next].get(); dot && dot->activeSelf()) dot->SetActive(false);
}

void DrawLine::HideAllPoints() {
    for (auto& d : dots)
        if (GameObject* dot = d.get(); dot && dot->activeSelf()) dot->SetActive(false);
    pointsHidden = true;
}

void DrawLine::Update() {
    const PointerFrame f = StepPointer();
    // StepPointer skips Present for an unmoved aim, so the march has to place the dots itself. The
    // remainder keeps the phase below one spacing: 0.45 plus 0.11 gives 0.06.
    if (f.drew && !pointsHidden) {
        // The dots flow towards the end of the line.
        phase_ = std::fmod(phase_ + kMarch * Time::deltaTime, kSpacing);
        Place();
    }
    Animator* girl = girlAnim.get();
    if (!girl) return;
    if (f.released) {
        girl->SetBool("animate", false);
        girl->SetTrigger("release");
    } else if (f.drew) {
        const bool above = f.aim.y > geometry::kLowestAim;
        // "touch" starts the aiming pose once, when the aim comes up.
        if (above && !girl->GetBool("animate")) girl->SetTrigger("touch");
        girl->SetBool("animate", above);
    }
}

}  // namespace gp
