#pragma once
// The device's local notifications: channels, and notifications scheduled
// on them to fire at a local time, optionally repeating.
//
// Times are the engine clock's local seconds (Clock.h): every day has
// kSecondsPerDay and midnight is a multiple of it.
#include <cstdint>
#include <string>
#include <vector>

namespace gp {

constexpr int64_t kSecondsPerDay = 86400;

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
    int64_t fireTime = 0;    // local seconds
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

};

}  // namespace gp
