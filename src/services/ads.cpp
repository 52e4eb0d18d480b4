#include "services/ads.h"

#include "play/LevelSession.h"

#include "core/LevelData.h"
#include "core/LevelEditorBase.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/SoleInstance.h"
#include "rules/GameEvent.h"
#include "core/PrefKeys.h"
#include "services/ServiceSettings.h"

namespace gp {

ads* ads::instance = nullptr;
ads::Hooks ads::hooks;

void ads::Awake() {
    if (!ClaimInstance(instance, this)) return;
    scene()->DontDestroyOnLoad(gameObject());
    placement_ = ServiceSettings::Current().adPlacement();
}

void ads::OnEnable() {
    if (instance != this) return;
    network_ = &AdNetwork::Current();
    configLoaded_ = network_->onConfigurationLoaded.Add([this] { OnConfigurationLoaded(); });
    configFailed_ = network_->onConfigurationFailed.Add(
        [](const std::string& error) { Log::Error("adverts: the network's configuration failed: " + error); });
}

void ads::OnDisable() {
    if (!network_) return;
    network_->onConfigurationLoaded.Remove(configLoaded_);
    network_->onConfigurationFailed.Remove(configFailed_);
    network_->onAdAvailable.Remove(available_);
    network_->onAdNotAvailable.Remove(notAvailable_);
    network_->onRewardValidated.Remove(validated_);
    configLoaded_ = configFailed_ = available_ = notAvailable_ = validated_ = 0;
    network_ = nullptr;
}

void ads::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void ads::Start() {
    if (instance != this || !network_) return;
    AdInitOptions options;
    options.appKey = ServiceSettings::Current().adAppKey();
    network_->Initialise(options);  // privacy answers undetermined, no user identifier
}

void ads::OnConfigurationLoaded() {
    Log::Message("adverts: the network is ready");
    // Handlers are added once: re-adding them on every load (as each
    // interstitial load might) would repeat every log line once more per
    // load for the rest of the run.
    if (!validated_) validated_ = network_->onRewardValidated.Add([this](const AdReward& r) { OnRewardValidated(r); });
    if (!available_)
        available_ = network_->onAdAvailable.Add([this](const AdEvent& e) {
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
    AdNetwork& n = AdNetwork::Current();
    if (n.IsBannerReady(placement_)) n.ShowBanner(placement_, BannerPosition::Bottom);
}

void ads::loadInter() { AdNetwork::Current().LoadInterstitial(placement_); }

void ads::showInter() {
    AdNetwork& n = AdNetwork::Current();
    if (n.IsInterstitialReady(placement_))
        n.ShowInterstitial(placement_);
    else
        loadInter();
}

void ads::loadVideo() { AdNetwork::Current().LoadRewarded(placement_); }

void ads::showVideo() {
    AdNetwork& n = AdNetwork::Current();
    if (n.IsRewardedReady(placement_))
        n.ShowRewarded(placement_);
    else
        loadVideo();
}

void ads::OnRewardValidated(const AdReward& r) {
    Log::Message("I got " + std::to_string(r.amount) + " of " + r.name + "   tag=" + r.tag + " IsRewardValid " +
                 (r.valid ? "True" : "False") + " CustomJson: " + r.customJson);
    if (!r.valid) return;
    Log::Message("video is closed");
    rewardApproved = true;
    rewardClosed = true;
}

void ads::Update() {
    if (instance != this || !rewardApproved || !rewardClosed) return;
    rewardApproved = false;
    rewardClosed = false;
    Grant();
    loadVideo();
}

void ads::Grant() {
    if (videoForGems) {
        videoForGems = false;
        keys::gem.Set(keys::gem.Get() + kVideoGems);
        // The shop may have gone meanwhile; its confirmation is a nicety.
        try {
            if (hooks.showAndHideGemWon) hooks.showAndHideGemWon(storePage.get());
        } catch (const std::exception& e) {
            Log::Error(std::string("adverts: the gem shop's confirmation failed: ") + e.what());
        }
        return;
    }
    if (videoForMapGems) {
        videoForMapGems = false;
        keys::gem.Set(keys::gem.Get() + kVideoGems);
        if (GameObject* popup = afterMapReward.get()) {
            popup->SetActive(true);
            StartCoroutine(HideAfter(afterMapReward, kMapRewardSeconds));
        }
        return;
    }
    const int extra = LevelEditorBase::THIS ? LevelEditorBase::THIS->ExtraFailedMoves : 5;
    if (LevelSession* session = LevelSession::In(*scene())) session->AddShots(extra);
    GameEvent::SetGameStatus(GameState::WaitAfterClose);
    if (GameObject* banner = scene()->Find("PreFailedBanner")) {
        banner->SetActive(false);
        if (hooks.goOnFailed) hooks.goOnFailed(banner);
    }
}

Routine ads::HideAfter(Ref<GameObject> popup, float seconds) {
    co_await WaitSeconds(seconds);
    if (GameObject* p = popup.get()) p->SetActive(false);
}

}  // namespace gp
