#pragma once
// The advert controller: the banner, interstitials and rewarded videos
// through the game's advertising network (its context's), all under the
// placement tag of the settings ("default"). The first one created in a
// scene survives scene changes; a later one destroys its own object.
//
// A rewarded video grants one reward, chosen by the purpose its caller
// marked before showVideo(): videoForGems (the gem shop: +10 "gem"), else
// videoForMapGems (the map's reward button: +10 "gem" and its pop-up for
// 3 s), else the continue offer (+ExtraFailedMoves shots and play
// resumes). The purpose goes with the video shown: showVideo takes the
// marks, and a video that is not ready, is closed early or is not valid
// grants nothing and leaves nothing for the next one. The network's
// notification only sets rewardApproved and rewardClosed; the grant
// happens in the next frame update, for the purpose the video was shown for.
#include <functional>
#include <string>

#include "platform/Context.h"
#include "platform/AdNetwork.h"
#include "platform/Component.h"

namespace gp {

class GameObject;

class ads final : public Component {
public:
    // The scene's controller; null when it has none.
    static ads* In(const Scene& scene);

    // What a rewarded video is shown for.
    enum class Purpose { None, ShopGems, MapGems, Continue };

    // Says a short line to the player (the content shows it a moment).
    std::function<void(const std::string&)> tell;

    bool rewardApproved = false;
    bool rewardClosed = false;
    // The marks of the next video's purpose, taken by showVideo.
    bool videoForGems = false;
    Ref<GameObject> storePage;      // the gem shop page that asked for the video
    bool videoForMapGems = false;
    Ref<GameObject> afterMapReward;  // the map's pop-up that confirms the gems

    static constexpr int kVideoGems = 10;
    static constexpr float kMapRewardSeconds = 3;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Start() override;  // initialises the network
    void Update() override;  // grants a validated reward

    void showBanner();
    // The banner is never hidden once shown: these do nothing.
    void hideBanner() {}
    void unHideBanner() {}
    void destroyBanner() {}
    void loadInter();
    void showInter();
    void loadVideo();
    void showVideo();
    // The purpose of the video showing now (None when none shows).
    Purpose shownFor() const { return shownFor_; }

    // When the level-start and level-complete screens load and show
    // interstitials, for n = "levelForAd" (the levels won in this run):
    // the 2nd, 6th, 10th ... won levels end with one.
    static bool InterstitialDue(int n) { return n >= 1 && n % 4 == 1; }
    // The share page follows the 2nd and 5th won levels.
    static bool SharePageDue(int n) { return n == 1 || n == 4; }

    // What the grant calls in screens of other subsystems; the content
    // that makes the controller gives them.
    std::function<void(GameObject* storePage)> showAndHideGemWon;  // the gem shop's confirmation

    const std::string& placement() const { return placement_; }

private:
    void OnConfigurationLoaded();
    void OnRewardValidated(const AdReward& reward);
    void OnClosed(const AdEvent& e);
    void Grant(Purpose purpose);
    Routine HideAfter(Ref<GameObject> popup, float seconds);

    std::string placement_;
    AdNetwork* network_ = nullptr;  // the one subscribed to
    Purpose shownFor_ = Purpose::None;
    int configLoaded_ = 0, configFailed_ = 0, available_ = 0, notAvailable_ = 0, validated_ = 0, closed_ = 0;
};

}  // namespace gp
