#pragma once
// The desktop's advertising network: it serves the game's own adverts.
// Interstitials and rewarded videos are full-screen cards over everything,
// with a visible countdown and a close button once it has run out; the
// banner is a strip at the bottom of the screen. Loads take a set time and
// can be made to fail, so an advert can be "not ready" as on a phone.
//
// A rewarded card earns its reward when its countdown has run out; closing
// it then reports onRewardValidated (valid). Skipping it before that
// closes it with no reward, as a video closed early does. Every card
// reports onAdClosed as it goes.
//
// The back key on a card does what its one button does: once the
// countdown has run out it closes the card; before that it skips a
// rewarded card (no reward) and does nothing on an interstitial, which
// has no button to press yet. It never reaches the game below.
//
// The cards' pictures and words come from the game (sprite names and texts
// in Settings); this network only lays them out, on a canvas of its own
// that survives scene loads, in the scene it is shown in (ShowIn). Time
// runs with the frames: a driver object in that scene calls Advance every
// frame.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/AdNetwork.h"
#include "platform/Ref.h"

namespace gp {

class GameObject;
class Scene;
class UIText;

struct HouseAdCard {
    std::string sprite;  // full-screen picture
    std::string title;
    std::string text;
};

class HouseAdNetwork final : public AdNetwork {
public:
    struct Settings {
        float configurationSeconds = 0.5f;  // from Initialise to configuration loaded
        float loadSeconds = 1.0f;           // from a load request to available / not available
        bool failConfiguration = false;
        std::set<AdType> failing;           // loads of these types fail (no fill)
        float interstitialSeconds = 3;      // countdown before the close button
        float rewardedSeconds = 5;          // countdown before the reward is earned
        int rewardAmount = 1;
        std::string rewardName = "reward";
        std::vector<HouseAdCard> cards;     // shown in turn; interstitials and videos alike
        std::string bannerSprite;           // strip picture
        std::string bannerText;
        std::string timerSprite;            // disc behind the countdown
        std::string closeSprite;            // the close button
        std::string skipSprite;             // the skip button's backing
        // The words on the cards; "{0}" is the seconds left.
        std::string adLabel = "Ad";
        std::string rewardCountdownText = "Reward in {0}";
        std::string rewardEarnedText = "Reward earned!";
        std::string skipText = "Skip (no reward)";
        float bannerHeight = 150;  // reference units of the 1080 x 1920 canvas
    };

    explicit HouseAdNetwork(Settings settings);
    ~HouseAdNetwork() override;
    // The scene its cards and banner show in (not owned; nullptr: none,
    // and nothing shows).
    void ShowIn(Scene* scene) { scene_ = scene; }

    void Initialise(const AdInitOptions& options) override;
    void RequestBanner(const std::string& tag) override;
    bool IsBannerReady(const std::string& tag) const override;
    void ShowBanner(const std::string& tag, BannerPosition position) override;
    void LoadInterstitial(const std::string& tag) override;
    bool IsInterstitialReady(const std::string& tag) const override;
    void ShowInterstitial(const std::string& tag) override;
    void LoadRewarded(const std::string& tag) override;
    bool IsRewardedReady(const std::string& tag) const override;
    void ShowRewarded(const std::string& tag) override;

    // Moves the network's time on by `seconds` (the driver does it every frame).
    void Advance(float seconds);

    // The full-screen card, while one is shown.
    bool Showing() const { return showing_; }
    AdType ShowingType() const { return showingType_; }
    float SecondsLeft() const { return left_; }
    bool Closable() const { return showing_ && left_ <= 0; }
    // The close button (after the countdown) and the skip button (a
    // rewarded card before it); what the card's buttons call.
    void Close();
    void Skip();
    // The back key was pressed (the driver calls it).
    void BackKey();
    bool HoldsBackKey() const override;
    bool BannerShown() const { return bannerShown_; }
    const Settings& settings() const { return settings_; }
    Settings& settings() { return settings_; }

    // The overlay's objects, by name under the root "HouseAds": "Card"
    // (with "Picture", "Title", "Text", "AdLabel", "Timer", "Close",
    // "Skip") and "Banner".
    GameObject* Overlay() const;

private:
    enum class LoadState { Idle, Loading, Ready };
    Scene* scene_ = nullptr;
    struct Slot {
        LoadState state = LoadState::Idle;
        float left = 0;  // seconds until the load answers
    };
    using Key = std::pair<AdType, std::string>;

    void Load(AdType type, const std::string& tag);
    bool Ready(AdType type, const std::string& tag) const;
    void Show(AdType type, const std::string& tag);
    void Finish(bool earned);
    GameObject* EnsureOverlay();
    void BuildCard(GameObject* root);
    void BuildBanner(GameObject* root);
    void RefreshCard();

    Settings settings_;
    std::map<Key, Slot> slots_;
    bool configuring_ = false;
    float configLeft_ = 0;
    bool showing_ = false;
    AdType showingType_ = AdType::Interstitial;
    std::string showingTag_;
    float left_ = 0;
    size_t nextCard_ = 0;
    int64_t shownFrame_ = -1;     // the frame the card opened in
    int64_t backKeyFrame_ = -1;   // the frame the back key last reached a card
    bool bannerShown_ = false;
    Ref<GameObject> overlay_;
};

}  // namespace gp
