// The scenes around the levels. The splash ("splash") shows the title over
// a twilight Sugarvale while it prepares the run, and after four seconds
// goes on to the main menu ("menu"): a page that slides between the front
// (the title, Play, the leaderboard, sharing and rating) and a second half
// with everything else, the menu's music and its two switches, the exit
// question, the rating invitation, the share page, and on the first run
// the story of Pellina and the king.
#include <cmath>

#include "content/ContentParts.h"
#include "content/MusicLibrary.h"
#include "content/ScreenKit.h"
#include "content/ServiceScreens.h"
#include "platform/Context.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Tween.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIRect.h"
#include "platform/UIText.h"
#include "progress/InitScript.h"
#include "rules/AnimationManager.h"
#include "rules/MenuManager.h"
#include "rules/menuAnim.h"
#include "services/dynamicLink.h"
#include "services/leaderboardManager.h"
#include "shell/BackgroundMusic.h"
#include "core/SoundBase.h"
#include "shell/exitApplication.h"
#include "shell/menuPage.h"
#include "shell/ratePage.h"
#include "shell/soundEffectManager.h"
#include "shell/soundManager.h"
#include "shell/splash.h"
#include "shell/story.h"

namespace gp::content {

using namespace ui;

namespace {

// The backdrops reach beyond the 9:16 canvas, so taller screens (to 19.5:9)
// see more of them rather than bars.
constexpr Vector2 kBackdrop{1080, 2340};

void CameraFor(Scene& s, Color clear) {
    GameObject* o = s.CreateObject("Main Camera");
    o->SetPosition({0, 0, -10});
    auto* camera = o->AddComponent<Camera>();
    camera->backgroundColor = clear;
    // Upright 9:16 in any window, as the map and a level are: a wider
    // window showed the menu's second page beside the first.
    camera->aspect = Canvas::kReferenceWidth / Canvas::kReferenceHeight;
}

GameObject* UiCanvas(Scene& s) {
    GameObject* canvas = s.CreateObject("Canvas");
    canvas->AddComponent<Canvas>()->sortingOrder = 10;
    return canvas;
}

// A slow breath on a picture that otherwise holds still: a few steps a
// second, so the frames between look the same and are not drawn again.
void Breathe(GameObject* o, float scale, float seconds) {
    Tweens::Scale(o, scale, seconds).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo).SetUpdateRate(10);
}

std::function<void()> Op(GameObject* screen, void (AnimationManager::*op)()) {
    auto m = ManagerOf(screen)->ref<AnimationManager>();
    return [m, op] {
        if (AnimationManager* a = m.get()) (a->*op)();
    };
}

// The dialogue of the intro story: Pellina speaks first.
const char* const kStory[] = {
    "Your Majesty! Last night's storm blew bubbles all over Sugarvale!",
    "I saw them from the castle, Pellina. Bubbles of every colour, hanging from the sky like grapes.",
    "And the kittens are stuck inside them! I can hear them mewing all the way from the meadow.",
    "Then there is no time to lose. Take your bubble wand: three of a colour, and pop they go!",
    "I'll free every kitten, from the sugar hills to the night forest. I promise!",
    "Bring back a star for every kitten, and all of Sugarvale will sing your name. Off you go!",
};

void BuildStory(Scene& s, GameObject* canvas) {
    GameObject* root = s.CreateObject("story", canvas, false);
    root->AddComponent<UIRect>(Vector2{1080, 1920});
    GameObject* shade = Node(s, "Shade", root, {0, 0}, {4000, 4000});
    shade->AddComponent<UIImage>()->SetColor(Color(0.05f, 0.03f, 0.18f, 0.72f));
    auto* talk = root->AddComponent<story>();
    for (const char* line : kStory) talk->convo.push_back(line);
    // Everyone on stage: Pellina on the left, the king on the right.
    Picture(s, "King", root, {250, -470}, {560, 747}, "king_portrait");
    Picture(s, "Pellina", root, {-250, -470}, {520, 728}, "pellina_portrait");
    const struct {
        const char* box;
        const char* sprite;
        const char* speaker;
        float y;
        Color name;
        bool left;
    } boxes[] = {{"girlBox", "speech_left", "Pellina", 170, Color(0.95f, 0.35f, 0.6f), true},
                 {"kingBox", "speech_right", "The King", 170, Color(0.48f, 0.25f, 0.78f), false}};
    for (const auto& b : boxes) {
        UIImage* box = Picture(s, b.box, root, {0, b.y}, {1000, 470}, b.sprite);
        box->preserveAspect = false;
        GameObject* o = box->gameObject();
        UIText* who = Label(s, "Speaker", o, {b.left ? -250.f : 250.f, 155}, {380, 64}, b.speaker, 46, b.name);
        who->alignment = b.left ? TextAlignment::Left : TextAlignment::Right;
        UIText* words = Label(s, "Line", o, {0, 30}, {880, 220}, "", 44, Ink());
        // Inside the bubble, under the words (the bubble's body ends well above its tail).
        Label(s, "Hint", o, {b.left ? 300.f : -300.f, -84}, {300, 44}, "tap to go on", 32, Color(0.55f, 0.5f, 0.7f));
        (b.left ? talk->girlText : talk->kingText) = words->ref<UIText>();
        (b.left ? talk->girlBox : talk->kingBox) = o->ref();
        o->SetActive(false);
    }
    // A tap anywhere goes on.
    GameObject* tap = Node(s, "startConvo", root, {0, 0}, {4000, 4000});
    tap->AddComponent<UIImage>()->SetColor(Color(0, 0, 0, 0));
    auto self = talk->ref<story>();
    tap->AddComponent<UIButton>()->onClick.AddListener([self] {
        if (story* t = self.get()) t->startConvo();
    });
    root->SetActive(true);
}

GameObject* BuildMenuExitPage(Scene& s, GameObject* canvas) {
    GameObject* page = Screen(s, "exitPage", canvas);
    auto* leave = page->AddComponent<exitApplication>();
    GameObject* panel = Panel(s, page, {0, -20}, "panel_short", {880, 760});
    GameObject* ribbon = Ribbon(s, page, {0, 330}, "Leaving?", 820);
    Picture(s, "Kitten", panel, {0, 120}, {220, 220}, "pet");
    Label(s, "Ask", panel, {0, -40}, {760, 120}, "The kittens of Sugarvale\nwill miss you!", 48, Ink());
    auto self = leave->ref<exitApplication>();
    GameObject* stay = TextButton(s, "CloseMenu", panel, {-190, -230}, Style::Green, "Stay",
                                  Op(page, &AnimationManager::CloseMenu), "", {340, 140});
    GameObject* go = TextButton(s, "exitGame", panel, {190, -230}, Style::Orange, "Exit", [self] {
        if (exitApplication* e = self.get()) e->exitGame();
    }, "", {340, 140});
    BackKeyCloses(page);
    auto* anim = page->AddComponent<menuAnim>();
    for (GameObject* part : {panel, ribbon, stay, go}) anim->animObj.push_back(part->ref());
    return page;
}

// Which half of the page shows: two dots, the current one bright.
void PageDots(Scene& s, GameObject* half, int current) {
    for (int i = 0; i < 2; ++i)
        Picture(s, "Dot" + std::to_string(i), half, {float(i) * 50 - 25, -745}, {30, 30}, "page_dot")
            ->SetColor(Color(1, 1, 1, i == current ? 1 : 0.45f));
}

// The menu's front: the title, Play, and the round buttons under it.
void BuildFront(Scene& s, GameObject* page, menuPage* pages, leaderboardManager* board, MenuManager* mm) {
    GameObject* front = Node(s, "Front", page, {0, 0}, {1080, 1920});
    GameObject* logo = Picture(s, "Logo", front, {0, 520}, {960, 405}, "logo")->gameObject();
    Breathe(logo, 1.03f, 1.6f);
    Label(s, "Tagline", front, {0, 300}, {900, 70}, "Free the kittens of Sugarvale!", 50, Color::White(), true);
    // The play button is the screen "PlayMain": its Play goes to the map.
    GameObject* play = TextButton(s, "PlayMain", front, {0, -130}, Style::Green, "Play", {}, "icon_play", {600, 200});
    auto* manager = play->AddComponent<AnimationManager>();
    manager->PlayOnEnable = false;
    play->GetComponent<UIButton>()->onClick.AddListener([m = manager->ref<AnimationManager>()] {
        if (AnimationManager* a = m.get()) a->Play();
    });
    Breathe(play, 1.05f, 0.7f);
    auto boardRef = board->ref<leaderboardManager>();
    auto pagesRef = pages->ref<menuPage>();
    const struct {
        const char* name;
        const char* sprite;
        const char* caption;
        std::function<void()> click;
    } row[] = {
        {"showLeaderBoard", "button_trophy", "Stars",
         [&s, boardRef] {
             SoundBase::Play(s, "click");
             if (leaderboardManager* b = boardRef.get()) b->showLeaderBoard();
         }},
        {"openSharePage", "button_share", "Invite",
         [&s] {
             SoundBase::Play(s, "click");
             if (MenuManager* m = MenuManager::In(s))
                 if (GameObject* p = m->sharePage.get())
                     if (auto* link = p->GetComponent<dynamicLink>()) link->ShowShareMode();
         }},
        {"rateUs", "button_rate", "Rate",
         [&s, pagesRef] {
             SoundBase::Play(s, "click");
             if (menuPage* p = pagesRef.get())
                 if (GameObject* r = p->ratePage.get()) r->SetActive(true);
         }},
    };
    for (int i = 0; i < 3; ++i) {
        const float x = float(i - 1) * 260;
        IconButton(s, row[i].name, front, {x, -400}, row[i].sprite, 170, row[i].click);
        Label(s, std::string(row[i].name) + "Caption", front, {x, -515}, {240, 60}, row[i].caption, 42, Color::White(),
              true);
    }
    board->connectBtn1 = TextButton(s, "connectClicked", front, {0, -650}, Style::Purple, "Sign in", [&s, boardRef] {
        SoundBase::Play(s, "click");
        if (leaderboardManager* b = boardRef.get()) b->connectClicked();
    }, "", {360, 110})->ref();
    IconButton(s, "More", front, {440, -650}, "arrow_right", 120, [&s, pagesRef] {
        SoundBase::Play(s, "click");
        if (menuPage* p = pagesRef.get()) p->SlideTo(menuPage::kLeftX);
    });
    PageDots(s, front, 0);
    (void)mm;
}

// The menu's second half: the leaderboard, friends, rating, privacy, exit.
void BuildMore(Scene& s, GameObject* page, menuPage* pages, leaderboardManager* board) {
    const float half = menuPage::kRightX - menuPage::kLeftX;
    GameObject* more = Node(s, "MoreFun", page, {half, 0}, {1080, 1920});
    GameObject* panel = Panel(s, more, {0, 30}, "panel_mid", {900, 1240});
    Ribbon(s, more, {0, 690}, "More fun", 860);
    auto boardRef = board->ref<leaderboardManager>();
    auto pagesRef = pages->ref<menuPage>();
    auto click = [&s](std::function<void()> what) {
        return [&s, what] {
            SoundBase::Play(s, "click");
            what();
        };
    };
    const float top = 420, step = 185;
    TextButton(s, "showLeaderBoard", panel, {0, top}, Style::Purple, "Leaderboard", click([boardRef] {
        if (leaderboardManager* b = boardRef.get()) b->showLeaderBoard();
    }), "button_trophy", {620, 150});
    board->connectBtn2 = TextButton(s, "connectClicked", panel, {0, top - step}, Style::Blue, "Sign in", click([boardRef] {
        if (leaderboardManager* b = boardRef.get()) b->connectClicked();
    }), "", {620, 150})->ref();
    TextButton(s, "openSharePage", panel, {0, top - 2 * step}, Style::Green, "Invite friends", click([&s] {
        if (MenuManager* m = MenuManager::In(s))
            if (GameObject* p = m->sharePage.get())
                if (auto* link = p->GetComponent<dynamicLink>()) link->ShowShareMode();
    }), "icon_share", {620, 150});
    TextButton(s, "rateUs", panel, {0, top - 3 * step}, Style::Orange, "Rate us", click([pagesRef] {
        if (menuPage* p = pagesRef.get())
            if (GameObject* r = p->ratePage.get()) r->SetActive(true);
    }), "star_big_on", {620, 150});
    TextButton(s, "openCustomerCare", panel, {0, top - 4 * step}, Style::Blue, "Privacy", click([pagesRef] {
        if (menuPage* p = pagesRef.get()) p->openCustomerCare();
    }), "button_privacy", {620, 150});
    TextButton(s, "leave", panel, {0, top - 5 * step}, Style::Orange, "Exit", click([pagesRef] {
        if (menuPage* p = pagesRef.get())
            if (GameObject* e = p->exitPage.get()) e->SetActive(true);
    }), "button_exit", {620, 150});
    IconButton(s, "Back", more, {-440, -650}, "arrow_left", 120, [&s, pagesRef] {
        SoundBase::Play(s, "click");
        if (menuPage* p = pagesRef.get()) p->SlideTo(menuPage::kRightX);
    });
    PageDots(s, more, 1);
}

// The music and sound switches, and the way out, over both halves.
void BuildTopBar(Scene& s, GameObject* canvas, AudioSource* music, AudioSource* effects, menuPage* pages) {
    GameObject* bar = Node(s, "TopBar", canvas, {0, 860}, {1080, 140});
    GameObject* musicBtn = IconButton(s, "musicBtn", bar, {300, 0}, "button_music", 120, {});
    auto* m = musicBtn->AddComponent<soundManager>();
    m->bgMusic = music->ref<AudioSource>();
    musicBtn->GetComponent<UIButton>()->onClick.AddListener([&s, r = m->ref<soundManager>()] {
        if (soundManager* sw = r.get()) sw->toggleMusic();
        SoundBase::Play(s, "click");
    });
    GameObject* soundBtn = IconButton(s, "soundBtn", bar, {440, 0}, "button_sound", 120, {});
    auto* e = soundBtn->AddComponent<soundEffectManager>();
    e->soundEffect = effects->ref<AudioSource>();
    soundBtn->GetComponent<UIButton>()->onClick.AddListener([&s, r = e->ref<soundEffectManager>()] {
        if (soundEffectManager* sw = r.get()) sw->toggleMusic();
        SoundBase::Play(s, "click");
    });
    IconButton(s, "exitButton", bar, {-440, 0}, "button_exit", 120, [&s, p = pages->ref<menuPage>()] {
        SoundBase::Play(s, "click");
        if (menuPage* page = p.get())
            if (GameObject* exit = page->exitPage.get()) exit->SetActive(true);
    });
}

}  // namespace

