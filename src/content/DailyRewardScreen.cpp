// The daily reward on the map: the panel of the nine days of the cycle,
// each tile showing what it gives, of which only today's can be tapped,
// the welcome glow of the very first offer behind it, and the pop-up that
// shows today's gift with its collect button. Collecting closes both, so a
// gift is collected once per offer; the back key taps today's gift and
// then collects it.
#include <functional>
#include <string>

#include "content/ContentParts.h"
#include "shell/BackButton.h"
#include "content/ScreenKit.h"
#include "core/PrefKeys.h"
#include "core/SoundBase.h"
#include "platform/Context.h"
#include "platform/AdNetwork.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/SpriteLibrary.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIRect.h"
#include "platform/UIText.h"
#include "progress/dailyReward.h"
#include "rules/AnimationManager.h"
#include "rules/menuAnim.h"

namespace gp::content {

using namespace ui;

namespace {

// What a gift looks like: gems, or the bubbles of the stock they go to
// (the gem shop's pictures of them).
const char* PictureOf(const keys::IntKey* stock) {
    if (!stock) return "icon_gem";
    if (stock == &keys::totalTriple) return "shop_item_CB";
    if (stock == &keys::totalWater) return "shop_item_LB";
    if (stock == &keys::totalLeaf) return "shop_item_FB";
    return "ball_random";
}

// A day tile looks like what it is: today's glows, the others rest dimmed.
class DayTile final : public Component {
public:
    Ref<UIButton> button;
    Ref<UIImage> face;
    Ref<GameObject> glow;
    // Acts only when the button's state differs from the one last shown, so the tint is not set
    // again, nor a new endless pulse started, on every frame.
    void Update() override {
        UIButton* b = button.get();
        if (!b || b->interactable == today_) return;
        today_ = b->interactable;
        if (UIImage* f = face.get()) f->SetColor(today_ ? Color::White() : Color(0.5f, 0.52f, 0.62f, 0.85f));
        if (GameObject* g = glow.get()) {
            g->SetActive(today_);
            if (today_) Tweens::Scale(g, 1.12f, 0.6f).SetLoops(-1, LoopType::Yoyo).SetUpdateRate(20);
        }
    }

private:
    bool today_ = true;
};

}  // namespace

GameObject* BuildDailyReward(Scene& s, GameObject* canvas) {
    GameObject* root = Node(s, "DailyReward", canvas, {0, 0}, {1080, 1920});
    auto* daily = root->AddComponent<dailyReward>();
    auto self = daily->ref<dailyReward>();
    daily->pictureOf = [](const keys::IntKey* stock) { return SpriteLibrary::Get(PictureOf(stock)); };

    // The welcome of the very first offer, behind the panel.
    GameObject* bg = Node(s, "bg", root, {0, 0}, {1080, 1920});
    bg->SetActive(false);
    Node(s, "Shade", bg, {0, 0}, {4000, 4000})->AddComponent<UIImage>()->SetColor(Color(0.03f, 0.04f, 0.16f, 0.5f));
    UIImage* glow = Picture(s, "Glow", bg, {0, 80}, {1500, 1500}, "glow");
    glow->SetColor(Color(1, 0.9f, 0.6f, 0.8f));
    Tweens::RotateBy(glow->gameObject(), 360, 24).SetEase(Ease::Linear).SetLoops(-1).SetUpdateRate(15);
    // Under the panel, on a band of its own that covers the map's bottom
    // buttons (the words ran over them).
    GameObject* band = Picture(s, "Pill", bg, {0, -720}, {1040, 150}, "bar_back")->gameObject();
    band->GetComponent<UIImage>()->preserveAspect = false;
    Label(s, "Welcome", bg, {0, -720}, {1000, 100}, "A gift every day!", 72, Gold(), true);
    daily->bg = bg->ref();

    GameObject* panel = Screen(s, "rewardBonus", root, 0.35f);
    GameObject* board = Panel(s, panel, {0, -20}, "panel_tall", {940, 1260});
    GameObject* ribbon = Ribbon(s, panel, {0, 590}, "Daily Reward");
    Label(s, "Hint", board, {0, 420}, {800, 70}, "Tap today's gift!", 48, Ink());
    for (int d = 1; d <= dailyReward::kDays; ++d) {
        const int i = d - 1;
        const Vector2 at{float(i % 3 - 1) * 270, 200 - float(i / 3) * 300};
        GameObject* tile = Node(s, "dayBtn" + std::to_string(d), board, at, {240, 270});
        UIImage* tileGlow = Picture(s, "Glow", tile, {0, 0}, {330, 330}, "glow");
        tileGlow->SetColor(Color(1, 0.85f, 0.4f, 0.9f));
        UIImage* face = Picture(s, "Face", tile, {0, 0}, {240, 270}, d == 9 ? "button_purple" : "button_blue");
        face->preserveAspect = false;
        face->raycastTarget = true;
        Label(s, "Day", tile, {0, 95}, {220, 60}, "Day " + std::to_string(d), 40, Color::White(), true);
        // What the day gives is filled in when a gift is offered.
        Picture(s, "item", tile, {0, 0}, {120, 120}, PictureOf(nullptr));
        Label(s, "Amount", tile, {0, -92}, {220, 64}, "", 46, Gold(), true);
        auto* button = tile->AddComponent<UIButton>();
        button->onClick.AddListener([&s, self] {
            dailyReward* dr = self.get();
            if (!dr) return;
            SoundBase::Play(s, "click");
            dr->selectReward();
            if (GameObject* pop = dr->rewardPop.get()) pop->SetActive(true);
        });
        auto* look = tile->AddComponent<DayTile>();
        look->button = button->ref<UIButton>();
        look->face = face->ref<UIImage>();
        look->glow = tileGlow->gameObject()->ref();
        daily->dayBtn.push_back(tile->ref());
    }
    auto* anim = panel->AddComponent<menuAnim>();
    for (GameObject* part : {board, ribbon}) anim->animObj.push_back(part->ref());
    daily->rewardBonus = panel->ref();

    GameObject* pop = Screen(s, "rewardPop", root, 0.5f);
    GameObject* popPanel = Panel(s, pop, {0, 0}, "panel_short", {860, 760});
    GameObject* popRibbon = Ribbon(s, pop, {0, 330}, "Today's gift", 780);
    UIImage* item = Picture(s, "item", popPanel, {-100, 120}, {220, 220}, PictureOf(nullptr));
    UIText* amount = Label(s, "popQuantity", popPanel, {130, 120}, {240, 150}, "", 110, Gold(), true);
    UIText* words = Label(s, "description", popPanel, {0, -70}, {780, 90}, "", 46, Ink());
    auto collect = [&s, self] {
        dailyReward* dr = self.get();
        if (!dr) return;
        dr->collectReward();
        SoundBase::Play(s, "coins");
        for (GameObject* o : {dr->rewardPop.get(), dr->rewardBonus.get(), dr->bg.get()})
            if (o) o->SetActive(false);
    };
    GameObject* go = TextButton(s, "collectReward", popPanel, {0, -240}, Style::Green, "Collect", collect);
    // The back key on the daily screens: on the pop-up it collects, on the
    // panel it taps today's gift. It is used up by that, so the map under
    // them does not also go back to the menu.
    auto back = [self, collect] {
        dailyReward* dr = self.get();
        if (!dr) return;
        if (GameObject* p = dr->rewardPop.get(); p && p->activeInHierarchy()) {
            collect();
            return;
        }
        const int today = dr->offeredDay();
        if (today >= 1 && size_t(today) <= dr->dayBtn.size())
            if (GameObject* tile = dr->dayBtn[size_t(today - 1)].get())
                if (auto* b = tile->GetComponent<UIButton>()) b->onClick.Invoke();
    };
    panel->AddComponent<BackButton>()->close = back;
    pop->AddComponent<BackButton>()->close = back;
    MainButton(go);
    auto* popAnim = pop->AddComponent<menuAnim>();
    for (GameObject* part : {popPanel, popRibbon, go}) popAnim->animObj.push_back(part->ref());
    daily->rewardPop = pop->ref();
    daily->item = item->ref<UIImage>();
    daily->description = words->ref<UIText>();
    daily->popQuantity = amount->ref<UIText>();
    return panel;
}

}  // namespace gp::content
