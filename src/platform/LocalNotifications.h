#pragma once
// The device's local notifications: channels, and notifications scheduled
// on them to fire at a local time, optionally repeating.
//
// Times are local wall-clock seconds: seconds since 1970-01-01 00:00:00 of
// the local calendar, time zone folded in (so a day is always 86400 s and
// 19:00 is 19 * 3600 past a multiple of it).
#include <cstdint>
#include <string>
#include <vector>

namespace gp {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;  // 0 none .. 4 high
};

struct ScheduledNotification {
    int id = 0;              // given by the service
    std::string channel;
    std::string title;
    std::string text;
    int64_t fireTime = 0;    // local wall-clock seconds
    int64_t repeatSeconds = 0;  // 0: once
};

class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Schedules a notification and returns its identifier. With an explicit
    // id (> 0) it replaces any notification scheduled under that id.
    virtual int Send(const ScheduledNotification& notification, int explicitId = 0) = 0;
    virtual void Cancel(int id) = 0;
    virtual std::vector<ScheduledNotification> Scheduled() const = 0;

    static LocalNotifications& Current();  // a recording one until one is set
    static void SetCurrent(LocalNotifications* service);
};

}  // namespace gp
