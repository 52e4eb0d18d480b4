#include "progress/dailyReward.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "core/PrefKeys.h"
#include "platform/Context.h"
#include "platform/Clock.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"

namespace gp {

const std::array<dailyReward::Gift, dailyReward::kDays> dailyReward::kCycle = {{
    {"YOU GOT 2 CRYSTAL BUBBLES", 0, 2},
    {"YOU GOT 3 SPECIAL BUBBLES", 0, 3},
    {"YOU GOT 5 GEMS", 5, 0},
    {"YOU GOT 4 RANDOM BUBBLES", 0, 4},
    {"YOU GOT 5 RANDOM BUBBLES", 0, 5},
    {"YOU GOT 10 GEMS", 10, 0},
    {"YOU GOT 7 RANDOM BUBBLES", 0, 7},
    {"YOU GOT 8 RANDOM BUBBLES", 0, 8},
    {"YOU GOT 50 GEMS", 50, 0},
}};

namespace {

constexpr int kFirstLevelWithGifts = 21;
constexpr int64_t kDay = 86400;

void Show(const Ref<GameObject>& r) {
    if (GameObject* o = r.get()) o->SetActive(true);
}

// Whole seconds: the stored moment has no fraction, and a moment just
// stored must read back as no time at all.
double NowWhole(const Clock& clock) { return std::floor(clock.Now()); }

}  // namespace

int dailyReward::CurrentDay(const Prefs& prefs) { return keys::currentDay.Get(prefs, 1); }

std::string dailyReward::EncodeDate(double localSeconds) {
    const LocalDateTime t = Clock::ToFields(localSeconds);
    return fmt::format("{:04}{:02}{:02}{:02}{:02}{:02}", t.year, t.month, t.day, t.hour, t.minute, t.second);
}

std::optional<double> dailyReward::DecodeDate(const std::string& text) {
    int64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v <= 0) return std::nullopt;
    LocalDateTime t;
    t.second = int(v % 100);
    t.minute = int(v / 100 % 100);
    t.hour = int(v / 10000 % 100);
    t.day = int(v / 1000000 % 100);
    t.month = int(v / 100000000 % 100);
    t.year = int(v / 10000000000);
    // The calendar check is the clock's own.
    const std::string iso = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", t.year, t.month, t.day, t.hour,
                                        t.minute, t.second);
    if (t.year < 1 || t.year > 9999) return std::nullopt;
    return Clock::Parse(iso);
}

void dailyReward::Start() {
    if (keys::OpenLevel.Get(context().prefs(), keys::OpenLevelPlayDefault) < kFirstLevelWithGifts) return;
    const double now = NowWhole(context().clock());
    std::string stored = keys::dailyRewardTime.Get(context().prefs());
    if (stored == "0") {
        stored = EncodeDate(now);
        keys::dailyRewardTime.Set(context().prefs(), stored);
        Log::Message("Saving this date to prefs: " + Clock::Format(now));
    }
    currentDate = now;
    std::optional<double> old = DecodeDate(stored);
    if (!old) {
        Log::Warning(fmt::format("save data: \"{}\" = \"{}\" is not a date; the daily reward counts from now",
                                 keys::dailyRewardTime.name(), stored));
        keys::dailyRewardTime.Set(context().prefs(), EncodeDate(now));
        old = now;
    }
    oldDate = *old;
    const int64_t difference = int64_t(currentDate - oldDate);
    Log::Message("oldDate: " + Clock::Format(oldDate));
    Log::Message(fmt::format("Difference: {}", difference));

    if (difference < 0) {
        // The clock was set back past the last day change: the next gift
        // is due a day from now rather than a day after that moment comes again.
        keys::dailyRewardTime.Set(context().prefs(), EncodeDate(now));
    } else {
        // No hours, minutes or seconds: the first offer, a moment after it
        // was stored (or, by chance, exactly whole days later).
        if (difference % kDay == 0) {
            Show(rewardBonus);
            Show(bg);
        }
        const int64_t days = difference / kDay;
        if (days == 1) {
            const int day = keys::currentDay.Get(context().prefs(), 0);
            keys::currentDay.Set(context().prefs(), day == 0 ? 1 : day % kDays + 1);
            keys::dailyRewardTime.Set(context().prefs(), EncodeDate(now));
            Show(rewardBonus);
        } else if (days >= 2) {
            keys::currentDay.Set(context().prefs(), 1);
            keys::dailyRewardTime.Set(context().prefs(), EncodeDate(now));
            Show(rewardBonus);
        }
    }

    for (auto& b : dayBtn)
        if (GameObject* o = b.get())
            if (auto* button = o->GetComponent<UIButton>()) button->interactable = false;
    const int today = CurrentDay(context().prefs());
    if (today >= 1 && size_t(today) <= dayBtn.size())
        if (GameObject* o = dayBtn[size_t(today - 1)].get())
            if (auto* button = o->GetComponent<UIButton>()) button->interactable = true;
    descriptions.clear();
    for (const Gift& g : kCycle) descriptions.push_back(g.text);
}

void dailyReward::selectReward() {
    const int d = CurrentDay(context().prefs());
    if (d < 1 || d > kDays) return;
    const size_t i = size_t(d - 1);
    if (UIText* t = description.get(); t && i < descriptions.size()) t->text = descriptions[i];
    if (UIImage* img = item.get(); img && i < rewards.size()) img->sprite = rewards[i];
    if (UIText* q = popQuantity.get(); q && i < quantity.size()) q->text = std::to_string(quantity[i]);
}

void dailyReward::collectReward() {
    const int d = CurrentDay(context().prefs());
    if (d < 1 || d > kDays) return;
    const Gift& g = kCycle[size_t(d - 1)];
    if (g.bubbles > 0) getExtraBubbles(g.bubbles);
    if (g.gems > 0) getExtraGems(g.gems);
}

void dailyReward::getExtraBubbles(int howMuch) {
    const int level = keys::OpenLevel.Get(context().prefs(), keys::OpenLevelPlayDefault);
    const keys::IntKey* stock = nullptr;
    if (level >= 81) {
        const keys::IntKey* three[] = {&keys::totalTriple, &keys::totalLeaf, &keys::totalWater};
        stock = three[context().gameRandom().Range(0, 3)];
    } else if (level >= 61) {
        const keys::IntKey* two[] = {&keys::totalTriple, &keys::totalLeaf};
        stock = two[context().gameRandom().Range(0, 2)];
    } else if (level >= 21) {
        stock = &keys::totalTriple;
    }
    if (stock) stock->Set(context().prefs(), stock->Get(context().prefs()) + howMuch);
}

void dailyReward::getExtraGems(int howMuch) { keys::gem.Set(context().prefs(), keys::gem.Get(context().prefs()) + howMuch); }

}  // namespace gp
