#pragma once
// The screens of the outside services, drawn with the game's art: the
// share page, the local leaderboard's screen, the house adverts' cards,
// and the desktop's set of outside services the application installs.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/AdNetwork.h"
#include "platform/HouseAdNetwork.h"
#include "platform/LocalNotifications.h"

namespace gp {
class Context;
class GameObject;
class Scene;
class dynamicLink;
class LocalLeaderboard;
class ClipboardShareSheet;
class SdlUrlOpener;
class JsonLinesAnalytics;
class DesktopNotifications;
class DesktopPushMessaging;
}  // namespace gp

namespace gp::content {

// The share page "sharePage" (hidden) on `canvas`, with its buttons
// "shareLink", "collectGems" and "Close", and its pop-up "collectPop"
// beside it. `menuWin` is the level-complete menu it covers, if any.
dynamicLink* BuildSharePage(Scene& scene, GameObject* canvas, GameObject* menuWin = nullptr);

// The house adverts: the game's cards, banner and the words on them.
HouseAdNetwork::Settings HouseAdverts();

struct DesktopServiceOptions {
    std::string dataDir;                 // the save folder (analytics.jsonl goes there too)
    std::string saveFile;                // the preference file, for the services' own tables
    float adLoadSeconds = 1.0f;
    std::set<AdType> adFailing;
    bool adConfigurationFails = false;
    std::vector<std::string> links;      // deep links the run starts with (--link)
};

// Every outside service of the desktop, the game's (its context's) while
// it lives; it outlives the game's scene.
class DesktopServiceSet final {
public:
    DesktopServiceSet(Context& game, const DesktopServiceOptions& options);
    ~DesktopServiceSet();
    DesktopServiceSet(const DesktopServiceSet&) = delete;
    DesktopServiceSet& operator=(const DesktopServiceSet&) = delete;
    // The scene the services' own screens show in (adverts, the
    // leaderboard, "copied"); nullptr: none, before the scene goes.
    void ShowIn(Scene* scene);
    // Once a frame: notifications that fall due are shown.
    void Frame();

    HouseAdNetwork& adverts() { return *ads_; }

private:
    Context& game_;
    Scene* scene_ = nullptr;
    std::unique_ptr<HouseAdNetwork> ads_;
    std::unique_ptr<LocalLeaderboard> leaderboard_;
    std::unique_ptr<ClipboardShareSheet> share_;
    std::unique_ptr<SdlUrlOpener> urls_;
    std::unique_ptr<JsonLinesAnalytics> analytics_;
    std::unique_ptr<DesktopNotifications> notifications_;
    std::unique_ptr<DesktopPushMessaging> push_;
};

// Parses "banner,interstitial,rewarded" (any of them); false with the bad
// word in `bad`.
bool ParseAdTypes(const std::string& text, std::set<AdType>& out, std::string& bad);

}  // namespace gp::content
