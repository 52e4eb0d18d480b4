/*
 * Turns the score shown so far into the fill of an image and places two star markers along it.
 * Awake records the full fill, Start empties the bar and sets the markers, and Update refreshes
 * the fill once the session has started.
 */
#include "rules/ProgressBarScript.h"

#include "platform/GameObject.h"
#include "platform/UIImage.h"
#include "platform/UIRect.h"
#include "play/LevelSession.h"
#include "platform/Scene.h"

namespace gp {

ProgressBarScript* ProgressBarScript::In(const Scene& scene) { return scene.Sole<ProgressBarScript>(); }

void ProgressBarScript::Awake() {
    scene()->TakeSole(this);
    // The fill set in the scene is taken as the full bar, so it must be read before Start sets it
    // to 0.
    if (UIImage* s = slider.get()) maxWidth = s->fillAmount > 0 ? s->fillAmount : 1;
}

// The bar fills with the score as the pops shown add it up, full at three stars.
void ProgressBarScript::Update() {
    LevelSession* session = LevelSession::In(*scene());
    if (!session || !session->Started()) return;
    const auto stars = session->model().starScores();
    if (stars[0] <= 0 || stars[2] <= 0) return;
    UpdateDisplay(Fill(session->shownScore(), stars[0], stars[2]));
}

float ProgressBarScript::Fill(int64_t score, int star1, int star3) {
    if (star1 <= 0 || star3 <= 0) return 0;
    const double s1 = star1, s3 = star3;
    // star1 cancels out, leaving score / star3: for 1500 with thresholds 1000 and 3000, the inner
    // quotient is 30, times 100 is 3000, and 150000 / 3000 / 100 gives 0.5.
    return float((double(score) * 100.0) / ((s1 / (s1 * 100.0 / s3)) * 100.0) / 100.0);
}

void ProgressBarScript::OnDestroy() { scene()->ReleaseSole(this); }

void ProgressBarScript::UpdateDisplay(float x) {
    UIImage* s = slider.get();
    if (!s) return;
    float v = maxWidth * x;
    s->fillAmount = v >= maxWidth ? maxWidth : v;
}

float ProgressBarScript::value() const {
    UIImage* s = slider.get();
    return s ? s->fillAmount : 0;
}

// The markers sit at their thresholds' share of the bar, in whole percent.
void ProgressBarScript::Start() {
    UpdateDisplay(0);
    auto* rect = GetComponent<UIRect>();
    float W = rect ? rect->size.x : 0;
    const LevelSession* session = LevelSession::In(*scene());
    if (!session) return;
    const LevelRecord& level = session->record();
    if (level.star3 <= 0) return;
    const int thresholds[2] = {level.star1, level.star2};
    const char* names[2] = {"Star1", "Star2"};
    for (int i = 0; i < 2; ++i)
        if (GameObject* marker = gameObject()->Find(names[i])) {
            // Widened to 64 bits so that the multiplication by 100 cannot overflow; the division
            // drops the fraction, so 1000 of 3000 gives 33.
            int64_t p = (int64_t(thresholds[i]) * 100) / level.star3;
            Vector3 lp = marker->localPosition();
            // Positions count from the bar's middle: at width 300, 33 percent lands at 99 - 150 =
            // -51.
            marker->SetLocalPosition({W * float(p) / 100.f - W / 2, lp.y, 0});
        }
}

}  // namespace gp
