// The map scene "mapNew": the valley of Sugarvale with one level object
// per shipped level along its winding road, Pellina at the current level,
// the camera the player drags, and over it the lives, the gems with the
// shop, the settings, a video for gems, the invitation, the pre-level
// screen, the daily reward, the share page and the lives pop-up.
#include <algorithm>
#include <string>

#include "content/Content.h"
#include "rules/PlayerProfile.h"
#include "content/ContentParts.h"
#include "core/LevelEditorBase.h"
#include "content/EditorPages.h"
#include "core/SoundBase.h"
#include "content/MapLayout.h"
#include "content/MapScenery.h"
#include "content/MapView.h"
#include "content/MusicLibrary.h"
#include "content/ScreenKit.h"
#include "content/ServiceScreens.h"
#include "core/LevelData.h"
#include "platform/Context.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Input.h"
#include "platform/CircleCollider2D.h"
#include "platform/FocusTarget.h"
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
#include "progress/LevelsMap.h"
#include "progress/MapCamera.h"
#include "progress/MapLevel.h"
#include "progress/MapLevelNumber.h"
#include "progress/Path.h"
#include "progress/WaypointsMover.h"
#include "progress/inventory.h"
#include "progress/inviteFriendBtn.h"
#include "progress/levelDisplay.h"
#include "progress/lifePop.h"
#include "progress/scrollDisabler.h"
#include "rules/AnimationManager.h"
#include "rules/Counter.h"
#include "rules/GameEvent.h"
#include "rules/MenuManager.h"
#include "rules/MenuPlay.h"
#include "rules/menuAnim.h"
#include "core/SoundBase.h"
#include "services/ads.h"
#include "services/dynamicLink.h"
#include "services/map_reward.h"
#include "shell/BackgroundMusic.h"
#include "shell/CameraSize.h"
#include "shell/backBtn.h"

