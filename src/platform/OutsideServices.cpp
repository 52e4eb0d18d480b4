// Where the game finds each outside service: the one set by the
// application, else a recording double that answers at once, so code that
// runs without the application (tests, tools) never meets a missing one.
#include "platform/DeepLinks.h"
#include "platform/RecordingServices.h"

namespace gp {

namespace {
// `current` is not owned: whoever sets it must keep it alive until it is replaced or set to null.
// Setting null brings `fallback` back, together with whatever it has recorded so far.
template <class Service, class Default>
struct Slot {
    Service* current = nullptr;
    Default fallback;
    Service& Get() { return current ? *current : fallback; }
};

// A static inside the function is built on first call, so this also works from another file's
// static initialisers, whatever order those run in. The accessors below follow the same pattern.
Slot<AdNetwork, RecordingAdNetwork>& Ads() {
    static Slot<AdNetwork, RecordingAdNetwork> s;
    return s;
}
Slot<LeaderboardService, RecordingLeaderboard>& Boards() {
    static Slot<LeaderboardService, RecordingLeaderboard> s;
    return s;
}
Slot<ShareSheet, RecordingShareSheet>& Sheets() {
    static Slot<ShareSheet, RecordingShareSheet> s;
    return s;
}
Slot<UrlOpener, RecordingUrlOpener>& Urls() {
    static Slot<UrlOpener, RecordingUrlOpener> s;
    return s;
}
Slot<PushMessaging, RecordingPushMessaging>& Push() {
    static Slot<PushMessaging, RecordingPushMessaging> s;
    return s;
}
Slot<AnalyticsService, RecordingAnalytics>& Analytics() {
    static Slot<AnalyticsService, RecordingAnalytics> s;
    return s;
}
Slot<LocalNotifications, RecordingNotifications>& Notifications() {
    static Slot<LocalNotifications, RecordingNotifications> s;
    return s;
}
}  // namespace

// Without a default case, compilers that check enum switches can point out a value added to
// AdType; "?" is reached just by values outside the three.
const char* AdTypeName(AdType type) {
    switch (type) {
        case AdType::Banner: return "banner";
        case AdType::Interstitial: return "interstitial";
        case AdType::Rewarded: return "rewarded";
    }
    return "?";
}

AdNetwork& AdNetwork::Current() { return Ads().Get(); }
void AdNetwork::SetCurrent(AdNetwork* n) { Ads().current = n; }
LeaderboardService& LeaderboardService::Current() { return Boards().Get(); }
void LeaderboardService::SetCurrent(LeaderboardService* s) { Boards().current = s; }
ShareSheet& ShareSheet::Current() { return Sheets().Get(); }
void ShareSheet::SetCurrent(ShareSheet* s) { Sheets().current = s; }
UrlOpener& UrlOpener::Current() { return Urls().Get(); }
void UrlOpener::SetCurrent(UrlOpener* o) { Urls().current = o; }
PushMessaging& PushMessaging::Current() { return Push().Get(); }
void PushMessaging::SetCurrent(PushMessaging* s) { Push().current = s; }
AnalyticsService& AnalyticsService::Current() { return Analytics().Get(); }
void AnalyticsService::SetCurrent(AnalyticsService* s) { Analytics().current = s; }
LocalNotifications& LocalNotifications::Current() { return Notifications().Get(); }
void LocalNotifications::SetCurrent(LocalNotifications* s) { Notifications().current = s; }

DeepLinks& DeepLinks::Current() {
    static DeepLinks links;
    return links;
}

// The listener is added before the replay, so the links that came while nobody listened reach it
// inside this call, before the caller has the id.
int DeepLinks::Subscribe(std::function<void(const std::string&)> listener) {
    const int id = received_.Add(std::move(listener));
    // The links are moved to a local first: a listener that calls Deliver or Clear during the
    // replay changes waiting_, not the list being walked. The clear() is needed because a
    // moved-from container has no specified content.
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (auto& link : waiting) received_.Invoke(link);
    return id;
}

void DeepLinks::Unsubscribe(int id) { received_.Remove(id); }

// Links wait in order of arrival: "a" then "b" delivered with no listener reach the first
// subscriber as "a", "b".
void DeepLinks::Deliver(const std::string& link) {
    if (received_.HasListeners())
        received_.Invoke(link);
    else
        waiting_.push_back(link);
}

// Waiting links go too, so a later first subscriber is not handed links from before the clear.
void DeepLinks::Clear() {
    received_.Clear();
    waiting_.clear();
}

}  // namespace gp
