// The gem shop page, in the map and in a level: the gems the player has,
// three offers of 3 power-up bubbles for 15 gems (crystal, water and leaf
// bubbles, their pictures named after their codes), a video for 10 gems,
// the confirmation before a trade and the result after it.
#include <string>

#include "content/ContentParts.h"
#include "content/ScreenKit.h"
#include "core/PrefKeys.h"
#include "platform/Context.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SpriteLibrary.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "progress/store.h"
#include "rules/AnimationManager.h"
#include "rules/Counter.h"
#include "rules/PlayerProfile.h"
#include "rules/menuAnim.h"

namespace gp::content {

using namespace ui;

namespace {

// An offer: a button whose child "item" shows the picture named with the code.
GameObject* Offer(Scene& s, GameObject* parent, const std::string& name, float y, const std::string& picture,
                  const std::string& words, const std::string& price, Style style) {
    // The caption stays empty because the card's own labels go on top of it, and the click handler
    // does nothing until BuildStore puts in a real one. The parts are placed from the card's
    // centre: with a width of 760 it runs from -380 to 380, so the picture takes -340 to -200 and
    // the price 235 to 365.
    GameObject* card = TextButton(s, name, parent, {0, y}, style, "", [] {}, "", {760, 170});
    UIImage* item = Picture(s, "item", card, {-270, 6}, {140, 140}, picture);
    (void)item;
    Label(s, "Words", card, {-20, 8}, {380, 110}, words, 44, Color::White(), true)->alignment = TextAlignment::Left;
    Picture(s, "PriceIcon", card, {215, 8}, {80, 80}, "icon_gem");
    Label(s, "Price", card, {300, 8}, {130, 90}, price, 50, Color::White(), true);
    return card;
}

}  // namespace

// Builds the page first, then the question and the result as its children, and hands each to the
// store through a field. The click handlers hold refs and test them at click time, so a tap does
// nothing once the store is gone.
GameObject* BuildStore(Scene& s, GameObject* canvas) {
    GameObject* page = Screen(s, "store", canvas, 0.65f);
    ManagerOf(page)->PlayOnEnable = false;  // the shop clicks as it opens
    auto* shop = page->AddComponent<store>();
    WireStore(shop);
    GameObject* panel = Panel(s, page, {0, -10}, "panel_tall", {940, 1260});
    GameObject* ribbon = Ribbon(s, page, {0, 600}, "Gem Shop");
    GameObject* balance = CounterPill(s, "Balance", panel, {0, 430}, "icon_gem", "Gems");
    // The counter sits on the pill's child, which is found by the name given as the pill's last
    // argument, so the two strings must stay the same.
    balance->Find("Gems")->AddComponent<Counter>();
    shop->words = Label(s, "Words", panel, {0, 330}, {820, 70}, "Trade gems for power-up bubbles", 40, Ink())->ref<UIText>();

    auto self = shop->ref<store>();
    struct Item {
        const char* code;
        const char* words;
    };
    // Each code goes into two names: "CB" makes the button "BuyCB" and the picture "shop_item_CB",
    // which the sprite aliases turn into "power_TRIPLE". A new code needs an alias or a picture of
    // that name.
    const Item items[] = {{"CB", "3 Crystal\nbubbles"}, {"LB", "3 Water\nbubbles"}, {"FB", "3 Leaf\nbubbles"}};
    // Matched to the items by index, so both arrays need the same order and length.
    const Style styles[] = {Style::Orange, Style::Blue, Style::Green};
    for (int i = 0; i < 3; ++i) {
        // The cards stand at 180, -20 and -220; being 170 high, they leave gaps of 30.
        GameObject* offer = Offer(s, panel, std::string("Buy") + items[i].code, 180 - float(i) * 200,
                                  std::string("shop_item_") + items[i].code, items[i].words,
                                  std::to_string(store::kPrice), styles[i]);
        auto* button = offer->GetComponent<UIButton>();
        // Clears the empty handler that came with the card, so that only the one added next runs.
        button->onClick.RemoveAllListeners();
        // The tapped card goes along as the argument, which lets one handler serve all three
        // offers.
        button->onClick.AddListener([self, o = offer->ref()] {
            if (store* st = self.get()) st->prePurchasePop(o.get());
        });
    }
    // The "+10" is only a label: watchVideoForGems is called without an amount, so changing the
    // text here doesn't change the reward.
    GameObject* video = Offer(s, panel, "watchVideoForGems", -430, "icon_gem", "Watch a video", "+10", Style::Purple);
    // Offer puts a gem beside every price; this card shows a video sign there instead.
    if (GameObject* icon = video->Find("PriceIcon")) icon->GetComponent<UIImage>()->sprite = SpriteLibrary::Get("icon_video");
    auto* videoButton = video->GetComponent<UIButton>();
    videoButton->onClick.RemoveAllListeners();
    videoButton->onClick.AddListener([self, o = video->ref()] {
        if (store* st = self.get()) {
            // The card is handed over before the video is asked for, as the call after it doesn't
            // say which card was tapped.
            st->setAfterPurchase(o.get());
            st->watchVideoForGems();
        }
    });
    CloseCross(s, page, page, {410, 600});
    BackKeyCloses(page);
    auto* anim = page->AddComponent<menuAnim>();
    // The offers move with the panel as its children; the ribbon hangs on the page and has to be
    // listed itself.
    for (GameObject* part : {panel, ribbon}) anim->animObj.push_back(part->ref());

    // The confirmation before a trade.
    GameObject* pre = Screen(s, "prePurchase", page, 0.5f);
    ManagerOf(pre)->PlayOnEnable = false;
    GameObject* prePanel = Panel(s, pre, {0, 0}, "panel_short", {820, 700});
    Ribbon(s, pre, {0, 300}, "Buy?", 700);
    Picture(s, "item", prePanel, {0, 110}, {200, 200}, "shop_item_CB");
    Label(s, "Words", prePanel, {0, -40}, {700, 80}, "3 bubbles for " + std::to_string(store::kPrice) + " gems", 48,
          Ink());
    // Empty at first; AddPriceNote below receives it with the Buy button, and takes the balance
    // and price as functions, since a number read now would go stale as gems change.
    UIText* note = Label(s, "Note", prePanel, {0, -110}, {700, 60}, "", 38, Color(0.75f, 0.1f, 0.15f));
    GameObject* buy = TextButton(s, "makePurchase", prePanel, {-170, -230}, Style::Green, "Buy", [self, p = pre->ref()] {
        store* st = self.get();
        if (!st) return;
        st->makePurchase();
        // A trade made shows its result; one refused leaves the question open.
        if (GameObject* after = st->afterPurchase.get(); after && after->activeSelf())
            if (GameObject* q = p.get()) q->SetActive(false);
    }, "", {320, 140});
    // Uses the question's own manager, so "No" closes the question and not the shop behind it.
    TextButton(s, "CloseMenu", prePanel, {170, -230}, Style::Blue, "No", [m = ManagerOf(pre)->ref<AnimationManager>()] {
        if (AnimationManager* a = m.get()) a->CloseMenu();
    }, "", {320, 140});
    BackKeyCloses(pre);
    // Confirming with too few gems does nothing, as the shop's rule says.
    AddPriceNote(pre, note, buy, [&s] { return PlayerProfile::Of(s.context()).Gems(); }, [] { return store::kPrice; });
    shop->prePurchase = pre->ref();

    // The result, for three seconds.
    GameObject* after = Screen(s, "afterPurchase", page, 0.5f);
    ManagerOf(after)->PlayOnEnable = false;
    GameObject* afterPanel = Panel(s, after, {0, 0}, "panel_short", {760, 560});
    GameObject* afterRibbon = Ribbon(s, after, {0, 250}, "You got", 700);
    Picture(s, "item", afterPanel, {-90, 30}, {200, 200}, "shop_item_CB");
    Label(s, "quantity", afterPanel, {120, 30}, {220, 150}, "3", 120, Gold(), true);
    Label(s, "Words", afterPanel, {0, -150}, {640, 70}, "Enjoy!", 48, Ink());
    auto* pop = after->AddComponent<menuAnim>();
    for (GameObject* part : {afterPanel, afterRibbon}) pop->animObj.push_back(part->ref());
    // Set after the Buy handler is made, which works because that handler reads the field only
    // when tapped.
    shop->afterPurchase = after->ref();
    return page;
}

}  // namespace gp::content
