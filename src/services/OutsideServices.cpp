/*
 * Connects the game to analytics, deep links, push messages and a daily reminder through one
 * object kept across scenes. Ensure creates that object on demand and Launch wires the services
 * once. Links received later are reduced to a stored referral flag, which OfferArrivalReward reads
 * when a share page is available. Schedule borrows the same object to run delayed actions.
 */
#include "services/OutsideServices.h"

#include "core/TextTools.h"
#include "platform/AnalyticsService.h"
#include "platform/DeepLinks.h"
#include "platform/GameObject.h"
#include "platform/LocalNotifications.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/PushMessaging.h"
#include "platform/Scene.h"
#include "platform/SoleInstance.h"
#include "platform/Url.h"
#include "rules/GameEvent.h"
#include "core/PrefKeys.h"
#include "services/ServiceSettings.h"
#include "services/dynamicLink.h"

#include <algorithm>

namespace gp {

OutsideServices* OutsideServices::instance_ = nullptr;

// Returns null when there is neither an instance nor a current scene to create one in, so callers
// must check.
OutsideServices* OutsideServices::Ensure() {
    if (instance_) return instance_;
    Scene* s = Scene::Current();
    if (!s) return nullptr;
    return s->CreateObject("OutsideServices")->AddComponent<OutsideServices>();
}

void OutsideServices::Awake() {
    // An object that fails the claim stops here and is not marked to outlive its scene.
    if (!ClaimInstance(instance_, this)) return;
    scene()->DontDestroyOnLoad(gameObject());
}

void OutsideServices::OnDestroy() {
    // A surplus copy must not remove the listeners that belong to the live instance.
    if (instance_ != this) return;
    instance_ = nullptr;
    DeepLinks::Current().Unsubscribe(linkListener_);
    PushMessaging::Current().onTokenReceived.Remove(tokenListener_);
    PushMessaging::Current().onMessageReceived.Remove(messageListener_);
}

void OutsideServices::Launch() {
    // Repeated calls would add the listeners twice and overwrite the ids needed to remove them.
    if (launched_ || instance_ != this) return;
    launched_ = true;
    // The hook captures nothing, so it does not depend on this object's lifetime.
    GameEvent::hooks.analytics = [](const std::string& event, const std::string& param, int value) {
        AnalyticsService::Current().LogEvent(event, param, value);
    };
    linkListener_ = DeepLinks::Current().Subscribe([](const std::string& link) { OnLinkReceived(link); });
    PushMessaging& push = PushMessaging::Current();
    // The token identifies this installation to anyone who reads the log:
    // it is never written there.
    tokenListener_ = push.onTokenReceived.Add([](const std::string&) { Log::Message("Received Registration Token: "); });
    messageListener_ = push.onMessageReceived.Add(
        [](const PushMessage& m) { Log::Message("Received a new message from: " + m.from); });
    // Started after both listeners are in place, so a token or message delivered at once is not
    // missed.
    push.Start();
    ScheduleDailyReminder();
}

// The action is taken by value, so the coroutine keeps its own copy alive through the wait.
Routine OutsideServices::After(float seconds, std::function<void()> what) {
    co_await WaitSeconds(seconds);
    what();
}

void OutsideServices::Schedule(float seconds, std::function<void()> what) {
    // If no host can be had, the action is dropped without running.
    if (OutsideServices* host = Ensure()) host->StartCoroutine(host->After(seconds, std::move(what)));
}

bool OutsideServices::IsGameLink(const std::string& link, const std::string& domain) {
    // With no domain configured, no link counts as the game's own.
    if (domain.empty()) return false;
    auto url = Url::Parse(link);
    if (!url) return false;
    std::string d = domain;
    // The domain is lowered and loses one trailing dot, so "ABC." is compared as "abc". The
    // comparison is exact: a subdomain or a longer host does not match.
    std::transform(d.begin(), d.end(), d.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (!d.empty() && d.back() == '.') d.pop_back();
    return url->host == d;
}

void OutsideServices::OnLinkReceived(const std::string& link) {
    // The link comes from outside: control characters would forge log lines.
    std::string shown = link;
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    Log::Message("Received dynamic link " + shown);
    // The test uses the link as received, not the copy altered for the log.
    const bool ours = IsGameLink(link, ServiceSettings::Current().deepLinkDomain());
    if (!ours && !Url::Parse(link)) Log::Error("deep link: " + Quoted(link) + " is not an http or https address");
    // Each link overwrites the flag, so an unrelated link arriving later turns an earlier "true"
    // back to "false".
    keys::referal.Set(ours ? "true" : "false");
}

bool OutsideServices::OfferArrivalReward(dynamicLink* sharePage) {
    // Without a page nothing is marked, so the reward can still be offered on a later call.
    if (!sharePage || keys::referal.Get() != "true" || keys::referalComplete.Get() != "false") return false;
    sharePage->ShowCollectMode(dynamicLink::kArrivalText);
    // Marks the offer as made, which makes later calls return false while the flag stands.
    keys::referalComplete.Set("true");
    return true;
}

int OutsideServices::ScheduleDailyReminder() {
    const std::string& channelText = ServiceSettings::Current().reminderChannel();
    // Text that does not parse becomes 0 and is refused below along with zero and negative
    // numbers.
    const int channelNumber = ParseInt(channelText).value_or(0);
    if (channelNumber <= 0) {
        Log::Error(std::string(ServiceSettings::kFile) + ": no reminderChannel; the daily reminder is not scheduled");
        return 0;
    }
    LocalNotifications& n = LocalNotifications::Current();
    n.RegisterChannel({channelText, kChannelName, kChannelDescription, 4});
    ScheduledNotification reminder;
    reminder.channel = channelText;
    reminder.title = kTitle;
    reminder.text = kText;
    const int64_t now = static_cast<int64_t>(Clock::Now());
    // Rounds down to the start of the clock's day, with no time zone applied, then adds the hour.
    // With 86400 s in a day, now = 200000 gives 172800, and an hour of 10 makes it 208800.
    reminder.fireTime = now - now % kSecondsPerDay + kReminderHour * 3600;
    reminder.repeatSeconds = kSecondsPerDay;
    // One identifier for the reminder: each start replaces it rather than
    // adding one more repeating notification.
    const int id = n.Send(reminder, channelNumber);
    Log::Message("Identifier: " + std::to_string(id));
    return id;
}

void OutsideServices::LogLogin() { AnalyticsService::Current().LogEvent("login"); }

}  // namespace gp
