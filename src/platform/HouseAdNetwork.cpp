/*
 * Serves the game's own adverts as UI objects built in code and driven by a clock. A load puts the
 * slot of its type and tag into Loading; Advance, called each frame by the driver component,
 * counts it down and reports the answer through events. Showing an interstitial or rewarded card
 * spends its Ready slot and starts a countdown, and RefreshCard copies the state onto the card's
 * objects. The buttons and the back key both end in Finish, which hides the card and reports. The
 * overlay is built on first need, so ShowIn has to name a scene before anything can run or show.
 */
#include "platform/HouseAdNetwork.h"

#include <cmath>

#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SpriteLibrary.h"
#include "platform/Time.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIRect.h"
#include "platform/UIText.h"

namespace gp {

namespace {

// Moves the network's clock on with the frames.
class HouseAdDriver final : public Component {
public:
    // Set when the overlay is built and cleared by the network's destructor, so the driver can
    // outlive the network.
    HouseAdNetwork* network = nullptr;
    void Update() override {
        if (!network) return;
        // The key is judged before time moves on, so against the countdown as last drawn: with
        // 0.01 s left on a rewarded card it still skips, with no reward.
        if (Input::GetKeyDown(KeyCode::Escape)) network->BackKey();
        network->Advance(Time::deltaTime);
    }
};

// Puts the seconds, rounded up, in place of the first "{0}"; text without one comes back
// unchanged. 2.1 reads as 3, and 0 appears only when the time has run out.
std::string WithSeconds(const std::string& text, float seconds) {
    std::string out = text;
    const auto at = out.find("{0}");
    if (at != std::string::npos) out.replace(at, 3, std::to_string(static_cast<int>(std::ceil(seconds))));
    return out;
}

GameObject* Box(Scene& s, const std::string& name, GameObject* parent, Vector2 pos, Vector2 size) {
    GameObject* o = s.CreateObject(name, parent);
    o->SetLocalPosition({pos.x, pos.y, 0});
    o->AddComponent<UIRect>(size);
    return o;
}

UIText* Label(Scene& s, const std::string& name, GameObject* parent, Vector2 pos, Vector2 size, float fontSize) {
    auto* t = Box(s, name, parent, pos, size)->AddComponent<UIText>();
    t->fontSize = fontSize;
    t->bold = true;
    t->outline = true;
    t->outlineColor = Color(0, 0, 0, 0.85f);
    return t;
}

// With preserveAspect off the picture fills its rectangle whatever its own proportions.
UIImage* Picture(GameObject* o, const std::string& sprite) {
    auto* img = o->AddComponent<UIImage>(SpriteLibrary::Get(sprite));
    img->preserveAspect = false;
    return img;
}

}  // namespace

HouseAdNetwork::HouseAdNetwork(Settings settings) : settings_(std::move(settings)) {}

HouseAdNetwork::~HouseAdNetwork() {
    if (bannerShown_) Canvas::Reserve(0, 0);  // the strip goes back to the game
    if (GameObject* o = overlay_.get()) {
        // Destroy takes effect at the end of the frame, so the driver may still get an Update
        // after this; the null pointer makes that one return at once.
        if (auto* d = o->GetComponent<HouseAdDriver>()) d->network = nullptr;
        if (Scene* s = o->scene()) s->Destroy(o);
    }
}

GameObject* HouseAdNetwork::Overlay() const { return overlay_.get(); }

// Returns the living overlay or builds a new one, also when the old one is already marked for
// destruction; nullptr without a scene. Initialise and Load call it too, although they show
// nothing, because the driver that moves the clock sits on this root. scene_ is read only when
// building, so a later ShowIn does not move an existing overlay.
GameObject* HouseAdNetwork::EnsureOverlay() {
    if (GameObject* o = overlay_.get(); o && !o->pendingDestroy()) return o;
    Scene* s = scene_;
    if (!s) return nullptr;
    GameObject* root = s->CreateObject("HouseAds");
    s->DontDestroyOnLoad(root);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = 1000;
    canvas->wholeScreen = true;  // the game lays itself out clear of the banner
    root->AddComponent<HouseAdDriver>()->network = this;
    BuildBanner(root);
    BuildCard(root);
    overlay_ = root->ref();
    return root;
}

void HouseAdNetwork::BuildBanner(GameObject* root) {
    Scene& s = *root->scene();
    const float h = settings_.bannerHeight;
    // Positions are centres measured from the middle of the canvas: with a height of 1920 and a
    // strip of 150, y is -960 + 75 = -885, which puts the strip's lower edge on the canvas edge.
    GameObject* banner = Box(s, "Banner", root, {0, -Canvas::kReferenceHeight / 2 + h / 2}, {Canvas::kReferenceWidth, h});
    Picture(banner, settings_.bannerSprite)->raycastTarget = true;
    UIText* text = Label(s, "Text", banner, {40, 0}, {700, h * 0.8f}, h * 0.26f);
    text->text = settings_.bannerText;
    UIText* ad = Label(s, "AdLabel", banner, {-Canvas::kReferenceWidth / 2 + 40, h / 2 - 22}, {60, 34}, 24);
    ad->text = settings_.adLabel;
    banner->SetActive(bannerShown_);
}

void HouseAdNetwork::BuildCard(GameObject* root) {
    Scene& s = *root->scene();
    const float w = Canvas::kReferenceWidth, h = Canvas::kReferenceHeight;
    // Four times the reference size, so the dark backing still covers the screen where its
    // proportions differ from the canvas's.
    GameObject* card = Box(s, "Card", root, {0, 0}, {w * 4, h * 4});
    card->AddComponent<UIImage>()->SetColor(Color(0.02f, 0.02f, 0.06f, 0.92f));
    GameObject* picture = Box(s, "Picture", card, {0, 0}, {w, h});
    // Only a starting picture: Show puts in the picture, title and text of the card whose turn it
    // is.
    Picture(picture, settings_.cards.empty() ? "" : settings_.cards[0].sprite)->raycastTarget = false;
    Label(s, "Title", card, {0, 640}, {960, 180}, 96)->SetColor(Color(1, 0.92f, 0.5f));
    // The words on a band of their own: over the picture they were hard to read.
    GameObject* band = Box(s, "TextBand", card, {0, -690}, {w, 280});
    auto* shade = band->AddComponent<UIImage>();
    shade->SetColor(Color(0.02f, 0.02f, 0.1f, 0.72f));
    shade->raycastTarget = false;
    Label(s, "Text", card, {0, -690}, {960, 240}, 46);
    UIText* ad = Label(s, "AdLabel", card, {-w / 2 + 70, h / 2 - 60}, {110, 60}, 36);
    ad->text = settings_.adLabel;

    GameObject* timer = Box(s, "Timer", card, {w / 2 - 100, h / 2 - 100}, {130, 130});
    Picture(timer, settings_.timerSprite)->raycastTarget = false;
    Label(s, "Seconds", timer, {0, 0}, {130, 130}, 60);
    // Right-aligned beside the timer: the caption's right edge is at 140 + 220 = 360 and the
    // disc's left edge at 440 - 65 = 375, in units from the centre.
    GameObject* caption = Box(s, "Caption", card, {w / 2 - 400, h / 2 - 100}, {440, 80});
    auto* captionText = caption->AddComponent<UIText>();
    captionText->fontSize = 36;
    captionText->bold = true;
    captionText->outline = true;
    captionText->alignment = TextAlignment::Right;

    // Takes the same place as the timer; RefreshCard keeps just one of the two active, depending
    // on whether the countdown has run out.
    GameObject* close = Box(s, "Close", card, {w / 2 - 100, h / 2 - 100}, {130, 130});
    Picture(close, settings_.closeSprite);
    close->AddComponent<UIButton>()->onClick.AddListener([this] { Close(); });
    close->SetActive(false);

    GameObject* skip = Box(s, "Skip", card, {0, -h / 2 + 90}, {520, 110});
    Picture(skip, settings_.skipSprite);
    Label(s, "Label", skip, {0, 0}, {500, 100}, 40)->text = settings_.skipText;
    skip->AddComponent<UIButton>()->onClick.AddListener([this] { Skip(); });
    card->SetActive(false);
}

// Brings the card's objects in line with showing_, showingType_ and left_. It runs every frame
// through Advance, so SetActive is called only where the flag really differs. The objects are
// found by name, so the names here must match those in BuildCard.
void HouseAdNetwork::RefreshCard() {
    GameObject* root = overlay_.get();
    if (!root) return;
    GameObject* card = root->Find("Card");
    if (!card) return;
    if (card->activeSelf() != showing_) card->SetActive(showing_);
    if (!showing_) return;
    const bool rewarded = showingType_ == AdType::Rewarded;
    const bool done = left_ <= 0;
    if (GameObject* t = card->Find("Timer")) {
        if (t->activeSelf() == done) t->SetActive(!done);
        if (auto* text = t->Find("Seconds") ? t->Find("Seconds")->GetComponent<UIText>() : nullptr)
            text->text = WithSeconds("{0}", left_);
    }
    if (GameObject* c = card->Find("Close"); c && c->activeSelf() != done) c->SetActive(done);
    // Skip is offered only while a reward can still be lost: on a rewarded card before its
    // countdown ends.
    if (GameObject* k = card->Find("Skip"); k && k->activeSelf() != (rewarded && !done)) k->SetActive(rewarded && !done);
    if (GameObject* c = card->Find("Caption"))
        if (auto* text = c->GetComponent<UIText>())
            text->text = !rewarded ? "" : done ? settings_.rewardEarnedText : WithSeconds(settings_.rewardCountdownText, left_);
}

void HouseAdNetwork::Initialise(const AdInitOptions&) {
    EnsureOverlay();
    configuring_ = true;
    configLeft_ = settings_.configurationSeconds;
    // With no delay set, the answer comes inside this call, so handlers must be attached before
    // Initialise. Load does the same.
    if (configLeft_ <= 0) Advance(0);
}

void HouseAdNetwork::Load(AdType type, const std::string& tag) {
    EnsureOverlay();
    // The first request for a type and tag creates its slot, which starts Idle.
    Slot& slot = slots_[{type, tag}];
    if (slot.state != LoadState::Idle) return;  // already loading or ready
    slot.state = LoadState::Loading;
    slot.left = settings_.loadSeconds;
    if (slot.left <= 0) Advance(0);
}

// Looks the slot up with find, so asking about a tag never requested adds no slot and gives false.
bool HouseAdNetwork::Ready(AdType type, const std::string& tag) const {
    auto it = slots_.find({type, tag});
    return it != slots_.end() && it->second.state == LoadState::Ready;
}

void HouseAdNetwork::RequestBanner(const std::string& tag) { Load(AdType::Banner, tag); }
bool HouseAdNetwork::IsBannerReady(const std::string& tag) const { return Ready(AdType::Banner, tag); }
void HouseAdNetwork::LoadInterstitial(const std::string& tag) { Load(AdType::Interstitial, tag); }
bool HouseAdNetwork::IsInterstitialReady(const std::string& tag) const { return Ready(AdType::Interstitial, tag); }
void HouseAdNetwork::LoadRewarded(const std::string& tag) { Load(AdType::Rewarded, tag); }
bool HouseAdNetwork::IsRewardedReady(const std::string& tag) const { return Ready(AdType::Rewarded, tag); }

// Unlike a card, the banner does not use up its slot: it stays Ready, so this can be called again
// to move the strip, and a further RequestBanner for that tag is ignored.
void HouseAdNetwork::ShowBanner(const std::string& tag, BannerPosition position) {
    if (!Ready(AdType::Banner, tag)) return;
    GameObject* root = EnsureOverlay();
    if (!root) return;
    bannerShown_ = true;
    // The game keeps the banner's strip clear from now on.
    const bool bottom = position == BannerPosition::Bottom;
    // The first argument is the strip kept clear at the bottom, the second the one at the top; one
    // of them is always 0.
    Canvas::Reserve(bottom ? settings_.bannerHeight : 0, bottom ? 0 : settings_.bannerHeight);
    if (GameObject* b = root->Find("Banner")) {
        const float h = settings_.bannerHeight;
        const float y = (position == BannerPosition::Bottom ? -1 : 1) * (Canvas::kReferenceHeight / 2 - h / 2);
        b->SetLocalPosition({0, y, 0});
        b->SetActive(true);
    }
}

void HouseAdNetwork::ShowInterstitial(const std::string& tag) { Show(AdType::Interstitial, tag); }
void HouseAdNetwork::ShowRewarded(const std::string& tag) { Show(AdType::Rewarded, tag); }

void HouseAdNetwork::Show(AdType type, const std::string& tag) {
    if (showing_ || !Ready(type, tag)) return;
    GameObject* root = EnsureOverlay();
    if (!root) {
        Log::Error("house adverts: no scene to show the " + std::string(AdTypeName(type)) + " in");
        return;
    }
    // Done only once there is an overlay: when no scene is set, the advert stays Ready and can be
    // shown later.
    slots_[{type, tag}].state = LoadState::Idle;  // shown once; the game loads the next
    showing_ = true;
    shownFrame_ = Time::frameCount;
    showingType_ = type;
    showingTag_ = tag;
    left_ = type == AdType::Rewarded ? settings_.rewardedSeconds : settings_.interstitialSeconds;
    if (GameObject* card = root->Find("Card"); card && !settings_.cards.empty()) {
        // The counter runs on across both card types and wraps by the remainder: three cards come
        // as 0, 1, 2, 0.
        const HouseAdCard& c = settings_.cards[nextCard_++ % settings_.cards.size()];
        if (GameObject* p = card->Find("Picture"))
            if (auto* img = p->GetComponent<UIImage>()) img->sprite = SpriteLibrary::Get(c.sprite);
        if (GameObject* t = card->Find("Title")) t->GetComponent<UIText>()->text = c.title;
        if (GameObject* t = card->Find("Text")) t->GetComponent<UIText>()->text = c.text;
    }
    RefreshCard();
}

// Refuses while the countdown runs, so a rewarded card that gets past this check has earned its
// reward.
void HouseAdNetwork::Close() {
    if (!showing_ || left_ > 0) return;
    Finish(showingType_ == AdType::Rewarded);
}

void HouseAdNetwork::Skip() {
    if (!showing_ || showingType_ != AdType::Rewarded || left_ <= 0) return;
    Finish(false);
}

void HouseAdNetwork::BackKey() {
    // The press that opened the card (a back key that led to it) is not for it.
    if (!showing_ || Time::frameCount == shownFrame_) return;
    // Noted even when the press does nothing, and before the card can close, since HoldsBackKey
    // relies on it.
    backKeyFrame_ = Time::frameCount;
    if (Closable())
        Close();
    else
        Skip();  // a rewarded card only
}

// The frame check covers the press that has just closed the card: showing_ is already false, but
// the game must not act on the same key in that frame.
bool HouseAdNetwork::HoldsBackKey() const { return showing_ || backKeyFrame_ == Time::frameCount; }

// The card is hidden before the handlers run, and a reward is reported ahead of the close.
void HouseAdNetwork::Finish(bool earned) {
    showing_ = false;
    const std::string tag = showingTag_;
    RefreshCard();
    if (earned) onRewardValidated.Invoke({settings_.rewardAmount, settings_.rewardName, tag, true, "{}"});
    onAdClosed.Invoke({showingType_, tag, ""});
}

// Moves three clocks on: configuration, loads, then the card's countdown. Zero seconds is a valid
// step, used to answer waits that have no length.
void HouseAdNetwork::Advance(float seconds) {
    if (configuring_) {
        configLeft_ -= seconds;
        if (configLeft_ <= 0) {
            // Cleared before the event, so a handler that leads back into Advance does not report
            // the configuration twice.
            configuring_ = false;
            if (settings_.failConfiguration)
                onConfigurationFailed.Invoke("the house advert network is switched off");
            else
                onConfigurationLoaded.Invoke();
        }
    }
    // Answers are collected first: a handler may start another load.
    std::vector<Key> answered;
    for (auto& [key, slot] : slots_) {
        if (slot.state != LoadState::Loading) continue;
        slot.left -= seconds;
        if (slot.left <= 0) answered.push_back(key);
    }
    for (const Key& key : answered) {
        Slot& slot = slots_[key];
        if (settings_.failing.count(key.first)) {
            // Set before the event, so a handler can ask for the same advert again; a slot still
            // Loading would ignore the request.
            slot.state = LoadState::Idle;
            onAdNotAvailable.Invoke({key.first, key.second, "no house advert to fill this request"});
        } else {
            // Set before the event, so a handler may show the advert straight away.
            slot.state = LoadState::Ready;
            onAdAvailable.Invoke({key.first, key.second, ""});
        }
    }
    if (showing_ && left_ > 0) {
        left_ -= seconds;
        // Kept from going below zero: 0.01 s left less a 0.016 s frame gives 0, the value at which
        // the card becomes closable.
        if (left_ < 0) left_ = 0;
    }
    RefreshCard();
}

}  // namespace gp
