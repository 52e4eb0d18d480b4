#pragma once
// The desktop's outside services, each the nearest real thing to a
// phone's: a leaderboard kept in the save database, share through the
// clipboard, web pages in the system browser, analytics as JSON lines in a
// file, local notifications through the desktop's notification service,
// and a push service that never delivers (the desktop has none).
#include <cstdint>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "platform/AnalyticsService.h"
#include "platform/LeaderboardService.h"
#include "platform/LocalNotifications.h"
#include "platform/PushMessaging.h"
#include "platform/ShareSheet.h"

struct sqlite3;

namespace gp {

// The local time the services go by, in the engine clock's local seconds
// (Clock.h); the game passes the engine clock, tests their own.
using LocalClock = std::function<int64_t()>;

// A table of its own in the save file, next to the preferences; memory
// only when the path is empty or the file cannot be used. Sign-in always
// succeeds: the desktop's player is the one at the keyboard.
class LocalLeaderboard final : public LeaderboardService {
public:
    struct Entry {
        std::string player;
        int64_t score = 0;
    };
    // Draws the service's leaderboard screen (the content supplies it).
    using Presenter = std::function<void(const std::string& leaderboardId, const std::vector<Entry>& best)>;

    LocalLeaderboard(std::string databasePath, std::string playerName);
    ~LocalLeaderboard() override;

    void Activate() override;
    void Authenticate(std::function<void(bool)> done) override;
    bool IsAuthenticated() const override { return authenticated_; }
    // Keeps the best score of the player on that leaderboard.
    void ReportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool)> done) override;
    void ShowLeaderboard(const std::string& leaderboardId) override;

    // Best first.
    std::vector<Entry> Entries(const std::string& leaderboardId) const;
    Presenter presenter;

private:
    bool Open();
    std::string path_;
    std::string player_;
    bool active_ = false;
    bool authenticated_ = false;
    sqlite3* db_ = nullptr;
    std::vector<std::pair<std::string, Entry>> memory_;  // when there is no file
};

// Share puts the text on the clipboard (SDL) and tells `confirm` whether
// it did, so the game can say so on screen.
class ClipboardShareSheet final : public ShareSheet {
public:
    std::function<void(bool copied)> confirm;
    bool Share(const std::string& subject, const std::string& text) override;
};

// The system browser through SDL (which reports success even where no
// browser exists).
class SdlUrlOpener final : public UrlOpener {
public:
    bool Open(const std::string& url) override;
};

// One JSON object a line, appended (and flushed) as each event comes:
// {"time":"2025-01-02T19:00:00","event":"name","params":{"name":1}}.
class JsonLinesAnalytics final : public AnalyticsService {
public:
    JsonLinesAnalytics(std::string filePath, LocalClock clock);
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const std::string& parameter, int value) override;
    const std::string& FilePath() const { return path_; }

private:
    void Append(const std::string& line);
    std::string path_;
    LocalClock clock_;
    bool failing_ = false;
};

// Scheduled notifications live in a table of the save file, so they
// outlast the run as a phone's do. While the game runs, Poll shows those
// that are due through `notify-send` when a session bus and the program
// are there, else it logs them. A repeating notification whose fire time
// has passed unseen (the game was not running, or it was scheduled in the
// past) moves on to its next repeat without showing: a reminder to play
// is no use to someone who is playing.
class DesktopNotifications final : public LocalNotifications {
public:
    DesktopNotifications(std::string databasePath, LocalClock clock, std::string appName,
                         std::string program = "notify-send");
    ~DesktopNotifications() override;

    void RegisterChannel(const NotificationChannel& channel) override;
    int Send(const ScheduledNotification& notification, int explicitId = 0) override;
    void Cancel(int id) override;
    std::vector<ScheduledNotification> Scheduled() const override;

    // Shows what is due now; call once a frame.
    void Poll();
    // Whether notifications reach the desktop (bus and program found).
    bool DesktopReachable() const;
    int shown = 0;  // notifications shown or logged this run

private:
    bool Open();
    void Store(const ScheduledNotification& n);
    void Show(const ScheduledNotification& n);
    void Reap();
    std::string path_;
    LocalClock clock_;
    std::string app_;
    std::string program_;
    sqlite3* db_ = nullptr;
    std::vector<ScheduledNotification> items_;  // the table's rows, read once
    bool loaded_ = false;
    std::vector<NotificationChannel> channels_;
    std::vector<pid_t> children_;
    bool polled_ = false;
    int64_t lastPoll_ = 0;
};

class DesktopPushMessaging final : public PushMessaging {
public:
    void Start() override {}
};

}  // namespace gp
