/*
 * Trades gems for bubbles in steps driven by the page's buttons: prePurchasePop remembers the
 * item's code and copies its picture, then makePurchase looks the code up, charges, adds the
 * bubbles and shows the result. A video takes another path: setAfterPurchase fills the result and
 * showAndHideGemWon shows it. Both end in ShowResult, whose coroutine closes the page.
 */
#include "progress/store.h"

#include "core/Balances.h"
#include "core/PrefKeys.h"
#include "core/SoundBase.h"
#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "rules/Lamp.h"
#include "rules/PlayerProfile.h"

namespace gp {

namespace {

// The descendant named `name`, nearest first.
GameObject* Child(GameObject* holder, const std::string& name) {
    if (!holder) return nullptr;
    for (GameObject* c : holder->children())
        if (c->name == name) return c;
    // With no direct match, each child's subtree is searched in turn, so a deep match under an
    // early child comes before a shallower one under a later child.
    for (GameObject* c : holder->children())
        if (GameObject* found = Child(c, name)) return found;
    return nullptr;
}

UIImage* ItemImage(GameObject* holder) {
    GameObject* item = Child(holder, "item");
    return item ? item->GetComponent<UIImage>() : nullptr;
}

void SetQuantity(GameObject* after, int amount) {
    if (GameObject* q = Child(after, "quantity"))
        if (auto* t = q->GetComponent<UIText>()) t->text = std::to_string(amount);
}

// Ties an item code to its stock and its lamp. The lamp is a pointer to member because the table
// is shared while the lamps belong to each page.
struct Stock {
    const char* code;
    const keys::IntKey* key;
    Ref<Lamp> store::*lamp;
};

const Stock* StockOf(const std::string& code) {
    static const Stock stocks[] = {
        {"CB", &keys::totalTriple, &store::triple},
        {"LB", &keys::totalWater, &store::water},
        {"FB", &keys::totalLeaf, &store::leaf},
    };
    // The code may stand anywhere in the text, and the first table entry found wins. An empty text
    // matches no entry.
    for (const Stock& s : stocks)
        if (code.find(s.code) != std::string::npos) return &s;
    return nullptr;
}

}  // namespace

const char* store::StockKeyFor(const std::string& code) {
    const Stock* s = StockOf(code);
    return s ? s->key->name().c_str() : nullptr;
}

void store::Start() {
    if (hideBanner) hideBanner();
}

void store::OnEnable() { SoundBase::Play(*scene(), "click"); }

void store::ShowNeed(int missing) {
    gameObject()->SetActive(true);
    if (UIText* t = words.get(); t && missing > 0) {
        // The plain line is kept only once: a second call while the page is open would otherwise
        // save the red text as the original.
        if (!plainWords_) plainWords_ = std::make_pair(t->text, t->color());
        t->text = "You need " + std::to_string(missing) + " more gems: watch a video for " + std::to_string(kVideoGems);
        t->SetColor(Color(0.75f, 0.1f, 0.15f));
    }
}

void store::OnDisable() {
    if (UIText* t = words.get(); t && plainWords_) {
        t->text = plainWords_->first;
        t->SetColor(plainWords_->second);
        // Clearing the copy lets the next ShowNeed take a new one.
        plainWords_.reset();
    }
    if (scene()->unloading()) return;
    SoundBase::Play(*scene(), "click");
    if (showBanner) showBanner();
}

void store::prePurchasePop(GameObject* buttonObj) {
    if (GameObject* pop = prePurchase.get()) pop->SetActive(true);
    UIImage* from = ItemImage(buttonObj);
    if (!from) return;
    // The result gets the picture now as well, so makePurchase has only the quantity left to set
    // there.
    for (GameObject* holder : {prePurchase.get(), afterPurchase.get()})
        if (UIImage* to = ItemImage(holder)) to->sprite = from->sprite;
    const std::string name = from->sprite ? from->sprite->name() : "";
    // A sprite named "itemLB" gives "LB"; a name under two letters is taken whole. With no sprite
    // the code is empty and makePurchase refuses it.
    whichBubble = name.size() >= 2 ? name.substr(name.size() - 2) : name;
}

void store::makePurchase() {
    PlayerProfile& wallet = PlayerProfile::Of(context());
    if (!wallet.CanAfford(kPrice)) return;
    const Stock* stock = StockOf(whichBubble);
    // Nothing chosen yet, or a picture of no item: no trade, no charge.
    if (!stock) {
        Log::Message("gem shop: no item chosen (\"" + whichBubble + "\"); nothing bought");
        return;
    }
    // The charge and the bubbles it buys, saved together.
    wallet.SpendGems(kPrice);
    AddToBalance(context().prefs(), *stock->key, kAmount);
    context().prefs().Save();
    if (scene()->activeSceneName() == "game")
        if (Lamp* lamp = (this->*(stock->lamp)).get()) lamp->refillBlue();
    SetQuantity(afterPurchase.get(), kAmount);
    ShowResult();
}

void store::ShowResult() {
    // A page closed meanwhile (during a video) has no result to show.
    if (!gameObject()->activeInHierarchy()) return;
    if (GameObject* after = afterPurchase.get()) after->SetActive(true);
    StartCoroutine(Close());
}

Routine store::Close() {
    co_await WaitSeconds(kResultSeconds);
    if (GameObject* after = afterPurchase.get()) after->SetActive(false);
    // Hiding the page runs OnDisable, which restores its line and brings the banner back.
    gameObject()->SetActive(false);
}

void store::watchVideoForGems() {
    if (videoForGems) videoForGems(gameObject());
}

// Prepares the result for a video but neither shows it nor adds gems; the page appears with
// showAndHideGemWon.
void store::setAfterPurchase(GameObject* buttonObj) {
    GameObject* after = afterPurchase.get();
    if (!after) return;
    if (UIImage* to = ItemImage(after))
        if (UIImage* from = ItemImage(buttonObj)) to->sprite = from->sprite;
    SetQuantity(after, kVideoGems);
}

void store::showAndHideGemWon() { ShowResult(); }

}  // namespace gp
