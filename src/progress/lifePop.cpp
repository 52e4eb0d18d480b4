#include "progress/lifePop.h"
#include "rules/PlayerProfile.h"

#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/UIText.h"
#include "progress/InitScript.h"
#include "progress/LIFESAddCounter.h"
#include "core/PrefKeys.h"
#include "core/SoundBase.h"

namespace gp {

void lifePop::OnEnable() {
    const int stored = keys::Lifes.Get(context().prefs());
    if (UIText* t = lifeCount.get()) t->text = std::to_string(stored);
    if (GameObject* f = fullBtn.get()) f->SetActive(stored >= 5);
    SoundBase::Play(*scene(), "click");
}

void lifePop::OnDisable() {
    if (!scene()->unloading()) SoundBase::Play(*scene(), "click");
}

void lifePop::Update() {
    UIText* t = timer.get();
    if (!t) return;
    const PlayerProfile& profile = PlayerProfile::Of(context());
    if (profile.Lives() >= profile.LifeCap()) {
        t->text = "";
        return;
    }
    t->text = "Next life in " + LIFESAddCounter::Remaining(*scene());
}

}  // namespace gp
