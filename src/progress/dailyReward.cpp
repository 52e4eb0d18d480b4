/*
 * Works from a single stored offer: Offer asks DailyGift which gift is due now and paints the
 * tiles, selectReward copies that offer into the pop-up, and collectReward hands it back to
 * DailyGift and then drops it. A start or a return from pause makes a new offer. The two button
 * handlers do nothing while no offer is held.
 */
#include "progress/dailyReward.h"

#include "core/PrefKeys.h"
#include "platform/Clock.h"
#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"

namespace gp {

namespace {

void Show(const Ref<GameObject>& r) {
    if (GameObject* o = r.get()) o->SetActive(true);
}

// A positive gem count wins; otherwise the bubble count is the amount, even if it is 0.
int AmountOf(const DailyGift::Offer& o) { return o.gift.gems > 0 ? o.gift.gems : o.gift.bubbles; }

}  // namespace

void dailyReward::Start() { Offer(); }

void dailyReward::OnApplicationPause(bool paused) {
    // Back after a while away (a phone put aside overnight on the map):
    // a day that has turned meanwhile brings its gift, as a start would.
    if (paused) return;
    // A panel already on screen keeps its offer, so the gift does not change between the tile and
    // the collect button.
    if (GameObject* o = rewardBonus.get(); o && o->activeInHierarchy()) return;
    Offer();
}

void dailyReward::Offer() {
    Prefs& prefs = context().prefs();
    currentDate = context().clock().Now();
    offer_ = DailyGift::Due(prefs, currentDate);
    descriptions.clear();
    for (const DailyGift::Gift& g : DailyGift::kCycle) descriptions.push_back(g.text);
    // Tiles are locked before the early return below, so none stays tappable from an earlier offer
    // when nothing is due.
    for (auto& b : dayBtn)
        if (GameObject* o = b.get())
            if (auto* button = o->GetComponent<UIButton>()) button->interactable = false;
    if (!offer_) return;
    Log::Message("daily gift: day " + std::to_string(offer_->day) + " is offered");
    // Each tile as it would be offered on its own day of the cycle from
    // today on: the same picture and amount it gives then.
    const int level = keys::OpenLevel.Get(prefs, keys::OpenLevelPlayDefault);
    rewards.assign(size_t(kDays), nullptr);
    quantity.assign(size_t(kDays), 0);
    for (int d = 1; d <= kDays; ++d) {
        // Days until tile d comes up, wrapping round the cycle. With nine days and day 7 due, tile
        // 9 gives 2, tile 7 gives 0 and tile 2 gives (2 - 7 + 9) % 9 = 4. Adding kDays keeps the
        // dividend from going negative.
        const int ahead = (d - offer_->day + kDays) % kDays;
        const DailyGift::Offer tile = d == offer_->day ? *offer_ : DailyGift::Make(d, currentDate + ahead * 86400.0, level);
        const size_t i = size_t(d - 1);
        if (pictureOf) rewards[i] = pictureOf(tile.stock);
        quantity[i] = AmountOf(tile);
        GameObject* o = i < dayBtn.size() ? dayBtn[i].get() : nullptr;
        if (!o) continue;
        if (GameObject* pic = o->Find("item"))
            if (auto* img = pic->GetComponent<UIImage>(); img && rewards[i]) img->sprite = rewards[i];
        if (GameObject* amount = o->Find("Amount"))
            if (auto* t = amount->GetComponent<UIText>()) t->text = "x" + std::to_string(quantity[i]);
        if (d == offer_->day)
            if (auto* button = o->GetComponent<UIButton>()) button->interactable = true;
    }
    Show(rewardBonus);
    if (offer_->first) Show(bg);
}

void dailyReward::selectReward() {
    if (!offer_) return;
    const size_t i = size_t(offer_->day - 1);
    if (UIText* t = description.get(); t && i < descriptions.size()) t->text = descriptions[i];
    if (UIImage* img = item.get(); img && i < rewards.size() && rewards[i]) img->sprite = rewards[i];
    if (UIText* q = popQuantity.get()) q->text = std::to_string(AmountOf(*offer_));
}

void dailyReward::collectReward() {
    if (!offer_) return;
    // The clock is read again because the panel may have stood open for long. Accepted or refused,
    // the offer is dropped below, so a second tap finds nothing.
    if (!DailyGift::Collect(context().prefs(), *offer_, context().clock().Now()))
        Log::Message("daily gift: none is due any more; nothing is collected");
    offer_.reset();
}

}  // namespace gp