void BuildSplashScene(Scene& s) {
    EnsurePersistentObjects(s);
    CameraFor(s, Color::Rgb255(0x2b, 0x1b, 0x6e));
    s.CreateObject("Profile")->AddComponent<InitScript>();
    GameObject* canvas = UiCanvas(s);
    Picture(s, "Background", canvas, {0, 0}, kBackdrop, "splash_back")->preserveAspect = false;
    GameObject* logo = Picture(s, "Logo", canvas, {0, 260}, {1000, 422}, "logo")->gameObject();
    logo->SetLocalScale({0.6f, 0.6f, 1});
    Tweens::Scale(logo, 1, 0.8f).SetEase(Ease::OutBack);
    Label(s, "Tagline", canvas, {0, 10}, {900, 70}, "Free the kittens of Sugarvale!", 52, Color::White(), true);
    // The bar fills over the splash's four seconds.
    UIImage* back = Picture(s, "BarBack", canvas, {0, -560}, {640, 52}, "bar_back");
    back->preserveAspect = false;
    UIImage* fill = Picture(s, "BarFill", back->gameObject(), {0, 0}, {640, 52}, "bar_fill");
    fill->preserveAspect = false;
    fill->fillAmount = 0;
    Ref<UIImage> bar = fill->ref<UIImage>();
    Tweens::Value(fill->gameObject(), 0, 1, splash::kSeconds, [bar](float v) {
        if (UIImage* f = bar.get()) f->fillAmount = v;
    }).SetEase(Ease::Linear).SetUpdateRate(20);
    Label(s, "Loading", canvas, {0, -640}, {600, 60}, "Loading Sugarvale...", 40, Color(1, 1, 1, 0.9f), true);
    s.CreateObject("splash")->AddComponent<splash>();
    // The menu's waltz starts with the title (once it is ready: the first
    // run renders it meanwhile) and plays on into the menu, which takes
    // the player over with its music switch.
    GameObject* theme = s.CreateObject("MenuTheme");
    theme->AddComponent<AudioSource>()->mute = keys::MusicStatus.Get(s.context().prefs()) != "true";
    auto* music = AddBackgroundMusic(theme, "menu");
    music->playsInto = "menu";
}

