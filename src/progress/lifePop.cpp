/*
 * Fills the lives pop-up. The stored count and the full mark are set when it opens, while the
 * countdown is rewritten each frame from the values InitScript shares.
 */
#include "progress/lifePop.h"

#include "core/LevelEditorBase.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/UIText.h"
#include "progress/InitScript.h"
#include "progress/LIFESAddCounter.h"
#include "core/PrefKeys.h"
#include "core/SoundBase.h"

namespace gp {

void lifePop::OnEnable() {
    const int stored = keys::Lifes.Get();
    if (UIText* t = lifeCount.get()) t->text = std::to_string(stored);
    if (GameObject* f = fullBtn.get()) f->SetActive(stored >= 5);
    SoundBase::Play("click");
}

void lifePop::OnDisable() {
    // Unloading the scene also disables the object, and that should not sound like the player
    // closing the pop-up.
    if (!scene()->unloading()) SoundBase::Play("click");
}

void lifePop::Update() {
    UIText* t = timer.get();
    if (!t) return;
    if (InitScript::Lifes >= InitScript::CapOfLife) {
        t->text = "";
        return;
    }
    // Hours are requested only when a level editor instance exists and its refill time includes
    // them.
    bool hours = LevelEditorBase::THIS && LevelEditorBase::THIS->TotalTimeForRestLifeHours > 0;
    t->text = "Next life in " + LIFESAddCounter::FormatRemaining(InitScript::RestLifeTimer, hours);
}

}  // namespace gp
