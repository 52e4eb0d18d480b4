/*
 * Shows banner, interstitial and rewarded adverts through the context's network and pays out for
 * the rewarded ones. OnEnable adds the configuration handlers and Start initialises the network;
 * once the configuration has loaded, the other handlers are added and the first adverts requested.
 * showVideo fixes what a video is for in shownFor_, a valid reward raises two flags, and Update
 * then grants for that purpose and loads the next video. A video closed without a reward loses its
 * purpose in OnClosed.
 */
#include "services/ads.h"

#include "play/LevelSession.h"

#include "core/LevelData.h"
#include "core/LevelEditorBase.h"
#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/SoleInstance.h"
#include "rules/GameEvent.h"
#include "rules/MenuManager.h"
#include "rules/PlayerProfile.h"
#include "core/PrefKeys.h"
#include "services/ServiceSettings.h"

namespace gp {

ads* ads::In(const Scene& scene) { return scene.Sole<ads>(); }

void ads::Awake() {
    if (!ClaimSole(this)) return;
    scene()->DontDestroyOnLoad(gameObject());
    // Taken once: settings loaded after this point do not change the placement.
    placement_ = ServiceSettings::Of(context()).adPlacement();
}

void ads::OnEnable() {
    if (In(*scene()) != this) return;
    network_ = &context().ads();
    configLoaded_ = network_->onConfigurationLoaded.Add([this] { OnConfigurationLoaded(); });
    configFailed_ = network_->onConfigurationFailed.Add(
        [](const std::string& error) { Log::Error("adverts: the network's configuration failed: " + error); });
}

void ads::OnDisable() {
    // Null for a copy that OnEnable turned away, which has no handlers to remove.
    if (!network_) return;
    network_->onConfigurationLoaded.Remove(configLoaded_);
    network_->onConfigurationFailed.Remove(configFailed_);
    network_->onAdAvailable.Remove(available_);
    network_->onAdNotAvailable.Remove(notAvailable_);
    network_->onRewardValidated.Remove(validated_);
    network_->onAdClosed.Remove(closed_);
    // Zero means not subscribed. Without this reset OnConfigurationLoaded would take the old ids
    // for live handlers and add none after the component is enabled again.
    configLoaded_ = configFailed_ = available_ = notAvailable_ = validated_ = closed_ = 0;
    network_ = nullptr;
}

void ads::OnDestroy() { ReleaseSole(this); }

void ads::Start() {
    // OnEnable has to come first, as it sets network_ and adds the handlers that hear how the
    // initialisation ends.
    if (In(*scene()) != this || !network_) return;
    AdInitOptions options;
    options.appKey = ServiceSettings::Of(context()).adAppKey();
    network_->Initialise(options);  // privacy answers undetermined, no user identifier
}

void ads::OnConfigurationLoaded() {
    Log::Message("adverts: the network is ready");
    // Handlers are added once: re-adding them on every load (as each
    // interstitial load might) would repeat every log line once more per
    // load for the rest of the run.
    if (!validated_) validated_ = network_->onRewardValidated.Add([this](const AdReward& r) { OnRewardValidated(r); });
    if (!closed_) closed_ = network_->onAdClosed.Add([this](const AdEvent& e) { OnClosed(e); });
    if (!available_)
        available_ = network_->onAdAvailable.Add([this](const AdEvent& e) {
            // Runs for whichever type of advert became available; showBanner does nothing unless a
            // banner is ready.
            Log::Message(std::string("ad available ") + AdTypeName(e.type) + " " + e.tag);
            showBanner();
        });
    if (!notAvailable_)
        notAvailable_ = network_->onAdNotAvailable.Add([](const AdEvent& e) {
            Log::Message(AdTypeName(e.type));
            Log::Message(std::string("ad Failed to load ") + AdTypeName(e.type) + " " + e.error);
        });
    network_->RequestBanner(placement_);
    loadInter();
    loadVideo();
}

void ads::showBanner() {
    AdNetwork& n = context().ads();
    if (n.IsBannerReady(placement_)) n.ShowBanner(placement_, BannerPosition::Bottom);
}

void ads::loadInter() { context().ads().LoadInterstitial(placement_); }

void ads::showInter() {
    AdNetwork& n = context().ads();
    // With none ready this call only asks for one; it is not shown on arrival but waits for the
    // next call.
    if (n.IsInterstitialReady(placement_))
        n.ShowInterstitial(placement_);
    else
        loadInter();
}

void ads::loadVideo() { context().ads().LoadRewarded(placement_); }

// Shop gems go before map gems if both marks are set, and with neither the video pays for a
// continue. The choice reaches shownFor_ only when a video is really about to be shown.
void ads::showVideo() {
    // The marks go with this video, shown or not: a video that could not
    // be shown leaves nothing for the next one.
    const Purpose purpose = videoForGems ? Purpose::ShopGems : videoForMapGems ? Purpose::MapGems : Purpose::Continue;
    videoForGems = false;
    videoForMapGems = false;
    AdNetwork& n = context().ads();
    // shownFor_ stays set while a video plays and until Update has taken its reward, so a second
    // request cannot replace the purpose of the first.
    if (shownFor_ != Purpose::None || !n.IsRewardedReady(placement_)) {
        Log::Message("rewarded video: none ready; nothing is shown");
        // The button said it would play one: it says why not, and asks again.
        if (tell) tell(shownFor_ != Purpose::None ? "A video is already playing" : "No video is ready yet: try again in a moment");
        loadVideo();
        return;
    }
    // Set before the call, so a handler that runs during it already finds the purpose.
    shownFor_ = purpose;
    n.ShowRewarded(placement_);
}

void ads::OnRewardValidated(const AdReward& r) {
    Log::Message("I got " + std::to_string(r.amount) + " of " + r.name + "   tag=" + r.tag + " IsRewardValid " +
                 (r.valid ? "True" : "False") + " CustomJson: " + r.customJson);
    // An invalid reward raises no flag, which leaves it to OnClosed to clear the purpose.
    if (!r.valid) return;
    Log::Message("video is closed");
    rewardApproved = true;
    rewardClosed = true;
}

void ads::OnClosed(const AdEvent& e) {
    // Closed without its reward (skipped, or it could not play on): its purpose goes with it.
    if (e.type != AdType::Rewarded || rewardApproved) return;
    shownFor_ = Purpose::None;
    loadVideo();  // the next one, as after a reward
}

void ads::Update() {
    if (In(*scene()) != this || !rewardApproved || !rewardClosed) return;
    // Flags and purpose are cleared before Grant, so one reward is paid once and a purpose set by
    // something Grant calls is not wiped afterwards.
    rewardApproved = false;
    rewardClosed = false;
    const Purpose purpose = shownFor_;
    shownFor_ = Purpose::None;
    Grant(purpose);
    loadVideo();
}

void ads::Grant(Purpose purpose) {
    switch (purpose) {
        case Purpose::None:
            Log::Error("rewarded video: a reward with no video shown for it; nothing is granted");
            return;
        case Purpose::ShopGems:
            PlayerProfile::Of(context()).AddGems(kVideoGems);
            // Saved before any popup or callback is touched, so trouble there cannot cost the
            // player the gems.
            context().prefs().Save();
            // The shop may have gone meanwhile; its confirmation is a nicety.
            try {
                if (showAndHideGemWon) showAndHideGemWon(storePage.get());
            } catch (const std::exception& e) {
                // Caught here so that Update still reaches its loadVideo call.
                Log::Error(std::string("adverts: the gem shop's confirmation failed: ") + e.what());
            }
            return;
        case Purpose::MapGems:
            PlayerProfile::Of(context()).AddGems(kVideoGems);
            context().prefs().Save();
            // The popup is optional: the gems are already granted and saved without it.
            if (GameObject* popup = afterMapReward.get()) {
                popup->SetActive(true);
                StartCoroutine(HideAfter(afterMapReward, kMapRewardSeconds));
            }
            return;
        case Purpose::Continue:
            if (!LevelSession::In(*scene())) {
                Log::Message("rewarded video: the level it was shown for has gone; nothing is granted");
                return;
            }
            MenuManager::GrantContinue(*scene());
            return;
    }
}

// Holds a Ref and asks it again after the wait, since the popup may be gone by then.
Routine ads::HideAfter(Ref<GameObject> popup, float seconds) {
    co_await WaitSeconds(seconds);
    if (GameObject* p = popup.get()) p->SetActive(false);
}

}  // namespace gp
