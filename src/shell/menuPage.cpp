/*
 * Turns drags into slides of a page between two resting places, and the back key into a page shown
 * or closed. Update deals with the key first, then passes pointer input to Track, which keeps the
 * first and last points of a drag and calls Swiped when it ends; Swiped picks the side and SlideTo
 * tweens the page there. While animating is set, pointer input is ignored and no second slide
 * starts.
 */
#include "shell/menuPage.h"

#include <cmath>

#include "platform/Context.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/ShareSheet.h"
#include "platform/Tween.h"
#include "core/PrefKeys.h"
#include "services/OutsideServices.h"
#include "services/ServiceSettings.h"
#include "services/dynamicLink.h"
#include "shell/BackButton.h"
#include "shell/story.h"

namespace gp {

void menuPage::Start() {
    Log::Message("menu page at x " + std::to_string(int(std::lround(gameObject()->localPosition().x))));
    OutsideServices::LogLogin(context());
}

void menuPage::OnEnable() {
    if (GameObject* page = sharePage.get()) OutsideServices::OfferArrivalReward(context(), page->GetComponent<dynamicLink>());
}

bool menuPage::Covered() const {
    if (GameObject* share = sharePage.get(); share && share->activeInHierarchy()) return true;
    if (scene()->FindObjectOfType<story>()) return true;
    return BackButton::PopUpOpen(*scene());
}

void menuPage::Update() {
    if (Input::GetKeyDown(KeyCode::Escape) && !BackButton::ClosedThisFrame(*scene())) {
        GameObject* share = sharePage.get();
        if (share && share->activeInHierarchy()) {
            // The share page has no screen of its own: the back key closes it.
            if (auto* link = share->GetComponent<dynamicLink>()) link->Hide();
        } else if (!BackButton::PopUpOpen(*scene()) && !scene()->FindObjectOfType<story>()) {
            // Nothing opens over the story.
            ShowBackPage();
        }
    }
    // Every frame, not every physics step: a touch that begins or ends in
    // a frame without a step would otherwise be missed. Nothing slides
    // under a page or the story.
    const bool pointer = Input::touchCount() > 0 || Input::GetMouseButton(0) || Input::GetMouseButtonUp(0);
    // The frame of a mouse release counts as pointer input too, because Track judges the swipe in
    // that frame.
    if (animating || !pointer) return;
    if (Covered()) {
        // A drag begun before a page opened is dropped here, so it cannot finish as a swipe once
        // the page has closed; that takes a new press.
        tracking_ = false;
        return;
    }
    Track();
}

void menuPage::Track() {
    const Vector2 screen = Input::screenSize();
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        const Vector2 at = Canvas::ScreenToReference(t.position, screen);
        switch (t.phase) {
        case TouchPhase::Began: fp = lp = at; tracking_ = true; break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary: lp = at; break;
        case TouchPhase::Ended:
            lp = at;
            if (tracking_) Swiped();
            tracking_ = false;
            break;
        case TouchPhase::Canceled: tracking_ = false; break;
        }
    }
    // While a touch is present the mouse is not read, so a gesture reported both ways is not
    // judged twice.
    if (Input::touchCount() > 0) return;
    // The mouse is a finger on the desktop.
    const Vector2 at = Canvas::ScreenToReference(Input::mousePosition(), screen);
    if (Input::GetMouseButtonDown(0)) {
        fp = lp = at;
        tracking_ = true;
    } else if (tracking_ && Input::GetMouseButton(0)) {
        lp = at;
    } else if (tracking_ && Input::GetMouseButtonUp(0)) {
        lp = at;
        tracking_ = false;
        Swiped();
    }
}

void menuPage::Swiped() {
    // Positive when the pointer moved left: from x 600 to 540 gives 60, which is over 50 and
    // slides to kLeftX. Exactly 50 either way does nothing, and vertical movement is not looked
    // at.
    const float d = fp.x - lp.x;
    if (d > kSwipe)
        SlideTo(kLeftX);
    else if (d < -kSwipe)
        SlideTo(kRightX);
}

void menuPage::SlideTo(float x) {
    GameObject* page = gameObject();
    const float from = page->localPosition().x;
    // A slide to where the page already stands would move nothing, yet block swipes for its 0.3
    // seconds.
    if (animating || from == x) return;
    animating = true;
    // The callbacks look the component up through this Ref at each call and do nothing if it is
    // gone.
    Ref<menuPage> self = ref<menuPage>();
    Tweens::Value(page, from, x, kSlideSeconds, [self](float v) {
        if (menuPage* m = self.get()) {
            Vector3 p = m->gameObject()->localPosition();
            m->gameObject()->SetLocalPosition({std::round(v), p.y, p.z});
        }
    }).OnComplete([self] {
        if (menuPage* m = self.get()) m->animating = false;
    });
}

void menuPage::ShowBackPage() {
    // Opening the rating page sets rateShown to "shown", so the next press in the same run gets
    // the exit page. Without a rating page the exit page is used at once.
    const bool invite = keys::rateShown.Get(context().prefs()) == "notShown" && keys::gameRated.Get(context().prefs()) == 0;
    GameObject* page = invite && ratePage ? ratePage.get() : exitPage.get();
    if (page) page->SetActive(true);
}

void menuPage::openCustomerCare() { context().urls().Open(ServiceSettings::Of(context()).privacyPage()); }

}  // namespace gp