void BuildMenuScene(Scene& s) {
    EnsurePersistentObjects(s);
    CameraFor(s, Color::Rgb255(0x5f, 0xb4, 0xff));
    s.CreateObject("Profile")->AddComponent<InitScript>();
    // The menu's own players: its music, and its effects, which the
    // menu's sound switch mutes and which play the sound table's sounds
    // while the menu shows.
    // The splash's player when it started the waltz already.
    GameObject* theme = s.Find("MenuTheme");
    if (!theme) {
        theme = s.CreateObject("MenuTheme");
        theme->AddComponent<AudioSource>();
        AddBackgroundMusic(theme, "menu");
    }
    auto* music = theme->GetComponent<AudioSource>();
    if (!theme->GetComponent<soundManager>()) theme->AddComponent<soundManager>()->bgMusic = music->ref<AudioSource>();
    GameObject* fx = s.CreateObject("MenuEffects");
    auto* effects = fx->AddComponent<AudioSource>();
    fx->AddComponent<soundEffectManager>()->soundEffect = effects->ref<AudioSource>();
    if (SoundBase* table = SoundBase::In(s)) table->scenePlayer = effects->ref<AudioSource>();

    GameObject* canvas = UiCanvas(s);
    auto* mm = AddMenuManager(canvas);
    Picture(s, "Background", canvas, {0, 0}, kBackdrop, "menu_back")->preserveAspect = false;
    GameObject* board = s.CreateObject("Leaderboard");
    auto* leaders = board->AddComponent<leaderboardManager>();

    // The sliding page: its halves sit 1674 units apart, and the holder
    // puts the front in view when the page stands at 3386.
    GameObject* holder = Node(s, "Pages", canvas, {-menuPage::kRightX, 0}, {1080, 1920});
    GameObject* page = s.CreateObject("menuPage", holder, false);
    page->SetLocalPosition({menuPage::kRightX, 0, 0});
    page->AddComponent<UIRect>(Vector2{1080, 1920});
    auto* pages = page->AddComponent<menuPage>();
    BuildFront(s, page, pages, leaders, mm);
    BuildMore(s, page, pages, leaders);
    BuildTopBar(s, canvas, music, effects, pages);
    // The story first: the pages a player may open (a newcomer's gift
    // among them) come over it.
    BuildStory(s, canvas);

    dynamicLink* share = BuildSharePage(s, canvas);
    GameObject* exit = BuildMenuExitPage(s, canvas);
    GameObject* rate = BuildRatePage(s, canvas);
    BuildLoading(s, canvas, mm);
    mm->sharePage = share->gameObject()->ref();
    mm->exitPage = exit->ref();
    mm->ratePage = rate->ref();
    pages->sharePage = share->gameObject()->ref();
    pages->exitPage = exit->ref();
    pages->ratePage = rate->ref();
    page->SetActive(true);
    PrefetchMusic("map");
}

