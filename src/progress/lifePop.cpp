#include "progress/lifePop.h"
#include "rules/PlayerProfile.h"

#include "core/LevelEditorBase.h"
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
    if (PlayerProfile::Of(context()).Lifes >= PlayerProfile::Of(context()).CapOfLife) {
        t->text = "";
        return;
    }
    bool hours = LevelEditorBase::In(*scene()) && LevelEditorBase::In(*scene())->TotalTimeForRestLifeHours > 0;
    t->text = "Next life in " + LIFESAddCounter::FormatRemaining(PlayerProfile::Of(context()).RestLifeTimer, hours);
}

}  // namespace gp
