#pragma once
// The game's side of the outside services that belong to no screen: what
// the application does with them when it starts (deep links, push
// messages, the daily reminder, the analytics sink), and timers that must
// outlive the screen that set them. It lives on the object
// "OutsideServices", which survives scene changes; the first one created
// in a scene stays.
#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace gp {

class Context;
class dynamicLink;

class OutsideServices final : public Component {
public:
    // The scene's services object; null when it has none.
    static OutsideServices* In(const Scene& scene);
    // The surviving object, made in the scene when it has none.
    static OutsideServices* Ensure(Scene& scene);

    void Awake() override;
    void OnDestroy() override;

    // What a start of the application does (once per object): subscribe to
    // deep links and push messages, schedule the daily reminder, and send
    // the game's analytics events to the analytics service.
    void Launch();
    bool launched() const { return launched_; }

    // Runs `what` after `seconds` on the scene's surviving object.
    static void Schedule(Scene& scene, float seconds, std::function<void()> what);

    // ---- share links -------------------------------------------------------
    // Whether a link points at the game's own link domain: its host must be
    // exactly that domain (a domain that only appears in the path, the
    // query or a user name is another site's link).
    static bool IsGameLink(const std::string& link, const std::string& domain);
    // A link has arrived: "referal" says whether it was the game's own.
    static void OnLinkReceived(Context& context, const std::string& link);
    // The main menu page has become active: a player who arrived through a
    // share link is offered the arrival reward until it is collected
    // (once per installation). True when the page shows it.
    static bool OfferArrivalReward(Context& context, dynamicLink* sharePage);

    // ---- daily reminder ----------------------------------------------------
    static constexpr int kReminderHour = 19;
    static constexpr const char* kChannelName = "zintrel Channel";
    static constexpr const char* kChannelDescription = "Generic notifications";
    static constexpr const char* kTitle = "Glimmerpop";
    static constexpr const char* kText = "Wow! Pellina awaits you in Sugarvale!! Play Now\U0001F60A\U0001F60A";
    // Schedules the reminder for 19:00 today, every day after, under one
    // identifier, so each start replaces the reminder of the last one.
    static int ScheduleDailyReminder(Context& context);

    // ---- analytics ---------------------------------------------------------
    static void LogLogin(Context& context);  // the main menu page first runs

private:
    Routine After(float seconds, std::function<void()> what);
    bool launched_ = false;
    int linkListener_ = 0;
    int tokenListener_ = 0;
    int messageListener_ = 0;
};

}  // namespace gp
