/*
 * Turns the profile's countdown to the next life into label text every frame. While lives are
 * missing, Update goes through Remaining, which picks the form with or without hours from the
 * configured refill interval.
 */
#include "progress/LIFESAddCounter.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "core/LevelEditorBase.h"
#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/UIText.h"
#include "progress/InitScript.h"
#include "rules/PlayerProfile.h"

namespace gp {

namespace {
// An InitScript in the scene decides alone; the level settings are asked only when there is none.
bool HoursPart(const Scene& scene) {
    if (InitScript* p = InitScript::In(scene)) return p->TotalTimeForRestLifeHours > 0;
    const LevelEditorBase* settings = LevelEditorBase::In(scene);
    return settings && settings->TotalTimeForRestLifeHours > 0;
}
}  // namespace

std::string LIFESAddCounter::FormatRemaining(float seconds, bool withHours) {
    double t = std::max(0.0, double(seconds));
    // With hours, 3725 seconds give h = 1, m = 2, s = 5, so "01:02:05"; without them the minutes
    // run past 59 and the same time reads "62:05".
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

std::string LIFESAddCounter::Remaining(const Scene& scene) {
    return FormatRemaining(PlayerProfile::Of(scene.context()).SecondsToNextLife(), HoursPart(scene));
}

void LIFESAddCounter::Start() { text = GetComponent<UIText>(); }

void LIFESAddCounter::Update() {
    if (!text) return;
    const PlayerProfile& profile = PlayerProfile::Of(context());
    if (profile.Lives() < profile.LifeCap()) {
        text->SetEnabled(true);
        text->text = Remaining(*scene());
    } else {
        text->text = "   Full";
    }
}

}  // namespace gp
