/*
 * Builds the service pages in code and connects the desktop services to the game.
 * DesktopServiceSet creates and owns the services, registers them with the Context, and takes them
 * out again when it is destroyed. The leaderboard and the share sheet call back into it, and those
 * callbacks draw in the scene last given to ShowIn, so ShowIn has to be called before they can
 * show anything. BuildSharePage is separate: it lays out the share page and its thank-you box and
 * hands their parts to a dynamicLink, which does the work behind the buttons.
 */
#include "content/ServiceScreens.h"

#include <cstdlib>

#include "content/ScreenKit.h"
#include "platform/Context.h"
#include "platform/Canvas.h"
#include "platform/Clock.h"
#include "platform/DeepLinks.h"
#include "platform/DesktopServices.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Toast.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIRect.h"
#include "platform/UIText.h"
#include "services/dynamicLink.h"
#include "services/leaderboardManager.h"
#include "shell/BackButton.h"

namespace gp::content {

namespace {

using ui::Node;
using ui::Text;

// Unlike the Picture of the screen kit, this one stretches the sprite over the whole box and takes
// clicks unless told otherwise.
GameObject* Picture(Scene& s, const std::string& name, GameObject* parent, Vector2 pos, Vector2 size,
                    const std::string& sprite, bool raycast = true) {
    UIImage* img = ui::Stretched(s, name, parent, pos, size, sprite);
    img->raycastTarget = raycast;
    return img->gameObject();
}

GameObject* Button(Scene& s, const std::string& name, GameObject* parent, Vector2 pos, const std::string& label,
                   std::function<void()> click, Vector2 size = {420, 126}) {
    GameObject* b = Picture(s, name, parent, pos, size, "button_wide");
    // The label's box is 20 units smaller each way, so the default 420 x 126 button leaves 400 x
    // 106 for the words.
    Text(s, "Label", b, {0, 4}, {size.x - 20, size.y - 20}, label, 54);
    b->AddComponent<UIButton>()->onClick.AddListener(std::move(click));
    return b;
}

// Four times the reference size, so the edges stay out of sight in windows much wider or taller
// than the canvas. The image keeps its default of taking clicks, which shields what lies behind.
GameObject* Shade(Scene& s, const std::string& name, GameObject* parent) {
    GameObject* o = Node(s, name, parent, {0, 0}, {Canvas::kReferenceWidth * 4, Canvas::kReferenceHeight * 4});
    o->AddComponent<UIImage>()->SetColor(Color(0.02f, 0.04f, 0.12f, 0.72f));
    return o;
}

const char* const kShareInvite = "Invite a friend to Sugarvale\nand get 5 Gems!";

// The local leaderboard's own screen, over everything.
void ShowLeaderboardScreen(Scene* s, const std::vector<LocalLeaderboard::Entry>& best) {
    if (!s) return;
    // A second call replaces the open screen, so the rows show the new list and two canvases do
    // not pile up.
    if (GameObject* old = s->Find("LeaderboardScreen")) s->Destroy(old);
    GameObject* root = s->CreateObject("LeaderboardScreen");
    root->AddComponent<Canvas>()->sortingOrder = 900;
    Shade(*s, "Shade", root);
    GameObject* panel = Picture(*s, "Panel", root, {0, 60}, {940, 1100}, "panel");
    Text(*s, "Title", panel, {0, 450}, {860, 110}, "Leaderboard", 84, Color(1, 0.86f, 0.3f));
    Text(*s, "Caption", panel, {0, 360}, {860, 60}, "Total stars", 40, Color(0.35f, 0.3f, 0.55f), false);
    // Six rows fit: they go down from 240 in steps of 110 to -310, and with a height of 90 the
    // last ends at -355, just above the Close button's top at -367. Ranks are places in the list
    // as it was passed in; nothing is sorted here, and equal scores get different numbers.
    float y = 240;
    int rank = 1;
    for (const auto& e : best) {
        if (rank > 6) break;
        Text(*s, "Rank" + std::to_string(rank), panel, {-330, y}, {120, 90}, std::to_string(rank) + ".", 56,
             Color(0.25f, 0.22f, 0.45f), false);
        Text(*s, "Player" + std::to_string(rank), panel, {-40, y}, {460, 90}, e.player, 52, Color(0.25f, 0.22f, 0.45f),
             false)
            ->alignment = TextAlignment::Left;
        Picture(*s, "Star" + std::to_string(rank), panel, {250, y}, {70, 70}, "star_on", false);
        Text(*s, "Score" + std::to_string(rank), panel, {350, y}, {140, 90}, std::to_string(e.score), 56,
             Color(0.9f, 0.55f, 0.1f), false);
        y -= 110;
        ++rank;
    }
    if (best.empty())
        Text(*s, "Empty", panel, {0, 150}, {800, 200}, "No scores yet:\nwin a level to get on the board!", 46,
             Color(0.25f, 0.22f, 0.45f), false);
    // The button and the back key share this closure. It holds a ref, so a second close after the
    // screen is gone returns early.
    Ref<GameObject> screen = root->ref();
    auto close = [screen] {
        GameObject* o = screen.get();
        if (!o) return;
        Scene* sc = o->scene();
        // Back from the service's screen: the game has its focus again.
        for (auto* m : sc->FindObjectsOfType<leaderboardManager>()) m->OnApplicationFocus(true);
        sc->Destroy(o);
    };
    Button(*s, "Close", panel, {0, -430}, "Close", close);
    root->AddComponent<BackButton>()->close = close;
}

}  // namespace

// Returns the link with both the page and the thank-you box hidden. menuWin may be null, in which
// case the link's own field is left as it was.
dynamicLink* BuildSharePage(Scene& s, GameObject* canvas, GameObject* menuWin) {
    GameObject* page = Node(s, "sharePage", canvas, {0, 0}, {Canvas::kReferenceWidth, Canvas::kReferenceHeight});
    Shade(s, "Shade", page);
    GameObject* panel = Picture(s, "Panel", page, {0, 40}, {920, 1000}, "panel");
    Text(s, "Title", panel, {0, 390}, {860, 110}, "Share & Earn", 88, Color(1, 0.86f, 0.3f));
    Picture(s, "Gift", panel, {0, 170}, {300, 300}, "share_gift", false);
    UIText* description = Text(s, "Description", panel, {0, -70}, {820, 180}, kShareInvite, 50,
                               Color(0.25f, 0.22f, 0.45f), false);
    // Added before the buttons because their handlers capture a ref to it.
    auto* link = page->AddComponent<dynamicLink>();
    Ref<dynamicLink> self = link->ref<dynamicLink>();
    GameObject* share = Button(s, "shareLink", panel, {0, -300}, "Share", [self] {
        if (dynamicLink* d = self.get()) d->shareLink();
    });
    GameObject* collect = Button(s, "collectGems", panel, {0, -300}, "Collect", [self] {
        if (dynamicLink* d = self.get()) d->collectGems();
    });
    // Share and Collect lie on the same spot, so they must not be active together. The page starts
    // with Share.
    collect->SetActive(false);
    GameObject* close = Picture(s, "Close", panel, {400, 440}, {120, 120}, "ad_close");
    auto hide = [self] {
        if (dynamicLink* d = self.get()) d->Hide();
    };
    close->AddComponent<UIButton>()->onClick.AddListener(hide);
    // The back key does what the cross does, over the map and a won level
    // as in the menu.
    page->AddComponent<BackButton>()->close = hide;

    // A sibling of the page under the canvas, not a child, so hiding the page does not hide this
    // box with it.
    GameObject* pop = Node(s, "collectPop", canvas, {0, 0}, {Canvas::kReferenceWidth, Canvas::kReferenceHeight});
    Shade(s, "Shade", pop);
    GameObject* popPanel = Picture(s, "Panel", pop, {0, 60}, {760, 560}, "panel");
    Text(s, "Title", popPanel, {0, 170}, {700, 110}, "+5 Gems", 96, Color(1, 0.86f, 0.3f));
    Text(s, "Text", popPanel, {0, 40}, {680, 100}, "Thanks for sharing!", 48, Color(0.25f, 0.22f, 0.45f), false);
    Ref<GameObject> popRef = pop->ref();
    // The box is hidden and not destroyed, so the ref stored in collectPop stays good for the next
    // time.
    auto ok = [popRef] {
        if (GameObject* p = popRef.get()) p->SetActive(false);
    };
    Button(s, "OK", popPanel, {0, -160}, "OK", ok);
    pop->AddComponent<BackButton>()->close = ok;
    pop->SetActive(false);

    link->collectBtn = collect->ref();
    link->shareBtn = share->ref();
    link->description = description->ref<UIText>();
    link->collectPop = pop->ref();
    if (menuWin) link->menuWin = menuWin->ref();
    page->SetActive(false);
    return link;
}

// Fills in just the words and sprites; the load time and the failure switches are set by
// DesktopServiceSet from its options.
HouseAdNetwork::Settings HouseAdverts() {
    HouseAdNetwork::Settings s;
    s.cards = {
        {"ad_card_pets", "Free the pets!",
         "Pellina's kittens are stuck in bubbles.\nPop the bubbles around them in hundreds of levels."},
        {"ad_card_powerups", "Light the lamps",
         "Pop colours to fill the lamps,\nthen fire power-ups that sweep the board."},
        {"ad_card_map", "Travel across Sugarvale",
         "Three stars on every level?\nClimb the leaderboard of total stars."},
    };
    s.bannerSprite = "ad_banner";
    s.bannerText = "Glimmerpop: free the pets of Sugarvale!";
    s.timerSprite = "ad_timer";
    s.closeSprite = "ad_close";
    s.skipSprite = "ad_skip";
    return s;
}

// Reads a comma-separated list, as in "banner,rewarded". Words must match exactly, with no spaces
// around them. On an unknown word it puts that word in bad and returns false, but the types read
// before it are already in out, which is never cleared here. Repeated words collapse in the set.
bool ParseAdTypes(const std::string& text, std::set<AdType>& out, std::string& bad) {
    size_t start = 0;
    // The test includes the end of the text, so an empty text or a trailing comma yields an empty
    // word and fails. After the last word start becomes size + 1, which ends the loop:
    // "banner,rewarded" goes through 0, 7 and 16.
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        if (word == "banner")
            out.insert(AdType::Banner);
        else if (word == "interstitial")
            out.insert(AdType::Interstitial);
        else if (word == "rewarded")
            out.insert(AdType::Rewarded);
        else {
            bad = word;
            return false;
        }
        start = end + 1;
    }
    return true;
}

