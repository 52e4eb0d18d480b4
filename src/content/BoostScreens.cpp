// The boosters on the screens: the row of three booster buttons (on the
// pre-level screen and on the level screen), the booster shop and the
// confirmation. The buttons are named after their booster under "Boosts"
// ("Boosts/aim" ...), the shop's button "BuyBoost", so scripts press them by name.
#include <functional>
#include <string>

#include "content/ContentParts.h"
#include "content/ScreenKit.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SpriteLibrary.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIRect.h"
#include "platform/UIText.h"
#include "rules/AnimationManager.h"
#include "rules/Boost.h"
#include "rules/BoostShop.h"
#include "rules/Counter.h"
#include "rules/MenuManager.h"
#include "rules/PlayerProfile.h"
#include "rules/PurchasedMenu.h"
#include "rules/menuAnim.h"

namespace gp::content {

using namespace ui;

namespace {

// What each booster is called, says and costs, by BoostType.
struct BoostText {
    const char* icon;
    const char* title;
    const char* description;
    int price;  // gems
};
const BoostText kBoosts[] = {
    {"boost_extra", "Extra Bubble", "One more bubble waits in line,\nso you can plan ahead.\nLasts the whole level.", 10},
    {"ball_rainbow", "Rainbow Bubble",
     "Your next bubble matches\nevery colour: a pair of any colour\nit touches pops with it.", 5},
    {"boost_aim", "Long Aim", "The aiming line reaches further\nafter its bounce.\nLasts the whole level.", 8},
};

Boost* BoostButton(Scene& s, GameObject* row, BoostType type, Vector2 at, float size) {
    const BoostText& look = kBoosts[size_t(type)];
    UIImage* plate = Picture(s, ToString(type), row, at, {size, size}, "boost_plate");
    plate->raycastTarget = true;
    GameObject* o = plate->gameObject();
    Picture(s, "Icon", o, {0, 4}, {size * 0.68f, size * 0.68f}, look.icon);
    // The price under the button: a gem and a number.
    UIImage* tag = Picture(s, "Price", o, {0, -size * 0.5f - 4}, {size * 0.9f, size * 0.3f}, "counter_pill");
    tag->preserveAspect = false;
    Picture(s, "Gem", tag->gameObject(), {-size * 0.26f, 0}, {size * 0.3f, size * 0.3f}, "icon_gem");
    Label(s, "Amount", tag->gameObject(), {size * 0.12f, 1}, {size * 0.45f, size * 0.26f}, std::to_string(look.price),
          size * 0.22f, Color::White(), true);
    UIImage* check = Picture(s, "check", o, {size * 0.34f, size * 0.34f}, {size * 0.42f, size * 0.42f}, "boost_check");
    auto* boost = o->AddComponent<Boost>();
    boost->boostType = type;
    boost->check = check->gameObject()->ref();
    check->gameObject()->SetActive(false);
    o->AddComponent<UIButton>()->onClick.AddListener([r = boost->ref<Boost>()] {
        if (Boost* b = r.get()) b->OnClickBoost();
    });
    return boost;
}

class PriceNote final : public Component {
public:
    Ref<UIText> note;
    Ref<UIImage> buy;
    std::function<int()> balance, price;
    void Update() override {
        if (!balance || !price) return;
        const int need = price();
        const bool enough = balance() >= need;
        if (UIText* t = note.get()) t->text = enough ? "" : "You need " + std::to_string(need) + " gems";
        if (UIImage* b = buy.get()) b->SetColor(enough ? Color::White() : Color(0.6f, 0.6f, 0.65f, 1));
    }
};

}  // namespace

void AddPriceNote(GameObject* screen, UIText* note, GameObject* buy, std::function<int()> balance,
                  std::function<int()> price) {
    auto* n = screen->AddComponent<PriceNote>();
    n->note = note->ref<UIText>();
    if (auto* img = buy->GetComponent<UIImage>()) n->buy = img->ref<UIImage>();
    n->balance = std::move(balance);
    n->price = std::move(price);
}

GameObject* BuildBoostButtons(Scene& s, GameObject* parent, const Vector2 (&at)[3], float size) {
    GameObject* row = Node(s, "Boosts", parent, {0, 0}, {10, 10});
    // Built hidden, so each button shows its check mark once it is whole.
    row->SetActive(false);
    const BoostType order[] = {BoostType::ExtraSwitchBallsBoost, BoostType::ColorBallBoost, BoostType::AimBoost};
    for (int i = 0; i < 3; ++i) BoostButton(s, row, order[i], at[i], size);
    row->SetActive(true);
    return row;
}

GameObject* BuildWallet(Scene& s, GameObject* parent, Vector2 at) {
    GameObject* wallet = Node(s, "Wallet", parent, at, {600, 90});
    // On a pill of its own, which covers what lies under a screen there
    // (in a level, the boosters' prices).
    GameObject* pill = Panel(s, wallet, {0, 0}, "bar_back", {560, 96});
    pill->GetComponent<UIImage>()->raycastTarget = false;
    pill->name = "Pill";
    Label(s, "Caption", wallet, {-110, 0}, {260, 70}, "You have", 44, Color::White(), true);
    Picture(s, "Icon", wallet, {45, 0}, {80, 80}, "icon_gem");
    Label(s, "Gems", wallet, {150, 0}, {160, 70}, "", 48, Color::White(), true)
        ->gameObject()
        ->AddComponent<Counter>();
    return wallet;
}

void BuildBoostShop(Scene& s, GameObject* canvas, MenuManager* mm) {
    GameObject* screen = Screen(s, "MenuBoostShop", canvas);
    // Tall enough to cover the pre-level screen's own gems line behind it.
    GameObject* panel = Panel(s, screen, {0, -40}, "panel_mid", {880, 980});
    GameObject* ribbon = Ribbon(s, screen, {0, 400}, "Booster", 820);
    auto* shop = screen->AddComponent<BoostShop>();
    for (const BoostText& b : kBoosts) {
        shop->icons.push_back(b.icon);
        shop->titles.push_back(b.title);
        shop->descriptions.push_back(b.description);
        shop->prices.push_back(b.price);
    }
    shop->icon = Picture(s, "Icon", panel, {0, 210}, {128, 128}, kBoosts[0].icon)->ref<UIImage>();
    shop->icon->gameObject()->SetLocalScale({1.5f, 1.5f, 1});
    shop->title = Label(s, "Title", panel, {0, 50}, {760, 90}, "", 66, Ink())->ref<UIText>();
    shop->description = Label(s, "Description", panel, {0, -80}, {780, 170}, "", 40, Ink())->ref<UIText>();
    GameObject* cost = Node(s, "Cost", panel, {0, -205}, {300, 90});
    Picture(s, "Gem", cost, {-70, 0}, {84, 84}, "icon_gem");
    shop->price = Label(s, "price", cost, {40, 0}, {160, 84}, "", 64, Gold(), true)->ref<UIText>();
    // The wallet under the price, so a player sees what the booster takes
    // and what is left.
    GameObject* wallet = BuildWallet(s, screen, {0, -600});
    Ref<BoostShop> self = shop->ref<BoostShop>();
    GameObject* buy = TextButton(s, "BuyBoost", panel, {0, -322}, Style::Green, "Buy", [self] {
        if (BoostShop* b = self.get()) b->BuyBoost();
    }, "icon_gem", {460, 150});
    MainButton(buy);
    // With too few gems, Buy does nothing: the shop says so.
    UIText* note = Label(s, "Note", panel, {0, -414}, {760, 44}, "", 34, Color(0.75f, 0.1f, 0.15f));
    AddPriceNote(screen, note, buy, [&s] { return PlayerProfile::Of(s.context()).Gems(); },
                 [self] { return self.get() ? self->Price(self->boostType) : 0; });
    CloseCross(s, screen, screen, {400, 330});
    BackKeyCloses(screen);
    auto* anim = screen->AddComponent<menuAnim>();
    for (GameObject* part : {panel, ribbon, buy, wallet}) anim->animObj.push_back(part->ref());
    mm->MenuBoostShop = screen->ref();
}

void BuildPurchasedMenu(Scene& s, GameObject* canvas, MenuManager* mm) {
    GameObject* screen = Screen(s, "MenuPurchased", canvas);
    GameObject* panel = Panel(s, screen, {0, 0}, "panel_short", {820, 680});
    GameObject* ribbon = Ribbon(s, screen, {0, 300}, "Bought!", 760);
    auto* menu = screen->AddComponent<PurchasedMenu>();
    // Colour bubble, aim, extra slot: the confirmation's own order.
    menu->sprites = {kBoosts[1].icon, kBoosts[2].icon, kBoosts[0].icon};
    menu->strings = {"Your next bubble is a rainbow bubble!", "The long aiming line is on!",
                     "An extra bubble waits in line!"};
    menu->icon = Picture(s, "Icon", panel, {0, 70}, {128, 128}, kBoosts[0].icon)->ref<UIImage>();
    menu->text = Label(s, "Text", panel, {0, -110}, {740, 90}, "", 44, Ink())->ref<UIText>();
    GameObject* ok = TextButton(s, "CloseMenu", panel, {0, -240}, Style::Blue, "OK",
                                [m = ManagerOf(screen)->ref<AnimationManager>()] {
                                    if (AnimationManager* a = m.get()) a->CloseMenu();
                                },
                                "", {360, 130});
    BackKeyCloses(screen);
    auto* anim = screen->AddComponent<menuAnim>();
    for (GameObject* part : {panel, ribbon, ok}) anim->animObj.push_back(part->ref());
    mm->MenuPurchased = screen->ref();
}

}  // namespace gp::content
