// The screens over a level: the goal banner, the continue offer, the
// game-over and win screens, the pause pages (the exit page and the rating
// invitation), the settings switches, the loading cover, the level reward,
// the share page and the pre-tutorial screen. The screen switcher sits on
// the level's canvas and the screens are its children, drawn over the HUD.
#include "content/ContentParts.h"
#include "content/ScreenKit.h"
#include "core/LevelData.h"
#include "core/LevelEditorBase.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Tween.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIRect.h"
#include "platform/UIText.h"
#include "progress/reward.h"
#include "rules/AnimationManager.h"
#include "rules/Counter.h"
#include "rules/GoalBanner.h"
#include "rules/MenuComplete.h"
#include "rules/MenuManager.h"
#include "rules/MenuPause.h"
#include "rules/PreTutorial.h"
#include "rules/Tutorial.h"
#include "rules/menuAnim.h"
#include "rules/preFailedBannerAnim.h"
#include "shell/AudioSettingsUI.h"

namespace gp::content {

using namespace ui;

namespace {

// A button callback that runs an operation of the screen's AnimationManager.
std::function<void()> Op(GameObject* screen, void (AnimationManager::*op)()) {
    // The callback holds a ref, not a raw pointer, and looks the manager up again on each press,
    // so a press after the manager is gone does nothing. ManagerOf is dereferenced at once, so the
    // screen must already carry its manager when Op is called.
    auto m = ManagerOf(screen)->ref<AnimationManager>();
    return [m, op] {
        if (AnimationManager* a = m.get()) (a->*op)();
    };
}

// Collects the parts in the order given and stores them as refs, so every part must exist and be
// non-null by the time of the call. A part may sit inside another one in the list: the goal icon
// is a child of the card and is still listed on its own. The component is returned so that a
// caller can set more on it, as BuildWin does. The goal banner alone passes popUp as true.
menuAnim* PopIn(GameObject* screen, std::initializer_list<GameObject*> parts, bool popUp = false) {
    auto* anim = screen->AddComponent<menuAnim>();
    for (GameObject* p : parts) anim->animObj.push_back(p->ref());
    anim->popUp = popUp;
    return anim;
}

// The tips of the goal banner: levels 1 to 8, 11, 15, 17, 26 and 41. Each
// tip about a bubble stands on the level where that bubble first appears
// (the level plan of tools/LevelPlan.h keeps them there).
const std::pair<const char*, const char*> kTips[13] = {
    {"ball_RED", "Three or more of one colour pop"},
    {"stone", "Stones never pop: cut them loose and they fall"},
    {"shell1_RED", "A shell opens when its colour lands beside it"},
    {"power_FIRE", "A fire bubble burns everything around it"},
    {"pet", "Pop a pet's bubble with its colour, or drop it, to set it free"},
    {"power_WATER", "A water bubble washes away its row"},
    {"power_GROW", "Leaves grow up a column from a grow bubble"},
    {"black_hole", "A black hole swallows shots: make it fall"},
    {"ball_BLUE", "Bounce off the walls to reach the corners"},
    {"swap_ring", "Tap the next bubble to swap it in"},
    {"wheel", "Land a bubble beside the wheel to win"},
    {"cloud", "A cloud turns into a colour when you land beside it"},
    {"light", "A light bubble blasts its whole row"},
};

// The goal label starts empty and the icon starts as a star. Both go to GoalBanner by ref, so the
// component can reach them without searching by name.
void BuildGoalBanner(Scene& s, GameObject* canvas, MenuManager* mm) {
    GameObject* banner = Screen(s, "PrePlayBanner", canvas, 0.3f);
    ManagerOf(banner)->PlayOnEnable = false;  // the banner chimes instead
    GameObject* card = Panel(s, banner, {0, 140}, "panel_short", {900, 560});
    UIText* goal = Label(s, "Goal", card, {0, 120}, {800, 110}, "", 72, Ink());
    // The outline is set by hand because this one is nearly white, to lift the dark ink off the
    // card.
    goal->outline = true;
    goal->outlineColor = Color(1, 1, 1, 0.9f);
    UIImage* icon = Picture(s, "GoalIcon", card, {0, -70}, {190, 190}, "target_star");
    auto* words = banner->AddComponent<GoalBanner>();
    words->goal = goal->ref<UIText>();
    words->icon = icon->ref<UIImage>();
    // The tip under the card, on the levels that have one.
    GameObject* tipBox = Panel(s, banner, {0, -300}, "panel_short", {860, 240});
    auto* tip = tipBox->AddComponent<Tutorial>();
    tip->picture = Picture(s, "Picture", tipBox, {-300, 0}, {130, 130}, "ball_RED")->ref<UIImage>();
    UIText* line = Label(s, "Label", tipBox, {80, 0}, {580, 160}, "", 40, Ink());
    tip->label = line->ref<UIText>();
    // Both lists grow in the same pass, so an index means the same tip in each: index 3 gives
    // "power_FIRE" and the fire bubble's text. A picture or text added to one list alone would
    // shift every pair after it.
    for (auto& [picture, text] : kTips) {
        tip->pictures.push_back(picture);
        tip->labels.push_back(text);
    }
    PopIn(banner, {card, icon->gameObject(), tipBox}, /*popUp=*/true);
    mm->PrePlayBanner = banner->ref();
}

// Unlike the screens that use PopIn, this one hands its parts to preFailedBannerAnim, each through
// its own field, so those refs can be set only after all the parts are built.
void BuildContinueOffer(Scene& s, GameObject* canvas, MenuManager* mm) {
    GameObject* offer = Screen(s, "PreFailedBanner", canvas, 0.65f);
    auto* deco = offer->AddComponent<preFailedBannerAnim>();
    // Two glows of the same size lie on the same spot, told apart only by their blue and gold
    // tints.
    UIImage* glow0 = Picture(s, "Glow0", offer, {0, 0}, {520, 520}, "glow");
    UIImage* glow1 = Picture(s, "Glow1", offer, {0, 0}, {520, 520}, "glow");
    glow0->SetColor(Color(0.55f, 0.8f, 1, 1));
    glow1->SetColor(Color(1, 0.85f, 0.5f, 1));
    GameObject* bg = Panel(s, offer, {0, -60}, "panel_mid", {900, 900});
    Label(s, "Question", bg, {0, 300}, {760, 90}, "Keep playing?", 64, Ink());
    // Five more shots: a bubble with "+5" on it.
    GameObject* plus = Node(s, "Extra", bg, {0, 140}, {300, 200});
    Picture(s, "Bubble", plus, {-70, 0}, {170, 170}, "ball_BLUE");
    // The Counter goes on the label's own object, beside the text, which is why the chain steps
    // from the UIText to its game object first.
    Label(s, "FailedExtraMoves", plus, {70, 0}, {200, 140}, "+5", 110, Color(0.25f, 0.75f, 0.2f), true)
        ->gameObject()
        ->AddComponent<Counter>();
    Label(s, "Moves", bg, {0, 10}, {700, 60}, "more moves", 44, Ink());
    // Without a LevelEditorBase in the scene the price falls back to 0 instead of failing. The
    // value is read once, here, and turned into the button's text, so a FailedCost set after this
    // point does not reach the label through this code.
    const int cost = LevelEditorBase::In(s) ? LevelEditorBase::In(s)->FailedCost : 0;
    // Play is the paid continue on this screen, while BuildGameOver binds the same operation to
    // its Map button. What it does therefore depends on the screen whose manager runs it.
    GameObject* buy = TextButton(s, "Play", bg, {0, -110}, Style::Green, std::to_string(cost),
                                 Op(offer, &AnimationManager::Play), "icon_gem", {460, 150});
    // Op cannot be used here because showRewardVideo belongs to MenuManager, not to
    // AnimationManager. The menu manager is looked up at the press, and the press is ignored if
    // there is none. The scene is captured by reference and so must outlive the button.
    GameObject* video = TextButton(s, "showRewardVideo", bg, {0, -310}, Style::Purple, "Watch",
                                   [&s] {
                                       if (MenuManager* m = MenuManager::In(s)) m->showRewardVideo();
                                   },
                                   "icon_video", {460, 150});
    // The gems the offer is paid from, under it.
    BuildWallet(s, offer, {0, -600});
    // Declining runs through ShowAds, whatever the name suggests; it is the operation behind "No,
    // thanks".
    GameObject* footer = TextButton(s, "ShowAds", offer, {0, -740}, Style::Orange, "No, thanks",
                                    Op(offer, &AnimationManager::ShowAds), "", {400, 130});
    GameObject* sign = Picture(s, "Dangler", offer, {0, 560}, {780, 330}, "sign")->gameObject();
    Label(s, "Words", sign, {0, -50}, {640, 110}, "Out of moves!", 74, Color::White(), true);
    CloseCross(s, offer, offer, {400, 340});
    // The back key declines, as "No, thanks" does; the keys start on the video.
    BackKeyCloses(offer);
    MainButton(video);
    // The price button is not handed over by itself. It is a child of bg, as the video button is,
    // but the video button also has a field of its own.
    deco->dangler = sign->ref();
    deco->footer = footer->ref();
    deco->videoBtn = video->ref();
    deco->bg = bg->ref();
    deco->glow0 = glow0->gameObject()->ref();
    deco->glow1 = glow1->gameObject()->ref();
    (void)buy;
    mm->PreFailedBanner = offer->ref();
}

void BuildGameOver(Scene& s, GameObject* canvas, MenuManager* mm) {
    GameObject* over = Screen(s, "MenuGameOver", canvas);
    GameObject* panel = Panel(s, over, {0, -20}, "panel_mid", {900, 940});
    GameObject* ribbon = Ribbon(s, over, {0, 460}, "Level failed");
    Label(s, "Words", panel, {0, 270}, {760, 80}, "You lost a life", 52, Ink());
    // The heart and the number share one node, so PopIn below can treat them as a single part and
    // they stay together.
    GameObject* heart = Node(s, "Lives", panel, {0, 80}, {400, 240});
    Picture(s, "Heart", heart, {0, 0}, {240, 240}, "icon_heart");
    Label(s, "Lifes", heart, {0, 0}, {200, 130}, "", 100, Color::White(), true)->gameObject()->AddComponent<Counter>();
    GameObject* retry = TextButton(s, "RestartLevel", panel, {0, -130}, Style::Orange, "Retry",
                                   Op(over, &AnimationManager::RestartLevel), "icon_retry");
    GameObject* map = TextButton(s, "Play", panel, {0, -300}, Style::Blue, "Map", Op(over, &AnimationManager::Play),
                                 "");
    PopIn(over, {panel, ribbon, heart, retry, map});
    CloseCross(s, over, over, {410, 320});
    BackKeyCloses(over);  // to the map, as Map does
    MainButton(retry);
    mm->MenuFailed = over->ref();
}

void BuildWin(Scene& s, GameObject* canvas, MenuManager* mm) {
    // BuildGameScene finds this screen by the name "MenuComplete" to link the share page to it.
    // That lookup skips silently when nothing is found, so a rename here must be made there too.
    GameObject* win = Screen(s, "MenuComplete", canvas);
    auto* count = win->AddComponent<MenuComplete>();
    UIImage* glow = Picture(s, "Glow", win, {0, 260}, {900, 900}, "glow");
    glow->SetColor(Color(1, 1, 1, 0.7f));
    GameObject* panel = Panel(s, win, {0, -60}, "panel_mid", {900, 900});
    GameObject* ribbon = Ribbon(s, win, {0, 400}, "Level complete!");
    GameObject* row = Node(s, "Stars", win, {0, 150}, {700, 260});
    // The middle star stands 40 units higher than its neighbours (20 against -20).
    const float xs[3] = {-210, 0, 210}, ys[3] = {-20, 20, -20};
    for (int i = 0; i < 3; ++i) {
        const float size = i == 1 ? 150 : 130;
        // The empty slot is larger than the star placed on it: 150 * 1.6 = 240 for the middle one
        // and 130 * 1.2 = 156 for the outer two, against stars of 150 and 130.
        Picture(s, "Slot" + std::to_string(i), row, {xs[i], ys[i]}, {size * (i == 1 ? 1.6f : 1.2f), size * (i == 1 ? 1.6f : 1.2f)},
                "star_big_off");
        UIImage* star = Picture(s, "Star" + std::to_string(i + 1), row, {xs[i], ys[i]}, {size, size}, "star_big_on");
        // Stars are stored by index and glares by appending, and the two agree because the loop
        // runs from 0 to 2. Object names count from 1, so stars[0] is "Star1". Each glare is a
        // child of its star and so moves with it.
        count->stars[size_t(i)] = star->gameObject()->ref();
        UIImage* glare = Picture(s, "Glare", star->gameObject(), {0, 0}, {90, 90}, "glare");
        count->starGlare.push_back(glare->gameObject()->ref());
    }
    Label(s, "ScoreCaption", panel, {0, 40}, {500, 60}, "SCORE", 44, Ink());
    UIText* score = Label(s, "Score", panel, {0, -40}, {600, 110}, "0", 96, Gold(), true);
    count->score = score->ref<UIText>();
    count->glow = glow->gameObject()->ref();
    GameObject* next = TextButton(s, "Next", panel, {60, -260}, Style::Green, "Next", Op(win, &AnimationManager::Next),
                                  "icon_play", {460, 150});
    GameObject* again = IconButton(s, "RestartLevel", panel, {-270, -262}, "button_retry", 130,
                                   Op(win, &AnimationManager::RestartLevel));
    CloseCross(s, win, win, {410, 250});
    BackKeyCloses(win);  // on, as Next does
    MainButton(next);
    // The three stars enter as one part, their row, while the score and the two buttons are listed
    // apart from the panel that holds them.
    auto* anim = PopIn(win, {panel, ribbon, row, score->gameObject(), next, again});
    // This is the one screen here that gives its menuAnim an opened callback, which runs
    // OnFinished on the win screen's own manager.
    anim->opened = Op(win, &AnimationManager::OnFinished);
    mm->MenuWin = win->ref();
}

}  // namespace

// This function and BuildLoading stand outside the unnamed namespaces, so code in other files can
// build the same screens for a canvas and menu manager of its own.
void BuildSettings(Scene& s, GameObject* canvas, MenuManager* mm) {
    GameObject* settings = Screen(s, "MenuSettings", canvas, 0.5f);
    GameObject* panel = Panel(s, settings, {0, 0}, "panel_short", {820, 620});
    GameObject* ribbon = Ribbon(s, settings, {0, 290}, "Settings", 760);
    auto manager = ManagerOf(settings)->ref<AnimationManager>();
    // One row per switch: holder names the picture, button names the tap area inside it, and music
    // chooses between MusicOff and SoundOff when tapped.
    const struct {
        const char* holder;
        const char* button;
        const char* sprite;
        const char* caption;
        float x;
        bool music;
    } switches[] = {{"MusicOn", "MusicOff", "button_music", "Music", -170, true},
                    {"SoundOn", "SoundOff", "button_sound", "Sound", 170, false}};
    for (auto& sw : switches) {
        // The switch shows its picture; its first child is the "off" mark,
        // and a button over both takes the tap.
        UIImage* face = Picture(s, sw.holder, panel, {sw.x, 10}, {200, 200}, sw.sprite);
        GameObject* holder = face->gameObject();
        // The mark has to be created before the tap area below, or it would no longer be the
        // holder's first child.
        GameObject* mark = Picture(s, "Off", holder, {0, 0}, {180, 180}, "icon_off")->gameObject();
        holder->AddComponent<AudioSettingsUI>();
        GameObject* hit = Node(s, sw.button, holder, {0, 0}, {200, 200});
        // Copied out of the table because the table is a local array: it is gone by the time a tap
        // comes, and a captured reference to sw would dangle.
        const bool music = sw.music;
        Ref<GameObject> off = mark->ref();
        hit->AddComponent<UIButton>()->onClick.AddListener([manager, off, music] {
            AnimationManager* m = manager.get();
            if (!m) return;
            // The click is requested before the switch changes, so it is issued under the setting
            // the player had when tapping.
            m->PlaySoundButton();
            if (music)
                m->MusicOff(off.get());
            else
                m->SoundOff(off.get());
        });
        Label(s, "Caption", panel, {sw.x, -150}, {260, 70}, sw.caption, 48, Ink());
    }
    CloseCross(s, settings, settings, {370, 170});
    BackKeyCloses(settings);
    PopIn(settings, {panel, ribbon});
    mm->MenuSettings = settings->ref();
}

namespace {

void BuildExitPage(Scene& s, GameObject* canvas, MenuManager* mm) {
    GameObject* page = Screen(s, "exitPage", canvas);
    auto* pause = page->AddComponent<MenuPause>();
    GameObject* panel = Panel(s, page, {0, -40}, "panel_mid", {880, 820});
    GameObject* ribbon = Ribbon(s, page, {0, 400}, "Paused");
    // MainButton returns the button it is given, so the call can wrap TextButton and still yield
    // the object PopIn needs.
    GameObject* resume = MainButton(TextButton(s, "CloseMenu", panel, {0, 150}, Style::Green, "Resume",
                                               Op(page, &AnimationManager::CloseMenu), "icon_play"));
    GameObject* leave = TextButton(s, "LoseLifeAndGoMap", panel, {0, -30}, Style::Orange, "Give up",
                                   Op(page, &AnimationManager::LoseLifeAndGoMap), "icon_heart");
    pause->cost = Label(s, "Cost", panel, {0, -145}, {600, 56}, "Giving up costs a life", 36, Ink())->ref<UIText>();
    auto manager = ManagerOf(page)->ref<AnimationManager>();
    // The settings screen is looked up at the press, not now: BuildGameScreens calls BuildSettings
    // after this function, so mm->MenuSettings is not filled in yet. The press does nothing if
    // either manager is gone.
    GameObject* gear = IconButton(s, "ShowSettings", panel, {0, -270}, "button_settings", 130, [&s, manager] {
        MenuManager* m = MenuManager::In(s);
        if (AnimationManager* a = manager.get(); a && m) a->ShowSettings(m->MenuSettings.get());
    });
    BackKeyCloses(page);
    PopIn(page, {panel, ribbon, resume, leave, gear});
    mm->exitPage = page->ref();
}

void BuildRewardPopup(Scene& s, GameObject* canvas, MenuManager* mm) {
    GameObject* popup = Screen(s, "RewardPopup", canvas, 0.4f);
    GameObject* panel = Panel(s, popup, {0, -20}, "panel_short", {860, 640});
    GameObject* ribbon = Ribbon(s, popup, {0, 290}, "Level reward", 820);
    GameObject* content = Node(s, "Content", panel, {0, 40}, {700, 300});
    auto* grant = popup->AddComponent<reward>();
    // This copies the ref as it stands now, so BuildWin must already have run. Built earlier, the
    // popup would keep an empty ref even after MenuWin was set.
    grant->menuWin = mm->MenuWin;
    grant->rewardImg = Picture(s, "rewardImg", content, {-110, 0}, {220, 220}, "icon_gem")->ref<UIImage>();
    grant->quantity = Label(s, "quantity", content, {120, 0}, {240, 160}, "", 120, Gold(), true)->ref<UIText>();
    // What the reward can be, as pictures kept out of sight: gems, then the
    // triple, leaf and water bubbles.
    GameObject* kinds = Node(s, "rewardList", content, {0, 0}, {10, 10});
    kinds->SetActive(false);
    // The order here becomes the index in rewardList: 0 is the gem, 1 the triple, 2 the leaf and 3
    // the water bubble. Reordering the rows changes which picture an index stands for.
    const std::pair<const char*, float> list[] = {
        {"icon_gem", 220}, {"power_TRIPLE", 200}, {"power_GROW", 200}, {"power_WATER", 200}};
    for (auto [picture, size] : list)
        grant->rewardList.push_back(Picture(s, picture, kinds, {0, 0}, {size, size}, picture)->ref<UIImage>());
    GameObject* ok = TextButton(s, "CloseMenu", panel, {0, -200}, Style::Green, "OK",
                                Op(popup, &AnimationManager::CloseMenu));
    BackKeyCloses(popup);
    PopIn(popup, {panel, ribbon, ok});
    mm->RewardPopup = popup->ref();
}

void BuildPreTutorial(Scene& s, GameObject* canvas) {
    // Made by hand and not through Screen, and created inactive. It is not recorded in the menu
    // manager either, which is why this builder takes no mm.
    GameObject* screen = s.CreateObject("PreTutorial", canvas, false);
    screen->AddComponent<UIRect>(Vector2{1080, 1920});
    // The shade is far larger than the 1080 by 1920 screen, reaching 1460 units past each side and
    // 1040 past the top and bottom, so a window of another shape shows no bare edge.
    Node(s, "Shade", screen, {0, 0}, {4000, 4000})->AddComponent<UIImage>()->SetColor(Color(0.03f, 0.04f, 0.16f, 0.6f));
    auto* pre = screen->AddComponent<PreTutorial>();
    GameObject* panel = Panel(s, screen, {0, 0}, "panel_short", {860, 700});
    Ribbon(s, screen, {0, 320}, "Your goal", 780);
    // The three goal pictures share one spot and would overlap if shown together. PreTutorial gets
    // a ref to each, so it can address them separately.
    pre->candies = Picture(s, "Candies", panel, {0, 90}, {220, 220}, "pet")->gameObject()->ref();
    pre->bubbles = Picture(s, "Bubbles", panel, {0, 90}, {200, 200}, "target_star")->gameObject()->ref();
    pre->wheel = Picture(s, "Wheel", panel, {0, 90}, {200, 200}, "wheel")->gameObject()->ref();
    pre->description = Label(s, "Description", panel, {0, -70}, {740, 90}, "", 56, Ink())->ref<UIText>();
    // With no AnimationManager operation to bind, the Start button keeps a ref to the PreTutorial
    // itself and checks it at the press, in the same way as Op.
    auto self = pre->ref<PreTutorial>();
    TextButton(s, "Stop", panel, {0, -220}, Style::Green, "Start", [self] {
        if (PreTutorial* p = self.get()) p->Stop();
    });
}

}  // namespace

void BuildLoading(Scene& s, GameObject* canvas, MenuManager* mm) {
    GameObject* loading = Screen(s, "Loading", canvas, 0.85f);
    ManagerOf(loading)->PlayOnEnable = false;
    UIImage* spinner = Picture(s, "Spinner", loading, {0, 60}, {160, 160}, "spinner");
    // Each loop is one full turn, so its end matches the start of the next without a jump, and
    // linear easing keeps the speed even at the join: 360 degrees in 1.2 seconds is 300 degrees a
    // second.
    Tweens::RotateBy(spinner->gameObject(), -360, 1.2f).SetEase(Ease::Linear).SetLoops(-1);
    Label(s, "Words", loading, {0, -100}, {600, 90}, "Loading...", 60, Color::White(), true);
    mm->Loading = loading->ref();
}

// The menu manager comes first because most builders store their finished screen in it. BuildWin
// must stay ahead of BuildRewardPopup, which copies MenuWin. BuildGameScene later fetches this
// same manager from the canvas to add the share page.
void BuildGameScreens(Scene& s, GameObject* canvas) {
    auto* mm = AddMenuManager(canvas);
    BuildGoalBanner(s, canvas, mm);
    BuildPreTutorial(s, canvas);
    BuildTutorialScreens(s, canvas, mm);
    BuildContinueOffer(s, canvas, mm);
    BuildGameOver(s, canvas, mm);
    BuildWin(s, canvas, mm);
    BuildRewardPopup(s, canvas, mm);
    BuildBoostShop(s, canvas, mm);
    BuildPurchasedMenu(s, canvas, mm);
    BuildExitPage(s, canvas, mm);
    // The rating invitation, after a won level (never over the pause).
    mm->ratePage = BuildRatePage(s, canvas)->ref();
    BuildSettings(s, canvas, mm);
    BuildLifePop(s, canvas);
    BuildLoading(s, canvas, mm);
}

}  // namespace gp::content
