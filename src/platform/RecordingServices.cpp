/*
 * Answers service requests from memory: a call is written down first, then its outcome is worked
 * out from the settable fields and reported before the call returns. Listeners and callbacks
 * therefore run inside the request and already find it in the record. Advert loads of the three
 * types share Load, which keeps the ready set that the Is...Ready queries read and that showing a
 * full-screen advert uses up.
 */
#include "platform/RecordingServices.h"

#include <algorithm>

namespace gp {

namespace {
std::string Call(const char* op, const std::string& tag) { return std::string(op) + " " + tag; }
}  // namespace

void RecordingAdNetwork::Initialise(const AdInitOptions& options) {
    lastInit = options;
    calls.push_back("Initialise");
    if (failConfiguration)
        onConfigurationFailed.Invoke("configuration failed (recording network)");
    else
        onConfigurationLoaded.Invoke();
}

// Adds no line of its own, as the public callers have already recorded theirs. The ready set
// changes before the event fires, so a listener that asks about readiness gets the new answer. A
// failing load also takes away readiness left by an earlier one.
void RecordingAdNetwork::Load(AdType type, const std::string& tag) {
    if (failing.count(type)) {
        ready_.erase({type, tag});
        onAdNotAvailable.Invoke({type, tag, "no fill (recording network)"});
        return;
    }
    ready_.insert({type, tag});
    onAdAvailable.Invoke({type, tag, ""});
}

void RecordingAdNetwork::RequestBanner(const std::string& tag) {
    calls.push_back(Call("RequestBanner", tag));
    Load(AdType::Banner, tag);
}
bool RecordingAdNetwork::IsBannerReady(const std::string& tag) const { return ready_.count({AdType::Banner, tag}) > 0; }
void RecordingAdNetwork::ShowBanner(const std::string& tag, BannerPosition position) {
    // Gives, for example, "ShowBanner home bottom"; the banner stays ready afterwards.
    calls.push_back(Call("ShowBanner", tag) + (position == BannerPosition::Bottom ? " bottom" : " top"));
}

void RecordingAdNetwork::LoadInterstitial(const std::string& tag) {
    calls.push_back(Call("LoadInterstitial", tag));
    Load(AdType::Interstitial, tag);
}
bool RecordingAdNetwork::IsInterstitialReady(const std::string& tag) const {
    return ready_.count({AdType::Interstitial, tag}) > 0;
}
// Readiness is not checked: a show without a load is recorded and closes just the same. The advert
// is used up before the closed event, so a listener may load the next one there and it stays
// ready.
void RecordingAdNetwork::ShowInterstitial(const std::string& tag) {
    calls.push_back(Call("ShowInterstitial", tag));
    ready_.erase({AdType::Interstitial, tag});
    onAdClosed.Invoke({AdType::Interstitial, tag, ""});
}

void RecordingAdNetwork::LoadRewarded(const std::string& tag) {
    calls.push_back(Call("LoadRewarded", tag));
    Load(AdType::Rewarded, tag);
}
bool RecordingAdNetwork::IsRewardedReady(const std::string& tag) const {
    return ready_.count({AdType::Rewarded, tag}) > 0;
}
void RecordingAdNetwork::ShowRewarded(const std::string& tag) {
    calls.push_back(Call("ShowRewarded", tag));
    ready_.erase({AdType::Rewarded, tag});
    // The reward comes before the close. Validated passes true, Invalid still raises the event but
    // with false, and ClosedEarly raises only the close.
    if (videoEnd != VideoEnd::ClosedEarly) onRewardValidated.Invoke({10, "gems", tag, videoEnd == VideoEnd::Validated, "{}"});
    onAdClosed.Invoke({AdType::Rewarded, tag, ""});
}

void RecordingAdNetwork::SetReady(AdType type, const std::string& tag, bool ready) {
    if (ready)
        ready_.insert({type, tag});
    else
        ready_.erase({type, tag});
}

int RecordingAdNetwork::Count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

void RecordingLeaderboard::Activate() { calls.push_back("Activate"); }
// A failed sign-in also clears an earlier successful one.
void RecordingLeaderboard::Authenticate(std::function<void(bool)> done) {
    calls.push_back("Authenticate");
    authenticated = signInSucceeds;
    if (done) done(signInSucceeds);
}
// The score is recorded even when not signed in; only the answer to done depends on it.
void RecordingLeaderboard::ReportScore(int64_t score, const std::string& id, std::function<void(bool)> done) {
    calls.push_back("ReportScore " + std::to_string(score) + " " + id);
    reported.emplace_back(score, id);
    if (done) done(authenticated);
}
void RecordingLeaderboard::ShowLeaderboard(const std::string& id) { calls.push_back("ShowLeaderboard " + id); }

int RecordingAnalytics::Count(const std::string& name) const {
    return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const Entry& e) { return e.name == name; }));
}

int RecordingNotifications::Send(const ScheduledNotification& notification, int explicitId) {
    ++sends;
    // An explicit id above 0 is kept and does not advance the counter; 0 or less takes the next
    // number, starting at 1.
    const int id = explicitId > 0 ? explicitId : next_++;
    ScheduledNotification n = notification;
    n.id = id;
    scheduled_[id] = n;
    return id;
}

// Listed by ascending id, the map's order, not in order of sending.
std::vector<ScheduledNotification> RecordingNotifications::Scheduled() const {
    std::vector<ScheduledNotification> out;
    for (auto& [id, n] : scheduled_) out.push_back(n);
    return out;
}

}  // namespace gp
