/*
 * Pays gems for sharing the game's link and for gifts collected on the same page. The Show methods
 * pick the mode and activate the page, and OnEnable and OnDisable swap it with menuWin in the game
 * scene. shareLink hands the text to the share sheet and schedules PayShareReward, which decides
 * from the stored date alone and so needs no page. collectGems pays at once, and arrival_ tells it
 * whether to store the arrival mark too.
 */
#include "services/dynamicLink.h"

#include <cmath>

#include "platform/Clock.h"
#include "platform/Context.h"
#include "platform/Log.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/ShareSheet.h"
#include "platform/UIButton.h"
#include "platform/UIText.h"
#include "services/OutsideServices.h"
#include "core/PrefKeys.h"
#include "services/ServiceSettings.h"
#include "core/SoundBase.h"
#include "rules/DailyGift.h"
#include "rules/PlayerProfile.h"

namespace gp {

namespace {
bool InGameScene(Scene* s) { return s && s->activeSceneName() == "game"; }
}  // namespace

void dynamicLink::OnEnable() {
    if (GameObject* m = menuWin.get(); m && InGameScene(scene())) m->SetActive(false);
}

void dynamicLink::OnDisable() {
    if (gameObject()->pendingDestroy()) return;  // the scene is going, not the page
    if (GameObject* m = menuWin.get(); m && InGameScene(scene())) m->SetActive(true);
    SoundBase::Play(*scene(), "click");
}

// The same link for everyone: the arrival reward does not say who shared.
std::string dynamicLink::createShareUrl() { return ServiceSettings::Of(context()).shareLink(); }

void dynamicLink::SetShareInteractable(bool on) {
    if (GameObject* b = shareBtn.get())
        if (auto* button = b->GetComponent<UIButton>()) button->interactable = on;
}

void dynamicLink::shareLink() {
    if (!context().shareSheet().Share(kSubject, std::string(kShareText) + createShareUrl())) {
        Log::Message("share: nothing was shared; no reward");
        return;
    }
    // Off until the timer ends, so that a second press cannot schedule a second reward meanwhile.
    SetShareInteractable(false);
    // The reward's timer runs on the services' own object: closing the
    // page meanwhile must not lose the gems that sharing has earned.
    Context* game = &context();
    // The payment comes before the look at the page, so it is made even when the page is gone by
    // then.
    OutsideServices::Schedule(*scene(), kShareRewardSeconds, [page = ref<dynamicLink>(), game] {
        const bool paid = PayShareReward(*game);
        dynamicLink* p = page.get();
        if (!p) return;
        p->SetShareInteractable(true);
        p->Hide();
        if (GameObject* pop = p->collectPop.get(); pop && paid) pop->SetActive(true);
    });
}

bool dynamicLink::PayShareReward(Context& context) {
    Prefs& prefs = context.prefs();
    const double now = context.clock().Now();
    // With day 12 stored, a clock set back to day 11 is refused (12 >= 11) and day 13 pays. A
    // stored date that does not parse counts as never paid.
    if (const auto last = Clock::Parse(keys::shareRewardDate.Get(prefs));
        last && DailyGift::CalendarDay(*last) >= DailyGift::CalendarDay(now)) {
        Log::Message("share: today's share reward was paid already");
        return false;
    }
    PlayerProfile::Of(context).AddGems(kShareGems);
    keys::shareRewardDate.Set(prefs, Clock::Format(std::floor(now)));
    prefs.Save();
    return true;
}

void dynamicLink::collectGems() {
    // The gems and what they were for, saved together.
    PlayerProfile::Of(context()).AddGems(kShareGems);
    // Read before arrival_ is cleared below; other gifts leave the mark alone.
    if (arrival_) keys::referalComplete.Set(context().prefs(), "true");
    context().prefs().Save();
    arrival_ = false;
    if (GameObject* c = collectBtn.get()) c->SetActive(false);
    SetShareInteractable(true);
    if (GameObject* b = shareBtn.get()) b->SetActive(true);
    Hide();
}

void dynamicLink::ShowShareMode() {
    arrival_ = false;
    gameObject()->SetActive(true);
}

void dynamicLink::ShowCollectMode(const std::string& text) {
    arrival_ = false;
    if (UIText* d = description.get()) d->text = text;
    if (GameObject* c = collectBtn.get()) c->SetActive(true);
    if (GameObject* b = shareBtn.get()) b->SetActive(false);
    gameObject()->SetActive(true);
}

void dynamicLink::ShowArrival() {
    ShowCollectMode(kArrivalText);
    // Set after ShowCollectMode, which clears it: in the other order the gems would be paid
    // without the mark.
    arrival_ = true;
}

void dynamicLink::Hide() {
    // The timer in shareLink may call this after the player has closed the page.
    if (gameObject()->activeSelf()) gameObject()->SetActive(false);
}

}  // namespace gp
