#include "progress/LIFESAddCounter.h"
#include "rules/PlayerProfile.h"

#include <fmt/format.h>

#include <cmath>

#include "core/LevelEditorBase.h"
#include "platform/Context.h"
#include "platform/Clock.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Time.h"
#include "platform/UIText.h"
#include "progress/InitScript.h"
#include "core/PrefKeys.h"

namespace gp {

namespace {
bool HoursPart(const Scene& scene) {
    if (InitScript* p = InitScript::In(scene)) return p->TotalTimeForRestLifeHours > 0;
    const LevelEditorBase* settings = LevelEditorBase::In(scene);
    return settings && settings->TotalTimeForRestLifeHours > 0;
}
}  // namespace

std::string LIFESAddCounter::FormatRemaining(float seconds, bool withHours) {
    double t = std::max(0.0, double(seconds));
    if (withHours) {
        double h = std::floor(t / 3600);
        double m = std::floor((t - h * 3600) / 60);
        double s = std::floor(t - h * 3600 - m * 60);
        return fmt::format("{:02}:{:02}:{:02}", int(h), int(m), int(s));
    }
    double m = std::floor(t / 60);
    double s = std::floor(t - m * 60);
    return fmt::format("{:02}:{:02}", int(m), int(s));
}

void LIFESAddCounter::Start() {
    text = GetComponent<UIText>();
    if (InitScript* p = InitScript::In(*scene()))
        TotalTimeForRestLife = p->RefillInterval();
    else if (LevelEditorBase* s = LevelEditorBase::In(*scene()))
        TotalTimeForRestLife = s->TotalTimeForRestLifeHours * 3600 + s->TotalTimeForRestLifeMin * 60 +
                               s->TotalTimeForRestLifeSec;
}

void LIFESAddCounter::OnEnable() { startTimer = false; }

void LIFESAddCounter::OnApplicationPause(bool paused) {
    if (paused)
        PlayerProfile::Of(context()).DateOfExit = context().clock().NowText();
    else
        startTimer = false;
}

void LIFESAddCounter::OnApplicationQuit() { PlayerProfile::Of(context()).DateOfExit = context().clock().NowText(); }

void LIFESAddCounter::ResetTimer() { PlayerProfile::Of(context()).RestLifeTimer = TotalTimeForRestLife; }

bool LIFESAddCounter::CheckPassedTime() {
    std::string& exit = PlayerProfile::Of(context()).DateOfExit;
    if (exit.empty() || exit == Clock::kMinValueText) exit = context().clock().NowText();
    std::optional<double> left = Clock::Parse(exit);
    if (!left) {
        // A save from elsewhere, or damaged: no absence is known.
        Log::Warning(fmt::format("\"{}\" holds \"{}\", which is no date and time; no time is credited and it is "
                                 "written anew",
                                 keys::DateOfExit.name(), exit));
        exit = context().clock().NowText();
        keys::DateOfExit.Set(context().prefs(), exit);
        context().prefs().Save();
        left = Clock::Parse(exit);
    }
    double elapsed = context().clock().Now() - *left;
    // A clock set back before the exit credits nothing and takes nothing.
    if (elapsed < 0) elapsed = 0;
    // The absence is counted once: a later catch-up starts from here.
    exit = context().clock().NowText();
    const float missing = TotalTimeForRestLife * float(PlayerProfile::Of(context()).CapOfLife - PlayerProfile::Of(context()).Lifes);
    if (elapsed > double(missing)) {
        PlayerProfile::Of(context()).RestoreLifes();
        PlayerProfile::Of(context()).RestLifeTimer = 0;
        return false;
    }
    TimeCount(float(elapsed));
    return true;
}

void LIFESAddCounter::TimeCount(float tick) {
    float& t = PlayerProfile::Of(context()).RestLifeTimer;
    if (t <= 0) t = TotalTimeForRestLife;
    t -= tick;
    if (t <= 1.0f && PlayerProfile::Of(context()).Lifes < PlayerProfile::Of(context()).CapOfLife) {
        PlayerProfile::Of(context()).AddLife(1);
        t = TotalTimeForRestLife;
    }
}

void LIFESAddCounter::Update() {
    const bool missing = PlayerProfile::Of(context()).Lifes < PlayerProfile::Of(context()).CapOfLife;
    if (!startTimer && missing && CheckPassedTime()) startTimer = true;
    if (startTimer) TimeCount(Time::deltaTime);
    if (!text) return;
    if (PlayerProfile::Of(context()).Lifes < PlayerProfile::Of(context()).CapOfLife) {
        text->SetEnabled(true);
        text->text = FormatRemaining(PlayerProfile::Of(context()).RestLifeTimer, HoursPart(*scene()));
    } else {
        text->text = "   Full";
    }
}

}  // namespace gp
