#pragma once
// The advertising network the game shows its adverts through: a banner at
// the bottom of the screen, full-screen interstitials and rewarded videos,
// each addressed by a placement tag. Only the operations the game calls and
// the notifications it is told are part of this interface.
//
// Notifications arrive on the main thread, between frames or inside one of
// the calls below (a network that answers at once may notify from inside
// Load...); handlers only set flags, log or grant.
#include <string>

#include "platform/Event.h"

namespace gp {

enum class AdType { Banner, Interstitial, Rewarded };
const char* AdTypeName(AdType type);  // "banner", "interstitial", "rewarded"

enum class BannerPosition { Bottom, Top };

// Three-valued answers to the privacy questions of initialisation.
enum class Consent { Undetermined, Yes, No };

struct AdInitOptions {
    std::string appKey;                              // the network's application identifier
    Consent privacyLawApplies = Consent::Undetermined;
    Consent userConsent = Consent::Undetermined;
    Consent ageRestricted = Consent::Undetermined;
    std::string userId;                              // empty: none
    bool forwardUserId = false;
};

// An advert became available, or failed to load.
struct AdEvent {
    AdType type = AdType::Banner;
    std::string tag;
    std::string error;  // why it failed to load; empty when available
};

// What the network reports when a rewarded video has earned its reward.
struct AdReward {
    int amount = 0;
    std::string name;
    std::string tag;
    bool valid = false;
    std::string customJson;
};

class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    // Answers later with onConfigurationLoaded or onConfigurationFailed.
    virtual void Initialise(const AdInitOptions& options) = 0;

    // Banner of the "smart" size (as wide as the screen).
    virtual void RequestBanner(const std::string& tag) = 0;
    virtual bool IsBannerReady(const std::string& tag) const = 0;
    virtual void ShowBanner(const std::string& tag, BannerPosition position) = 0;

    virtual void LoadInterstitial(const std::string& tag) = 0;
    virtual bool IsInterstitialReady(const std::string& tag) const = 0;
    virtual void ShowInterstitial(const std::string& tag) = 0;

    // A shown rewarded video reports onRewardValidated when it has earned
    // its reward, before it reports onAdClosed; a video closed before that
    // reports only onAdClosed.
    virtual void LoadRewarded(const std::string& tag) = 0;
    virtual bool IsRewardedReady(const std::string& tag) const = 0;
    virtual void ShowRewarded(const std::string& tag) = 0;

    // While a full-screen advert shows, and in the frame the back key
    // closed one, the back key is the advert's and not the game's: on a
    // phone the advert is a screen of its own that takes it.
    virtual bool HoldsBackKey() const { return false; }

    Event<> onConfigurationLoaded;
    Event<std::string> onConfigurationFailed;  // the error
    Event<AdEvent> onAdAvailable;
    Event<AdEvent> onAdNotAvailable;
    Event<AdReward> onRewardValidated;
    // A full-screen advert (interstitial or rewarded video) was closed, by
    // the player or because it could not play on.
    Event<AdEvent> onAdClosed;

};

}  // namespace gp