GameObject* BuildRatePage(Scene& s, GameObject* canvas) {
    GameObject* page = Screen(s, "ratePage", canvas);
    auto* rate = page->AddComponent<ratePage>();
    // The page's parts grow to 1.4 as it opens: they are made at 1 / 1.4
    // of the size they show at.
    constexpr float k = 1 / ratePage::kGrownScale;
    GameObject* bg = Panel(s, page, {0, 300}, "panel_short", {880 * k, 760 * k});
    Ribbon(s, bg, {0, 330 * k}, "Rate us", 820 * k);
    Label(s, "Ask", bg, {0, 170 * k}, {760 * k, 130 * k}, "Enjoying Glimmerpop?\nTap the stars!", 48 * k, Ink());
    // The stars are drawn big and scaled down with their row, so a glint
    // can cross each in the star's own units.
    GameObject* row = Node(s, "Stars", page, {0, 300}, {2000, 400});
    row->SetLocalScale({0.42f, 0.42f, 1});
    auto self = rate->ref<ratePage>();
    for (int i = 0; i < 5; ++i) {
        const float x = float(i - 2) * 360 + (i - 2) * std::abs(i - 2) * 12.f;
        GameObject* star = IconButton(s, "selectStar" + std::to_string(i + 1), row, {x, 0}, "star_big_on", 300, [self, i] {
            if (ratePage* r = self.get()) r->selectStar(i + 1);
        });
        star->GetComponent<UIImage>()->SetColor(Color(1, 1, 1, 0.35f));
        UIImage* glint = Picture(s, "Glare", star, {0, 0}, {150, 150}, "glare");
        glint->SetColor(Color(1, 1, 1, 0.8f));
        rate->star.push_back(star->ref());
        rate->glare.push_back(glint->gameObject()->ref());
    }
    rate->bg = bg->ref();
    rate->cancelBtn = TextButton(s, "CloseMenu", page, {-190, -20}, Style::Blue, "Later",
                                 Op(page, &AnimationManager::CloseMenu), "", {340 * k, 140 * k})->ref();
    rate->rateBtn = TextButton(s, "rateGame", page, {190, -20}, Style::Green, "Rate", [self] {
        if (ratePage* r = self.get()) r->rateGame();
    }, "", {340 * k, 140 * k})->ref();
    // Pellina pops up from the bottom edge; her anchor is the page's top.
    GameObject* top = Node(s, "Top", page, {0, 960}, {10, 10});
    UIImage* girl = Picture(s, "girl", top, {0, ratePage::kGirlToY}, {470, 658}, "pellina_portrait");
    rate->girl = girl->gameObject()->ref();
    BackKeyCloses(page);
    return page;
}

}  // namespace gp::content
