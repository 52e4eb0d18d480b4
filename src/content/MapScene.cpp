// The map scene "mapNew" as it stands until the level map exists: a plain
// backdrop with a page of level buttons (stars under the open ones, the
// locked ones greyed), the lives with their refill timer, the gems, the
// settings, and the pre-level screen that opens for a chosen level. The
// level buttons raise the map's level-selected event as the map's own
// levels will.
#include <algorithm>

#include "content/Content.h"
#include "content/ContentParts.h"
#include "content/ScreenKit.h"
#include "core/LevelData.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/CircleCollider2D.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SpriteLibrary.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextRenderer.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIRect.h"
#include "platform/UIText.h"
#include "progress/InitScript.h"
#include "progress/LIFESAddCounter.h"
#include "progress/LevelReachedEventArgs.h"
#include "progress/PrefKeys.h"
#include "progress/inventory.h"
#include "progress/levelDisplay.h"
#include "progress/lifePop.h"
#include "rules/AnimationManager.h"
#include "rules/Counter.h"
#include "rules/GameEvent.h"
#include "rules/MenuManager.h"
#include "rules/MenuPlay.h"
#include "rules/menuAnim.h"
#include "shell/SoundBase.h"

namespace gp::content {

using namespace ui;

namespace {

constexpr int kPage = 12;  // level buttons on the backdrop

// A level is open when it is level 1 or the one before it has a star.
bool LevelOpen(int level) { return level == 1 || keys::StarsCount(level - 1).Get() >= 1; }

int HighestOpen(int levels) {
    int n = 1;
    while (n < levels && LevelOpen(n + 1)) ++n;
    return n;
}

// A level button of the backdrop: a tap on an open level raises the map's
// level-selected event; a locked one says why in the log.
class MapLevelButton final : public Component {
public:
    int Number = 1;
    bool IsLocked = false;
    void OnPointerDown() override { gameObject()->SetLocalScale({0.95f, 0.95f, 1}); }
    void OnPointerExit() override { gameObject()->SetLocalScale({1, 1, 1}); }
    void OnPointerUp() override {
        gameObject()->SetLocalScale({1, 1, 1});
        SoundBase::Play("click");
        if (IsLocked) {
            Log::Message("level " + std::to_string(Number) + " is locked: win level " + std::to_string(Number - 1) +
                         " first");
            return;
        }
        LevelSelection::LevelSelected.Invoke(this, LevelReachedEventArgs(Number));
    }
};

// On the pre-level screen: with no life left, says when the next one comes.
class NoLivesNote final : public Component {
public:
    Ref<UIText> text;
    void Update() override {
        UIText* t = text.get();
        if (!t) return;
        if (InitScript::Lifes >= 1) {
            t->text = "";
            return;
        }
        t->text = "No lives left: the next one comes in " +
                  LIFESAddCounter::FormatRemaining(InitScript::RestLifeTimer, false);
    }
};

void LevelButtons(Scene& s, int levels) {
    const int highest = HighestOpen(levels);
    const int first = (highest - 1) / kPage * kPage + 1;
    for (int n = first; n < first + kPage && n <= levels; ++n) {
        const int i = n - first, row = i / 3;
        const int col = row % 2 == 0 ? i % 3 : 2 - i % 3;  // the path snakes upwards
        GameObject* o = s.CreateObject("Level" + std::to_string(n));
        o->SetPosition({float(col - 1) * 2.3f, -4.6f + float(row) * 2.35f, 0});
        auto* badge = o->AddComponent<SpriteRenderer>(SpriteLibrary::Get("map_level"));
        badge->sortingLayerName = "Default";
        badge->sortingOrder = 10;
        auto* button = o->AddComponent<MapLevelButton>();
        button->Number = n;
        button->IsLocked = !LevelOpen(n);
        if (button->IsLocked) badge->SetColor(Color(0.55f, 0.55f, 0.6f, 1));
        auto* collider = o->AddComponent<CircleCollider2D>();
        collider->SetRadius(0.65f);
        collider->SetIsTrigger(true);
        GameObject* number = s.CreateObject("Number", o);
        number->SetLocalPosition({0, -0.02f, 0});
        auto* label = number->AddComponent<TextRenderer>();
        label->text = std::to_string(n);
        label->characterSize = 0.55f;
        label->bold = true;
        label->outline = true;
        label->outlineColor = Color(0.08f, 0.06f, 0.25f, 1);
        label->sortingOrder = 11;
        label->SetColor(button->IsLocked ? Color(0.8f, 0.8f, 0.85f) : Color::White());
        const int stars = keys::StarsCount(n).Get();
        for (int k = 0; k < 3 && !button->IsLocked; ++k) {
            GameObject* star = s.CreateObject("Star" + std::to_string(k + 1), o);
            star->SetLocalPosition({float(k - 1) * 0.42f, -0.78f + (k == 1 ? -0.06f : 0.f), 0});
            auto* sr = star->AddComponent<SpriteRenderer>(SpriteLibrary::Get(k < stars ? "star_on" : "star_off"));
            sr->sortingOrder = 12;
            star->SetLocalScale({0.85f, 0.85f, 1});
        }
    }
}

void BuildPreLevel(Scene& s, GameObject* canvas, MenuManager* mm) {
    GameObject* menu = Screen(s, "MenuPlay", canvas);
    auto* play = menu->AddComponent<MenuPlay>();
    GameObject* panel = Panel(s, menu, {0, -40}, "panel_mid", {900, 980});
    GameObject* ribbon = Ribbon(s, menu, {0, 440}, "");
    if (GameObject* title = ribbon->Find("Title")) {
        auto* word = title->GetComponent<UIText>();
        word->text = "Level";
        word->alignment = TextAlignment::Right;
        title->SetLocalPosition({-90, 26, 0});
        title->GetComponent<UIRect>()->size = {300, 110};
        UIText* number = Label(s, "LevelNumber", ribbon, {230, 26}, {300, 110}, "", 76, Color::White(), true);
        number->alignment = TextAlignment::Left;
        number->gameObject()->AddComponent<levelDisplay>();
    }
    GameObject* row = Node(s, "Stars", panel, {0, 300}, {640, 200});
    const float xs[3] = {-190, 0, 190}, ys[3] = {-10, 20, -10};
    for (int i = 0; i < 3; ++i) {
        const float size = i == 1 ? 170 : 140;
        Picture(s, "Slot" + std::to_string(i), row, {xs[i], ys[i]}, {size, size}, "star_big_off");
        UIImage* star = Picture(s, "Star" + std::to_string(i + 1), row, {xs[i], ys[i]}, {size, size}, "star_big_on");
        play->stars[size_t(i)] = star->gameObject()->ref();
    }
    play->candies = Picture(s, "Candies", panel, {0, 80}, {220, 220}, "candy")->gameObject()->ref();
    play->bubbles = Picture(s, "Bubbles", panel, {0, 80}, {210, 210}, "ball_GREEN")->gameObject()->ref();
    play->description = Label(s, "Description", panel, {0, -80}, {760, 90}, "", 60, Ink())->ref<UIText>();
    UIText* note = Label(s, "NoLives", panel, {0, -175}, {780, 60}, "", 34, Color(0.75f, 0.1f, 0.15f));
    menu->AddComponent<NoLivesNote>()->text = note->ref<UIText>();
    auto manager = ManagerOf(menu)->ref<AnimationManager>();
    GameObject* go = TextButton(s, "Play", panel, {0, -320}, Style::Green, "Play", [manager] {
        if (AnimationManager* m = manager.get()) m->Play();
    }, "icon_play", {480, 160});
    CloseCross(s, menu, menu, {410, 320});
    // The boosters for the level, under the panel.
    const Vector2 boostsAt[3] = {{-250, -655}, {0, -655}, {250, -655}};
    GameObject* boosts = BuildBoostButtons(s, menu, boostsAt, 150);
    BackKeyCloses(menu);
    auto* anim = menu->AddComponent<menuAnim>();
    for (GameObject* part : {panel, ribbon, row, go, boosts}) anim->animObj.push_back(part->ref());
    auto self = play->ref<MenuPlay>();
    anim->opened = [self] {
        if (MenuPlay* p = self.get()) p->OnAnimationFinished();
    };
    mm->MenuPlay = menu->ref();
}

void BuildLifePop(Scene& s, GameObject* canvas) {
    GameObject* pop = Screen(s, "lifePop", canvas, 0.5f);
    auto* lives = pop->AddComponent<lifePop>();
    GameObject* panel = Panel(s, pop, {0, 0}, "panel_short", {820, 640});
    GameObject* ribbon = Ribbon(s, pop, {0, 300}, "Lives", 740);
    Picture(s, "Heart", panel, {0, 70}, {230, 230}, "icon_heart");
    lives->lifeCount = Label(s, "lifeCount", panel, {0, 70}, {200, 130}, "", 100, Color::White(), true)->ref<UIText>();
    GameObject* full = Label(s, "fullBtn", panel, {0, -110}, {600, 80}, "Full!", 64, Color(0.25f, 0.7f, 0.2f), true)
                           ->gameObject();
    lives->fullBtn = full->ref();
    lives->timer = Label(s, "Timer", panel, {0, -110}, {700, 70}, "", 46, Ink())->ref<UIText>();
    GameObject* ok = TextButton(s, "CloseMenu", panel, {0, -230}, Style::Blue, "OK", [m = ManagerOf(pop)->ref<AnimationManager>()] {
        if (AnimationManager* a = m.get()) a->CloseMenu();
    }, "", {360, 130});
    // The pop-up has its own click; its screen whoosh would double it.
    ManagerOf(pop)->PlayOnEnable = false;
    BackKeyCloses(pop);
    auto* anim = pop->AddComponent<menuAnim>();
    for (GameObject* part : {panel, ribbon, ok}) anim->animObj.push_back(part->ref());
}

void BuildCongratulations(Scene& s, GameObject* canvas, MenuManager* mm) {
    GameObject* screen = Screen(s, "CongratulationsMenu", canvas);
    GameObject* panel = Panel(s, screen, {0, -20}, "panel_short", {880, 700});
    GameObject* ribbon = Ribbon(s, screen, {0, 320}, "Congratulations!");
    Picture(s, "Star", panel, {0, 110}, {200, 200}, "star_big_on");
    Label(s, "Words", panel, {0, -50}, {760, 120}, "You have cleared every level!\nMore are on their way.", 46, Ink());
    GameObject* ok = TextButton(s, "CloseMenu", panel, {0, -210}, Style::Green, "OK", [m = ManagerOf(screen)->ref<AnimationManager>()] {
        if (AnimationManager* a = m.get()) a->CloseMenu();
    });
    BackKeyCloses(screen);
    auto* anim = screen->AddComponent<menuAnim>();
    for (GameObject* part : {panel, ribbon, ok}) anim->animObj.push_back(part->ref());
    mm->CongratulationsMenu = screen->ref();
}

// The HUD is built first so that every screen draws over it; its buttons
// find their screens when pressed.
void BuildHud(Scene& s, GameObject* canvas) {
    Label(s, "Title", canvas, {0, 640}, {900, 120}, "Choose a level", 80, Color::White(), true);
    GameObject* bar = Node(s, "TopBar", canvas, {0, 870}, {1080, 140});
    GameObject* pill = CounterPill(s, "LivesBar", bar, {-330, 0}, "icon_heart", "Lifes");
    pill->Find("Lifes")->AddComponent<Counter>();
    UIText* timer = Label(s, "LifeTimer", pill, {0, -66}, {260, 44}, "", 34, Color::White(), true);
    timer->gameObject()->AddComponent<LIFESAddCounter>();
    Ref<GameObject> home = canvas->ref();
    GameObject* tap = Node(s, "ShowMenu", pill, {0, 0}, {300, 84});
    tap->AddComponent<UIButton>()->onClick.AddListener([home] {
        if (GameObject* c = home.get())
            if (GameObject* pop = c->Find("lifePop"))
                if (auto* a = pop->GetComponent<AnimationManager>()) a->ShowMenu(pop);
    });
    GameObject* gems = CounterPill(s, "GemsBar", bar, {80, 0}, "icon_gem", "Gems");
    gems->Find("Gems")->AddComponent<Counter>();
    IconButton(s, "ShowSettings", bar, {420, 0}, "button_settings", 120, [] {
        if (MenuManager* m = MenuManager::Instance())
            if (GameObject* o = m->MenuSettings.get())
                if (auto* a = o->GetComponent<AnimationManager>()) a->ShowSettings(o);
    });
}

}  // namespace

void BuildMapScene(Scene& s) {
    EnsurePersistentObjects(s);
    GameObject* cameraObj = s.CreateObject("Main Camera");
    cameraObj->SetPosition({0, 0, -10});
    auto* camera = cameraObj->AddComponent<Camera>();
    camera->orthographicSize = board::CameraSize;
    // The backdrop and its screens keep their shape in any window, as a level does.
    camera->aspect = Canvas::kReferenceWidth / Canvas::kReferenceHeight;
    camera->backgroundColor = Color(0.45f, 0.75f, 0.95f, 1);
    GameObject* back = s.CreateObject("Background");
    back->SetPosition({0, 0, 5});
    auto* sr = back->AddComponent<SpriteRenderer>(SpriteLibrary::Get("background_map"));
    sr->sortingLayerName = "Background";
    s.CreateObject("GameEvent")->AddComponent<GameEvent>();
    s.CreateObject("Music")->AddComponent<AudioSource>();  // the map's music player; its music comes with the shell
    s.CreateObject("Profile")->AddComponent<InitScript>();
    s.CreateObject("inventory")->AddComponent<inventory>();
    LevelButtons(s, GameEvent::hooks.mapLevelCount ? GameEvent::hooks.mapLevelCount() : 1);

    GameObject* canvas = s.CreateObject("Canvas");
    canvas->AddComponent<Canvas>()->sortingOrder = 10;
    auto* mm = canvas->AddComponent<MenuManager>();
    BuildHud(s, canvas);
    BuildLifePop(s, canvas);
    BuildPreLevel(s, canvas, mm);
    BuildBoostShop(s, canvas, mm);
    BuildPurchasedMenu(s, canvas, mm);
    BuildCongratulations(s, canvas, mm);
    BuildSettings(s, canvas, mm);
    BuildLoading(s, canvas, mm);
}

}  // namespace gp::content
