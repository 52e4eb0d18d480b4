/*
 * Implements the game's advert, leaderboard, sharing, link, push, analytics and notification
 * interfaces in memory, without reaching a real service. A test sets the public fields, lets the
 * game call through the interface, then reads the records back. The objects share no state with
 * one another. Nothing here empties a record, so counts add up over an object's life unless the
 * test clears the field itself.
 */
#pragma once
// Test doubles of the outside services: each answers at once and records
// every call as one line of text ("LoadRewarded default"), so a test reads
// what the game asked for. Settable fields choose the answers.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/AdNetwork.h"
#include "platform/AnalyticsService.h"
#include "platform/LeaderboardService.h"
#include "platform/LocalNotifications.h"
#include "platform/PushMessaging.h"
#include "platform/ShareSheet.h"

namespace gp {

// Loads, shows and SetReady change one set of ready adverts, keyed by type and tag, so the same
// tag can be ready as a banner and not as a rewarded video. Readiness queries are not recorded.
class RecordingAdNetwork final : public AdNetwork {
public:
    // How a shown rewarded video ends.
    enum class VideoEnd { Validated, Invalid, ClosedEarly };

    // Read when Initialise is called, so it must be set before then; true raises the failed event
    // instead of the loaded one.
    bool failConfiguration = false;
    std::set<AdType> failing;         // loads of these types report not available
    // Read at each ShowRewarded, so it can be changed between videos.
    VideoEnd videoEnd = VideoEnd::Validated;
    std::vector<std::string> calls;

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

    // Makes an advert ready (or not) without a load.
    void SetReady(AdType type, const std::string& tag, bool ready);
    // The whole line must match: "LoadRewarded" alone does not count "LoadRewarded default".
    int Count(const std::string& call) const;  // calls equal to this text
    // The options of the latest Initialise; default values until then.
    AdInitOptions lastInit;

private:
    void Load(AdType type, const std::string& tag);
    // Holding a pair means ready; a pair that was never loaded counts as not ready.
    std::set<std::pair<AdType, std::string>> ready_;
};

class RecordingLeaderboard final : public LeaderboardService {
public:
    // Becomes the value of authenticated at the next Authenticate; changing it later does not sign
    // anyone out.
    bool signInSucceeds = true;
    bool authenticated = false;
    std::vector<std::string> calls;
    // Holds refused reports too, since ReportScore adds to it whether or not the player is signed
    // in.
    std::vector<std::pair<int64_t, std::string>> reported;  // score, leaderboard id

    void Activate() override;
    void Authenticate(std::function<void(bool)> done) override;
    bool IsAuthenticated() const override { return authenticated; }
    void ReportScore(int64_t score, const std::string& id, std::function<void(bool)> done) override;
    void ShowLeaderboard(const std::string& id) override;
};

class RecordingShareSheet final : public ShareSheet {
public:
    std::vector<std::pair<std::string, std::string>> shared;  // subject, text
    bool fails = false;  // nothing can be handed over
    bool Share(const std::string& subject, const std::string& text) override {
        // A refused share leaves no entry, so shared lists only what was handed over.
        if (fails) return false;
        shared.emplace_back(subject, text);
        return true;
    }
};

// Accepts whatever text it is given and reports success, without opening anything.
class RecordingUrlOpener final : public UrlOpener {
public:
    std::vector<std::string> opened;
    bool Open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
};

class RecordingPushMessaging final : public PushMessaging {
public:
    int starts = 0;
    void Start() override { ++starts; }
};

class RecordingAnalytics final : public AnalyticsService {
public:
    struct Entry {
        std::string name, parameter;
        int value = 0;
        // Tells an event logged without a parameter from one logged with an empty parameter and
        // value 0.
        bool hasParameter = false;
    };
    std::vector<Entry> events;
    void LogEvent(const std::string& name) override { events.push_back({name, "", 0, false}); }
    void LogEvent(const std::string& name, const std::string& parameter, int value) override {
        events.push_back({name, parameter, value, true});
    }
    // Compares the name alone, so events with and without a parameter are counted together.
    int Count(const std::string& name) const;
};

class RecordingNotifications final : public LocalNotifications {
public:
    std::map<std::string, NotificationChannel> channels;
    // Registering the same id again replaces the channel, so the map holds the latest settings of
    // each.
    void RegisterChannel(const NotificationChannel& channel) override { channels[channel.id] = channel; }
    int Send(const ScheduledNotification& notification, int explicitId = 0) override;
    // Cancelling an unknown id does nothing, and sends is not lowered.
    void Cancel(int id) override { scheduled_.erase(id); }
    std::vector<ScheduledNotification> Scheduled() const override;
    // Counts Send calls, not what is scheduled: sending twice with id 5 gives sends 2 and one
    // scheduled entry, the later one.
    int sends = 0;

private:
    // Entries stay until cancelled or replaced; no clock here delivers or expires them.
    std::map<int, ScheduledNotification> scheduled_;
    int next_ = 1;
};

}  // namespace gp