// The Context gets plain pointers while this object keeps ownership, and the game is held by
// reference, so the game must outlive this set.
DesktopServiceSet::DesktopServiceSet(Context& game, const DesktopServiceOptions& o) : game_(game) {
    HouseAdNetwork::Settings ads = HouseAdverts();
    ads.loadSeconds = o.adLoadSeconds;
    ads.failing = o.adFailing;
    ads.failConfiguration = o.adConfigurationFails;
    ads_ = std::make_unique<HouseAdNetwork>(std::move(ads));
    const char* user = std::getenv("USER");
    // USER may be unset or empty; both cases give the name "You".
    leaderboard_ = std::make_unique<LocalLeaderboard>(o.saveFile, user && *user ? user : "You");
    // scene_ is read when the leaderboard is shown, not when this is set, so the screen opens in
    // the scene current at that moment. With a null scene nothing is shown.
    leaderboard_->presenter = [this](const std::string&, const std::vector<LocalLeaderboard::Entry>& best) {
        ShowLeaderboardScreen(scene_, best);
    };
    share_ = std::make_unique<ClipboardShareSheet>();
    share_->confirm = [this](bool copied) {
        if (scene_) Toast::Show(*scene_, copied ? "Link copied: paste it to a friend!" : "Could not reach the clipboard");
    };
    urls_ = std::make_unique<SdlUrlOpener>();
    // Cuts the game clock's time down to whole units. Analytics and notifications both get this
    // clock, so they agree with the game's own time.
    LocalClock clock = [&game] { return static_cast<int64_t>(game.clock().Now()); };
    analytics_ = std::make_unique<JsonLinesAnalytics>(o.dataDir + "/analytics.jsonl", clock);
    notifications_ = std::make_unique<DesktopNotifications>(o.saveFile, clock, "Glimmerpop");
    push_ = std::make_unique<DesktopPushMessaging>();
    game.SetAds(ads_.get());
    game.SetLeaderboard(leaderboard_.get());
    game.SetShareSheet(share_.get());
    game.SetUrls(urls_.get());
    game.SetAnalytics(analytics_.get());
    game.SetNotifications(notifications_.get());
    game.SetPush(push_.get());
    // Comes last, so that whatever reacts to a link at once finds the services already registered.
    for (const std::string& link : o.links) game.deepLinks().Deliver(link);
}

// This body runs before the members are destroyed, so the Context lets go of each pointer while
// its service still exists.
DesktopServiceSet::~DesktopServiceSet() {
    game_.SetAds(nullptr);
    game_.SetLeaderboard(nullptr);
    game_.SetShareSheet(nullptr);
    game_.SetUrls(nullptr);
    game_.SetAnalytics(nullptr);
    game_.SetNotifications(nullptr);
    game_.SetPush(nullptr);
}

// scene_ is a plain pointer that does not notice when its scene goes away, so call this at each
// change of scene.
void DesktopServiceSet::ShowIn(Scene* scene) {
    scene_ = scene;
    ads_->ShowIn(scene);
}

// Meant to be called regularly while the game runs; the notifications are the one service polled
// here.
void DesktopServiceSet::Frame() { notifications_->Poll(); }

}  // namespace gp::content
