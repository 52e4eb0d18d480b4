/*
 * Connects deep links, push messages, analytics and the daily reminder to the game from one object
 * that outlives its scene. Awake claims the sole place; Launch, which needs that claim, subscribes
 * handlers whose ids OnDestroy hands back. An arriving link is judged by IsGameLink and the
 * verdict kept in the referal preference, where OfferArrivalReward finds it later. Schedule
 * borrows the same object as the host of its timers.
 */
#include "services/OutsideServices.h"

#include "core/TextTools.h"
#include "platform/Context.h"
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

OutsideServices* OutsideServices::In(const Scene& scene) { return scene.Sole<OutsideServices>(); }

OutsideServices* OutsideServices::Ensure(Scene& scene) {
    if (OutsideServices* held = In(scene)) return held;
    return scene.CreateObject("OutsideServices")->AddComponent<OutsideServices>();
}

void OutsideServices::Awake() {
    if (!ClaimSole(this)) return;
    scene()->DontDestroyOnLoad(gameObject());
}

void OutsideServices::OnDestroy() {
    // A copy without the claim has nothing to undo, because Launch turns it away before it
    // subscribes.
    if (In(*scene()) != this) return;
    ReleaseSole(this);
    context().deepLinks().Unsubscribe(linkListener_);
    context().push().onTokenReceived.Remove(tokenListener_);
    context().push().onMessageReceived.Remove(messageListener_);
}

void OutsideServices::Launch() {
    if (launched_ || In(*scene()) != this) return;
    launched_ = true;
    Context& game = context();
    // Captures the context and not this, so the sink holds no pointer to the component and can
    // stay set after OnDestroy, which does not clear it.
    RulesSetup::Of(game).analytics = [&game](const std::string& event, const std::string& param, int value) {
        game.analytics().LogEvent(event, param, value);
    };
    linkListener_ = game.deepLinks().Subscribe([&game](const std::string& link) { OnLinkReceived(game, link); });
    PushMessaging& push = context().push();
    // The token identifies this installation to anyone who reads the log:
    // it is never written there.
    tokenListener_ = push.onTokenReceived.Add([](const std::string&) { Log::Message("Received Registration Token: "); });
    messageListener_ = push.onMessageReceived.Add(
        [](const PushMessage& m) { Log::Message("Received a new message from: " + m.from); });
    // Comes after both handlers are added, so that nothing Start delivers can arrive before they
    // listen.
    push.Start();
    ScheduleDailyReminder(game);
}

// Both arguments are taken by value to live in the coroutine's frame through the wait; a reference
// could dangle by the time the call is made.
Routine OutsideServices::After(float seconds, std::function<void()> what) {
    co_await WaitSeconds(seconds);
    what();
}

void OutsideServices::Schedule(Scene& scene, float seconds, std::function<void()> what) {
    OutsideServices* host = Ensure(scene);
    host->StartCoroutine(host->After(seconds, std::move(what)));
}

bool OutsideServices::IsGameLink(const std::string& link, const std::string& domain) {
    if (domain.empty()) return false;
    auto url = Url::Parse(link);
    if (!url) return false;
    // The setting is brought to lower case and loses one final dot before the comparison: "Ab.Cd."
    // becomes "ab.cd".
    std::string d = domain;
    std::transform(d.begin(), d.end(), d.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (!d.empty() && d.back() == '.') d.pop_back();
    return url->host == d;
}

void OutsideServices::OnLinkReceived(Context& context, const std::string& link) {
    // The link comes from outside: control characters would forge log lines.
    std::string shown = link;
    // Changes a copy, since the checks below need the link as it came. The cast matters where char
    // is signed: UTF-8 bytes would be negative there and count as below 0x20.
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    Log::Message("Received dynamic link " + shown);
    const bool ours = IsGameLink(link, ServiceSettings::Of(context).deepLinkDomain());
    if (!ours && !Url::Parse(link)) Log::Error("deep link: " + Quoted(link) + " is not an http or https address");
    // Written for every link, so a later foreign one turns an earlier "true" back to "false".
    keys::referal.Set(context.prefs(), ours ? "true" : "false");
}

bool OutsideServices::OfferArrivalReward(Context& context, dynamicLink* sharePage) {
    if (!sharePage || keys::referal.Get(context.prefs()) != "true" || keys::referalComplete.Get(context.prefs()) != "false") return false;
    // Marked taken with its gems, by its collect button: until then it is offered again.
    if (!sharePage->gameObject()->activeSelf()) sharePage->ShowArrival();
    // Also true when the page was already showing; only the ShowArrival call is skipped then.
    return true;
}

int OutsideServices::ScheduleDailyReminder(Context& context) {
    const std::string& channelText = ServiceSettings::Of(context).reminderChannel();
    // The setting serves twice: as text it names the channel, as a number it is the notification's
    // identifier. Text that is no number becomes 0 and is refused below.
    const int channelNumber = ParseInt(channelText).value_or(0);
    if (channelNumber <= 0) {
        Log::Error(std::string(ServiceSettings::kFile) + ": no reminderChannel; the daily reminder is not scheduled");
        return 0;
    }
    LocalNotifications& n = context.notifications();
    n.RegisterChannel({channelText, kChannelName, kChannelDescription, 4});
    ScheduledNotification reminder;
    reminder.channel = channelText;
    reminder.title = kTitle;
    reminder.text = kText;
    const int64_t now = static_cast<int64_t>(context.clock().Now());
    // Cuts the time down to a whole multiple of kSecondsPerDay on the clock's own count, then adds
    // 19 * 3600 = 68400 seconds.
    reminder.fireTime = now - now % kSecondsPerDay + kReminderHour * 3600;
    reminder.repeatSeconds = kSecondsPerDay;
    // One identifier for the reminder: each start replaces it rather than
    // adding one more repeating notification.
    const int id = n.Send(reminder, channelNumber);
    Log::Message("Identifier: " + std::to_string(id));
    return id;
}

void OutsideServices::LogLogin(Context& context) { context.analytics().LogEvent("login"); }

}  // namespace gp