namespace gp::content {

using namespace ui;

namespace {

// On the pre-level screen: with no life left, says when the next one comes.
class NoLivesNote final : public Component {
public:
    Ref<UIText> text;
    void Update() override {
        UIText* t = text.get();
        if (!t) return;
        if (PlayerProfile::Of(context()).Lives() >= 1) {
            t->text = "";
            return;
        }
        t->text = "No lives left: the next one comes in " + LIFESAddCounter::Remaining(*scene());
    }
};

// The name of the part of the valley in view, under the top bar.
class RegionLabel final : public Component {
public:
    const MapLayout* layout = nullptr;
    Ref<GameObject> camera;
    Ref<UIText> text;
    void Update() override {
        GameObject* c = camera.get();
        UIText* t = text.get();
        if (!c || !t || !layout) return;
        const char* name = MapLayout::RegionName(layout->RegionFirstLevelAt(c->position().y));
        if (t->text != name) t->text = name;
    }
};

// Pictures of the level on the map, on the Effects layer above the valley.
SpriteRenderer* LevelPicture(Scene& s, GameObject* parent, const std::string& name, const std::string& sprite,
                             Vector2 at, float scale, int order) {
    GameObject* o = s.CreateObject(name, parent);
    o->SetLocalPosition({at.x, at.y, 0});
    o->SetLocalScale({scale, scale, 1});
    auto* sr = o->AddComponent<SpriteRenderer>(SpriteLibrary::Get(sprite));
    sr->sortingLayerName = "Effects";
    sr->sortingOrder = order;
    return sr;
}

// The focus ring comes to the map on the level where the character stands.
class FocusOnCharacter final : public Component {
public:
    void Update() override {
        LevelsMap* map = LevelsMap::In(*scene());
        MapLevel* here = map ? map->CharacterLevel.get() : nullptr;
        if (here == marked_.get()) return;
        if (MapLevel* was = marked_.get())
            if (auto* t = was->GetComponent<FocusTarget>()) t->firstFocus = false;
        marked_ = here ? here->ref<MapLevel>() : Ref<MapLevel>();
        if (here)
            if (auto* t = here->GetComponent<FocusTarget>()) t->firstFocus = true;
    }

private:
    Ref<MapLevel> marked_;
};

// One level object: its button, number, both star displays, lock, ring and
// glow, with its pictures in a group the culling switches.
MapLevel* BuildLevel(Scene& s, GameObject* parent, int number, Vector2 at, GameObject* pivot, MapCulling& culling) {
    GameObject* o = s.CreateObject("Level" + std::to_string(number), parent);
    o->SetPosition({at.x, at.y, 0});
    auto* level = o->AddComponent<MapLevel>();
    level->Number = number;
    level->PathPivot = pivot->ref();
    auto* collider = o->AddComponent<CircleCollider2D>();
    collider->SetRadius(0.52f);
    collider->SetIsTrigger(true);
    // Keys and pads reach the levels too, all along the valley: the view
    // follows the ring.
    auto* focus = o->AddComponent<FocusTarget>();
    focus->outOfView = true;
    focus->onFocus = [](GameObject* level) {
        const Camera* main = Camera::MainOf(level->scene());
        if (auto* cam = main ? main->GetComponent<MapCamera>() : nullptr) {
            const Vector2 at = level->position().xy(), view = cam->position(), half = cam->HalfView();
            // Only as far as it takes to show the level with some room around it.
            const float room = std::max(0.f, half.y - 2.2f);
            Vector2 to = view;
            if (at.y > view.y + room) to.y = at.y - room;
            if (at.y < view.y - room) to.y = at.y + room;
            if (to != view) cam->SetPosition(to);
        }
    };
    GameObject* art = s.CreateObject("Art", o);
    art->SetLocalScale({0.78f, 0.78f, 1});
    culling.groups.push_back({art->ref(), at.y - 1.4f, at.y + 1.4f});
    GameObject* halo = LevelPicture(s, art, "iconAnim", "map_halo", {0, 0.02f}, 0.95f, 0)->gameObject();
    halo->SetActive(false);
    level->iconAnim = halo->ref();
    // The ring pulses every frame: drawn last, over the still map, it is
    // all a frame at rest needs to draw afresh.
    auto* ringPicture = LevelPicture(s, art, "levelCircle", "map_ring", {0, 0.02f}, 0.82f, 30);
    ringPicture->sortingLayerName = "Front";
    GameObject* ring = ringPicture->gameObject();
    ring->SetActive(false);
    level->levelCircle = ring->ref();
    auto* badge = LevelPicture(s, art, "Badge", "map_level_open", {0, 0}, 1, 2);
    (void)badge;
    GameObject* label = s.CreateObject("Number", art);
    label->SetLocalPosition({0, 0.03f, 0});
    auto* text = label->AddComponent<TextRenderer>();
    text->characterSize = 0.5f;
    text->bold = true;
    text->outline = true;
    text->outlineWidth = 0.05f;
    text->outlineColor = Color(0.35f, 0.05f, 0.2f, 1);
    text->sortingLayerName = "Effects";
    text->sortingOrder = 3;
    text->text = std::to_string(number);  // as its label reads it from the level's name
    label->AddComponent<MapLevelNumber>();
    // Separate stars: three slots in an arc under the button, lit from the left.
    GameObject* stars = s.CreateObject("StarsHoster", art);
    stars->SetLocalPosition({0, -0.66f, 0});
    const Vector2 spots[3] = {{-0.4f, 0.06f}, {0, -0.05f}, {0.4f, 0.06f}};
    Ref<GameObject>* lit[3] = {&level->Star1, &level->Star2, &level->Star3};
    for (int i = 0; i < 3; ++i) {
        const float scale = i == 1 ? 0.82f : 0.72f;
        LevelPicture(s, stars, "Slot" + std::to_string(i + 1), "star_off", spots[i], scale, 4);
        *lit[i] = LevelPicture(s, stars, "Star" + std::to_string(i + 1), "star_on", spots[i], scale, 5)->gameObject()->ref();
    }
    level->StarsHoster = stars->ref();
    // The solid display: one plate per star count.
    GameObject* solid = s.CreateObject("SolidStarsHoster", art);
    solid->SetLocalPosition({0, -0.7f, 0});
    Ref<GameObject>* plates[4] = {&level->SolidStars0, &level->SolidStars1, &level->SolidStars2, &level->SolidStars3};
    for (int k = 0; k < 4; ++k)
        *plates[k] = LevelPicture(s, solid, "SolidStars" + std::to_string(k), "map_stars_" + std::to_string(k), {0, 0},
                                  0.78f, 4)->gameObject()->ref();
    level->SolidStarsHoster = solid->ref();
    level->Lock = LevelPicture(s, art, "Lock", "map_lock", {0.36f, -0.3f}, 0.62f, 6)->gameObject()->ref();
    // A locked level's button is grey; the look follows the lock.
    art->AddComponent<LockedLook>()->Set(level->ref<MapLevel>(), badge->ref<SpriteRenderer>(), text->ref<TextRenderer>());
    return level;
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
    play->candies = Picture(s, "Candies", panel, {0, 80}, {220, 220}, "pet")->gameObject()->ref();
    play->bubbles = Picture(s, "Bubbles", panel, {0, 80}, {210, 210}, "target_star")->gameObject()->ref();
    play->wheel = Picture(s, "Wheel", panel, {0, 80}, {210, 210}, "wheel")->gameObject()->ref();
    play->description = Label(s, "Description", panel, {0, -80}, {760, 90}, "", 60, Ink())->ref<UIText>();
    UIText* note = Label(s, "NoLives", panel, {0, -175}, {780, 60}, "", 34, Color(0.75f, 0.1f, 0.15f));
    menu->AddComponent<NoLivesNote>()->text = note->ref<UIText>();
    auto manager = ManagerOf(menu)->ref<AnimationManager>();
    GameObject* go = TextButton(s, "Play", panel, {0, -320}, Style::Green, "Play", [manager] {
        if (AnimationManager* m = manager.get()) m->Play();
    }, "icon_play", {480, 160});
    MainButton(go);
    CloseCross(s, menu, menu, {410, 320});
    // The boosters for the level, on a tray under the panel that covers the
    // map's bottom buttons (they showed between the boosters).
    GameObject* tray = Panel(s, menu, {0, -650}, "panel_mid", {1000, 230});
    const Vector2 boostsAt[3] = {{-250, -655}, {0, -655}, {250, -655}};
    GameObject* boosts = BuildBoostButtons(s, menu, boostsAt, 150);
    // What the boosters are paid from, by their prices.
    GameObject* wallet = BuildWallet(s, panel, {0, -440});
    BackKeyCloses(menu);
    auto* anim = menu->AddComponent<menuAnim>();
    for (GameObject* part : {panel, ribbon, row, go, tray, boosts, wallet}) anim->animObj.push_back(part->ref());
    auto self = play->ref<MenuPlay>();
    anim->opened = [self] {
        if (MenuPlay* p = self.get()) p->OnAnimationFinished();
    };
    mm->MenuPlay = menu->ref();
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
// The bar of buttons along the bottom of the map's screen (canvas units).
constexpr float kBottomBarY = -705, kBottomBarHeight = 170;

// How low the view may go. The bottom bar covers the foot of the view, the
// more of it the taller the screen (the canvas keeps its shape, the view
// takes the screen's): the view goes as far below the first level as it
// takes to show that level above the bar with the room it has in the view
// the map is made for (level 1 at 3.6 above the floor of a 7.2 view, the
// bar's top at 2.55).
float ViewFloor(const Camera& camera, Vector2 cameraAt, const MapLayout& layout) {
    constexpr float kRoomAboveBar = 1.05f;  // world units between the bar's top and level 1
    const Vector2 screen = Input::screenSize();
    const Vector2 barTop = Canvas::ReferenceToScreen({0, kBottomBarY + kBottomBarHeight / 2}, screen);
    const float barTopY = camera.ScreenToWorldPoint(barTop, screen).y;
    const float covered = std::max(0.f, barTopY - (cameraAt.y - camera.orthographicSize));
    const float firstLevel = layout.levels > 0 ? layout.Level(1).y : layout.bottom + 3.6f;
    return std::min(layout.bottom, firstLevel - covered - kRoomAboveBar);
}

void BuildHud(Scene& s, GameObject* canvas, const MapLayout* layout, GameObject* camera) {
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
    auto openStore = [home] {
        if (GameObject* c = home.get())
            if (GameObject* page = c->Find("store")) page->SetActive(true);
    };
    IconButton(s, "openStore", gems, {150, 0}, "button_plus", 92, openStore);
    IconButton(s, "ShowSettings", bar, {420, 0}, "button_settings", 120, [&s] {
        if (MenuManager* m = MenuManager::In(s))
            if (GameObject* o = m->MenuSettings.get())
                if (auto* a = o->GetComponent<AnimationManager>()) a->ShowSettings(o);
    });
    // The player's own levels, and the level editor behind them.
    GameObject* mine = IconButton(s, "OpenMyLevels", canvas, {440, 750}, "editor_paint", 104, [&s, home] {
        SoundBase::Play(s, "click");
        if (GameObject* c = home.get())
            if (GameObject* page = c->Find("MyLevels")) page->SetActive(true);
    });
    Label(s, "Caption", mine, {0, -66}, {200, 40}, "My levels", 28, Color::White(), true);
    UIText* region = Label(s, "Region", canvas, {0, 760}, {700, 70}, "", 46, Color::White(), true);
    auto* label = region->gameObject()->AddComponent<RegionLabel>();
    label->layout = layout;
    label->camera = camera->ref();
    label->text = region->ref<UIText>();

    // Along the bottom, over the banner: the shop, a video for gems, and an invitation.
    GameObject* row = Node(s, "BottomBar", canvas, {0, kBottomBarY}, {1080, kBottomBarHeight});
    GameObject* shop = TextButton(s, "Shop", row, {-330, 0}, Style::Purple, "Shop", openStore, "icon_gem", {300, 130});
    (void)shop;
    GameObject* video = TextButton(s, "FreeGems", row, {0, 0}, Style::Green, "+10", [] {}, "icon_video", {300, 130});
    auto* mapReward = video->AddComponent<map_reward>();
    video->GetComponent<UIButton>()->onClick.RemoveAllListeners();
    video->GetComponent<UIButton>()->onClick.AddListener([r = mapReward->ref<map_reward>()] {
        if (map_reward* m = r.get()) m->showRewardVideo();
    });
    GameObject* invite = TextButton(s, "Invite", row, {330, 0}, Style::Orange, "Invite", [&s] {
        if (MenuManager* m = MenuManager::In(s)) m->openSharePage();
    }, "", {300, 130});
    auto* friendBtn = invite->AddComponent<inviteFriendBtn>();
    UIImage* girl = Picture(s, "girl", invite, {-105, 12}, {90, 120}, "pellina");
    friendBtn->girl = girl->gameObject()->ref();
    if (GameObject* words = invite->Find("Label")) {
        words->SetLocalPosition({40, 8, 0});
        friendBtn->text = words->ref();
    }
}

// The pop-up that confirms the gems of the map's video.
GameObject* BuildMapRewardPopup(Scene& s, GameObject* canvas) {
    GameObject* pop = Screen(s, "afterMapReward", canvas, 0.45f);
    ManagerOf(pop)->PlayOnEnable = false;
    GameObject* panel = Panel(s, pop, {0, 0}, "panel_short", {760, 560});
    GameObject* ribbon = Ribbon(s, pop, {0, 250}, "Free gems", 700);
    Picture(s, "item", panel, {-80, 40}, {200, 200}, "icon_gem");
    Label(s, "quantity", panel, {110, 40}, {260, 140}, "+10", 110, Gold(), true);
    Label(s, "Words", panel, {0, -150}, {640, 70}, "Thank you for watching!", 44, Ink());
    auto* anim = pop->AddComponent<menuAnim>();
    for (GameObject* part : {panel, ribbon}) anim->animObj.push_back(part->ref());
    return pop;
}

}  // namespace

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
    // Every life back for gems, while one is missing.
    const LevelEditorBase* settings = LevelEditorBase::In(s);
    auto self = lives->ref<lifePop>();
    GameObject* refill = TextButton(s, "Refill", panel, {-190, -230}, Style::Green,
                                    std::to_string(settings ? settings->CostIfRefill : 12), [self] {
                                        if (lifePop* l = self.get()) l->Refill();
                                    }, "icon_gem", {340, 130});
    lives->refill = refill->ref();
    GameObject* ok = TextButton(s, "CloseMenu", panel, {190, -230}, Style::Blue, "OK", [m = ManagerOf(pop)->ref<AnimationManager>()] {
        if (AnimationManager* a = m.get()) a->CloseMenu();
    }, "", {340, 130});
    MainButton(refill);
    // The pop-up has its own click; its screen whoosh would double it.
    ManagerOf(pop)->PlayOnEnable = false;
    BackKeyCloses(pop);
    auto* anim = pop->AddComponent<menuAnim>();
    for (GameObject* part : {panel, ribbon, refill, ok}) anim->animObj.push_back(part->ref());
}

// The layout of the map the game shows.
struct ShownLayout final {
    MapLayout layout;
};

int MapLevelCount(Scene& s) {
    if (LevelsMap* map = LevelsMap::In(s)) return int(map->GetMapLevels().size());
    return ShippedLevelCount(s.context());
}

void BuildMapScene(Scene& s) {
    EnsurePersistentObjects(s);
    const int levels = ShippedLevelCount(s.context());
    // The layout outlives the build: the region label reads it.
    MapLayout& layout = s.context().Get<ShownLayout>().layout;
    layout = MapLayout::Make(levels);

    GameObject* cameraObj = s.CreateObject("Main Camera");
    cameraObj->tag = "MainCamera";
    cameraObj->SetPosition({0, 0, -10});
    auto* camera = cameraObj->AddComponent<Camera>();
    camera->orthographicSize = board::CameraSize;
    // The map and its screens keep their shape in any window, as a level does.
    camera->aspect = Canvas::kReferenceWidth / Canvas::kReferenceHeight;
    camera->backgroundColor = Color(0.2f, 0.35f, 0.2f, 1);
    // Fitted to the screen's shape before the map's camera reads its size.
    cameraObj->AddComponent<CameraSize>();
    auto* mapCamera = cameraObj->AddComponent<MapCamera>();
    mapCamera->Camera = camera->ref<Camera>();
    const float floor = ViewFloor(*camera, cameraObj->position().xy(), layout);
    mapCamera->Bounds.center = {0, (floor + layout.top) / 2};
    // A view the screen's shape made wider than the map's own shows a little
    // more of the valley at its sides.
    const float halfWidth = std::max(MapLayout::kHalfWidth, camera->orthographicSize * camera->aspect);
    mapCamera->Bounds.extents = {halfWidth, (layout.top - floor) / 2};
    auto* disabler = cameraObj->AddComponent<scrollDisabler>();
    auto* culling = cameraObj->AddComponent<MapCulling>();

    AddGameEvent(s);
    GameObject* music = s.CreateObject("Music");
    music->AddComponent<AudioSource>();
    AddBackgroundMusic(music, "map");
    s.CreateObject("Profile")->AddComponent<InitScript>();
    s.CreateObject("inventory")->AddComponent<inventory>();

    BuildMapScenery(s, layout, *culling);

    // The path the character walks, one waypoint between every two levels.
    GameObject* pathObj = s.CreateObject("Path");
    auto* path = pathObj->AddComponent<Path>();
    path->IsCurved = true;
    for (size_t i = 0; i < layout.waypoints.size(); ++i) {
        GameObject* w = s.CreateObject("Waypoint" + std::to_string(i), pathObj);
        w->SetPosition({layout.waypoints[i].x, layout.waypoints[i].y, 0});
        path->Waypoints.push_back(w->ref());
    }
    GameObject* levelsRoot = s.CreateObject("Levels");
    for (int n = 1; n <= levels; ++n) {
        GameObject* pivot = path->Waypoints[size_t(layout.levelWaypoint[size_t(n - 1)])].get();
        BuildLevel(s, levelsRoot, n, layout.Level(n), pivot, *culling);
    }
    GameObject* character = s.CreateObject("Character");
    auto* mover = character->AddComponent<WaypointsMover>();
    mover->Path = path->ref<Path>();
    mover->Speed = 3.4f;
    GameObject* figure = s.CreateObject("Pellina", character);
    figure->SetLocalPosition({0, 0.82f, 0});
    figure->SetLocalScale({0.75f, 0.75f, 1});
    auto* body = figure->AddComponent<SpriteRenderer>(SpriteLibrary::Get("pellina"));
    body->sortingLayerName = "Front";
    body->sortingOrder = 40;
    auto* look = figure->AddComponent<PellinaLook>();
    look->mover = mover->ref<WaypointsMover>();
    look->body = body->ref<SpriteRenderer>();

    GameObject* canvas = s.CreateObject("Canvas");
    canvas->AddComponent<Canvas>()->sortingOrder = 10;
    auto* mm = AddMenuManager(canvas);
    BuildHud(s, canvas, &layout, cameraObj);
    BuildLifePop(s, canvas);
    BuildPreLevel(s, canvas, mm);
    BuildBoostShop(s, canvas, mm);
    BuildPurchasedMenu(s, canvas, mm);
    BuildCongratulations(s, canvas, mm);
    BuildSettings(s, canvas, mm);
    BuildMyLevelsPage(s, canvas, MyLevelsChoice::FromMap);
    GameObject* shop = BuildStore(s, canvas);
    dynamicLink* share = BuildSharePage(s, canvas);
    mm->sharePage = share->gameObject()->ref();
    GameObject* daily = BuildDailyReward(s, canvas);
    GameObject* afterReward = BuildMapRewardPopup(s, canvas);
    if (GameObject* video = canvas->Find("BottomBar/FreeGems"))
        if (auto* m = video->GetComponent<map_reward>()) m->afterMapReward = afterReward->ref();
    BuildLoading(s, canvas, mm);
    disabler->store = shop->ref();
    disabler->comboPop = daily->ref();
    disabler->sharePop = share->gameObject()->ref();
    disabler->lifePop = canvas->Find("lifePop") ? canvas->Find("lifePop")->ref() : Ref<GameObject>();
    disabler->menuPlay = mm->MenuPlay;

    // The back key goes back to the menu when none of those shows.
    auto* toMenu = s.CreateObject("backBtn")->AddComponent<backBtn>();
    toMenu->disabler = disabler->ref<scrollDisabler>();
    if (ads::In(s)) toMenu->ads = ads::In(s)->ref<ads>();
    PrefetchMusic("game");

    // The map comes to life last, when everything it rebuilds is there.
    GameObject* mapObj = s.CreateObject("LevelsMap", nullptr, false);
    auto* map = mapObj->AddComponent<LevelsMap>();
    map->IsGenerated = true;
    map->Count = levels;
    map->WaypointsMover = mover->ref<WaypointsMover>();
    map->TranslationType = TranslationType::Walk;
    map->StarsEnabled = true;
    map->StarsType = StarsType::Separated;
    map->MapCamera = mapCamera->ref<MapCamera>();
    map->IsClickEnabled = true;
    map->IsConfirmationEnabled = false;
    mapObj->AddComponent<FocusOnCharacter>();
    mapObj->SetActive(true);
    for (LockedLook* look : s.FindObjectsOfType<LockedLook>()) look->Update();
    culling->Refresh();
}

}  // namespace gp::content
