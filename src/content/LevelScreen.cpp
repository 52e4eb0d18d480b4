// The level screen over the field: shots left, score, level, the goal
// counter, the score bar with its star markers, and the banners of the
// level's big moments.
#include "content/ContentParts.h"
#include "content/ScreenKit.h"
#include "platform/Context.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIRect.h"
#include "platform/UIText.h"
#include "play/LevelSession.h"
#include "progress/store.h"
#include "rules/Counter.h"
#include "rules/GameEvent.h"
#include "rules/Lamp.h"
#include "rules/Perfect.h"
#include "rules/ProgressBarScript.h"
#include "rules/targetPosManager.h"
#include "core/SoundBase.h"

namespace gp::content {

namespace {

using ui::Node;

// A text in a box sized to its words.
UIText* Text(Scene& s, const std::string& name, GameObject* parent, Vector2 pos, const std::string& text, float size,
             Color color = Color::White(), bool outline = true) {
    return ui::Text(s, name, parent, pos, {size * 8, size * 1.4f}, text, size, color, outline);
}

GameObject* Image(Scene& s, const std::string& name, GameObject* parent, Vector2 pos, Vector2 size,
                  const std::string& sprite, bool raycast = false) {
    UIImage* img = ui::Picture(s, name, parent, pos, size, sprite);
    img->raycastTarget = raycast;
    return img->gameObject();
}

}  // namespace

void BuildLevelScreen(Scene& s, LevelSession* controller, TargetType goal) {
    GameObject* canvas = s.CreateObject("Canvas");
    canvas->AddComponent<Canvas>()->sortingOrder = 10;

    // The top bar: shots left on the left, score and bar in the middle,
    // level and goal on the right.
    // Its lower edge stays above the goal row (row 0, whose top is 5.83 in
    // the world at the start, 5.93 here).
    GameObject* topBar = Image(s, "TopBar", canvas, {0, 875}, {1080, 170}, "top_bar", /*raycast=*/true);
    topBar->GetComponent<UIImage>()->preserveAspect = false;
    Text(s, "MovesCaption", canvas, {-400, 925}, "MOVES", 28, Color(1, 0.9f, 0.6f), false);
    Text(s, "Moves", canvas, {-400, 865}, "", 64)->gameObject()->AddComponent<Counter>();
    Text(s, "ScoreCaption", canvas, {0, 935}, "SCORE", 24, Color(1, 0.9f, 0.6f), false);
    Text(s, "Scores", canvas, {0, 893}, "0", 46)->gameObject()->AddComponent<Counter>();

    GameObject* bar = Image(s, "ProgressBar", canvas, {0, 830}, {520, 40}, "bar_back");
    bar->GetComponent<UIImage>()->preserveAspect = false;
    GameObject* fill = Image(s, "Fill", bar, {0, 0}, {520, 40}, "bar_fill");
    auto* fillImage = fill->GetComponent<UIImage>();
    fillImage->preserveAspect = false;
    fillImage->fillMethod = UIImage::FillMethod::Horizontal;
    fillImage->fillAmount = 0;  // empty from the first frame: no score yet
    auto* progress = bar->AddComponent<ProgressBarScript>();
    progress->slider = fillImage->ref<UIImage>();
    const char* markers[3] = {"Star1", "Star2", "Star3"};
    for (int i = 0; i < 3; ++i) {
        GameObject* marker = Image(s, markers[i], bar, {i == 2 ? 260.f : 0.f, 0}, {58, 58}, "star_off");
        GameObject* lit = Image(s, "StarOn", marker, {0, 0}, {58, 58}, "star_on");
        lit->SetActive(false);
        if (controller) controller->starsObject[size_t(i)] = lit->ref();
    }

    Text(s, "LevelCaption", canvas, {400, 935}, "LEVEL", 24, Color(1, 0.9f, 0.6f), false);
    Text(s, "Level", canvas, {400, 893}, "", 40)->gameObject()->AddComponent<Counter>();
    const char* icon = goal == TargetType::RescuePets ? "pet" : goal == TargetType::Round ? "wheel" : "target_star";
    Image(s, "Target_Icon", canvas, {345, 835}, {62, 62}, icon);
    Text(s, "Target", canvas, {435, 835}, "", 36)->gameObject()->AddComponent<Counter>();

    // The lamps and the boosters sit under the banners and pop-ups of the level.
    // The gem shop the lamps open when they cannot be used, over the level
    // screen and its pop-ups; a purchase refreshes its lamp at once.
    GameObject* shopCanvas = s.CreateObject("StoreCanvas");
    shopCanvas->AddComponent<Canvas>()->sortingOrder = 60;
    GameObject* shop = BuildStore(s, shopCanvas);
    BuildLamps(s, canvas, shop);
    if (auto* page = shop->GetComponent<store>()) {
        auto lamp = [&](ItemColor c) {
            GameObject* o = canvas->Find("Lamps/" + ToString(c));
            Lamp* l = o ? o->GetComponent<Lamp>() : nullptr;
            return l ? l->ref<Lamp>() : Ref<Lamp>();
        };
        page->triple = lamp(ItemColor::YELLOW);
        page->water = lamp(ItemColor::BLUE);
        page->leaf = lamp(ItemColor::GREEN);
    }
    const Vector2 boostsAt[3] = {{-440, -515}, {-305, -515}, {-170, -515}};
    BuildBoostButtons(s, canvas, boostsAt, 118);

    // The caption naming the level's goal stays up for the whole level.
    GameObject* goalPanel = Node(s, "GoalPanel", canvas, {-310, -640}, {400, 70});
    UIText* caption = Text(s, "Caption", goalPanel, {0, 0}, "", 36, Color(1, 0.95f, 0.7f));
    caption->gameObject()->GetComponent<UIRect>()->size = {400, 60};
    goalPanel->AddComponent<targetPosManager>();

    // The banners of the level's big moments, hidden until they come.
    GameObject* burst = Image(s, "letterBurst", canvas, {0, 250}, {900, 900}, "spark");
    burst->GetComponent<UIImage>()->SetColor(Color(1, 0.9f, 0.5f, 0.55f));
    burst->SetActive(false);
    // Hidden before its component is added: showing it switches the burst
    // on, and only a shown banner's routine switches the burst off again.
    GameObject* perfect = Node(s, "perfect", canvas, {0, 260}, {800, 160});
    perfect->SetActive(false);
    Text(s, "Word", perfect, {0, 0}, "Perfect!", 110, Color(1, 0.85f, 0.25f));
    perfect->AddComponent<Perfect>()->images = {"Perfect!", "Amazing!", "Brilliant!", "Super!"};
    if (controller) controller->perfect = perfect->ref();
    Text(s, "LevelCleared", canvas, {0, 250}, "Level Cleared!", 110, Color(1, 0.85f, 0.25f))->gameObject()->SetActive(false);
    Text(s, "OutOfMoves", canvas, {0, 250}, "Out of Moves!", 110, Color(1, 0.45f, 0.4f))->gameObject()->SetActive(false);
    // The pause button, clear of the launcher; a decided level has no pause.
    GameObject* pause = Image(s, "Pause", canvas, {-440, -720}, {120, 120}, "button_pause", true);
    pause->AddComponent<UIButton>()->onClick.AddListener([&s] {
        LevelSession* session = LevelSession::In(s);
        if (session && session->Pause()) SoundBase::Play(s, "click");
    });
    BuildGameScreens(s, canvas);
}

}  // namespace gp::content
