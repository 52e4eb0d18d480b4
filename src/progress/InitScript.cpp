#include "progress/InitScript.h"

#include "core/LevelRecord.h"
#include "core/LevelEditorBase.h"
#include "core/PrefKeys.h"
#include "core/SoundBase.h"
#include "platform/AudioSource.h"
#include "platform/Context.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Templates.h"
#include "rules/GameEvent.h"
#include "rules/PlayerProfile.h"

namespace gp {

namespace InitScriptName {

InitScript* InitScript::In(const Scene& scene) { return scene.Sole<InitScript>(); }

float InitScript::RefillInterval() const {
    return TotalTimeForRestLifeHours * 60 * 60 + TotalTimeForRestLifeMin * 60 + TotalTimeForRestLifeSec;
}

void InitScript::OnLevelClicked(const void*, LevelReachedEventArgs args) {
    if (EventSystem::IsPointerOverGameObject(*scene())) return;
    if (scene()->Find("MenuPlay")) return;  // the play menu is open already
    keys::OpenLevel.Set(context().prefs(), args.Number);
    context().prefs().Save();
    ReadGameLevelGoal(context(), args.Number);  // a level that cannot be read says so now
    GameStateStore::Of(context()).Set(GameState::PlayMenu);
}

void InitScript::Awake() {
    scene()->TakeSole(this);
    Prefs& prefs = context().prefs();
    PlayerProfile& profile = PlayerProfile::Of(context());
    if (!LevelEditorBase::In(*scene()))
        if (GameObject* o = Templates::Instantiate(*scene(), "LevelEditorBase", {})) o->name = "LevelEditorBase";
    profile.RestLifeTimer = keys::RestLifeTimer.Get(prefs);
    profile.DateOfExit = keys::DateOfExit.Get(prefs);
    profile.Gems = keys::Gems.Get(prefs);
    profile.Lifes = keys::Lifes.Get(prefs);
    const LevelEditorBase* settings = LevelEditorBase::In(*scene());
    if (settings) {
        profile.CapOfLife = settings->CapOfLife;
        TotalTimeForRestLifeHours = settings->TotalTimeForRestLifeHours;
        TotalTimeForRestLifeMin = settings->TotalTimeForRestLifeMin;
        TotalTimeForRestLifeSec = settings->TotalTimeForRestLifeSec;
    }
    if (keys::Lauched.Get(prefs) == 0) {
        profile.Lifes = profile.CapOfLife;
        profile.Gems = settings ? settings->FirstGems : 20;
        keys::Gems.Set(prefs, profile.Gems);
        keys::Lifes.Set(prefs, profile.Lifes);
        keys::Lauched.Set(prefs, 1);
        keys::Music.Set(prefs, 1.0f);
        keys::Sound.Set(prefs, 1);
        prefs.Save();
    }
    profile.sound = keys::Sound.Get(prefs) != 0;
    profile.music = keys::Music.Get(prefs) > 0;
    if (GameObject* player = scene()->Find("Music"))
        if (auto* src = player->GetComponent<AudioSource>()) src->volume = keys::Music.Get(prefs);
    if (SoundBase* sb = SoundBase::In(*scene()); sb && sb->audioSource)
        sb->audioSource->volume = float(keys::Sound.Get(prefs));
}

void InitScript::OnEnable() {
    levelListener_ = LevelSelection::Of(context()).Add([r = ref<InitScript>()](const void* sender, LevelReachedEventArgs a) {
        if (InitScript* self = r.get()) self->OnLevelClicked(sender, a);
    });
}

void InitScript::SaveLifesAndGems() {
    const PlayerProfile& profile = PlayerProfile::Of(context());
    keys::Lifes.Set(context().prefs(), profile.Lifes);
    keys::Gems.Set(context().prefs(), profile.Gems);
}

void InitScript::OnDisable() {
    if (levelListener_) LevelSelection::Of(context()).Remove(levelListener_);
    levelListener_ = 0;
    PlayerProfile& profile = PlayerProfile::Of(context());
    keys::RestLifeTimer.Set(context().prefs(), profile.RestLifeTimer);
    // Leaving a level is no absence: the game scene keeps the map's exit time.
    if (scene()->activeSceneName() != "game") {
        profile.DateOfExit = context().clock().NowText();
        keys::DateOfExit.Set(context().prefs(), profile.DateOfExit);
    }
    SaveLifesAndGems();
    context().prefs().Save();
}

void InitScript::OnDestroy() { scene()->ReleaseSole(this); }

void InitScript::OnApplicationPause(bool paused) {
    if (!paused) return;
    const PlayerProfile& profile = PlayerProfile::Of(context());
    if (profile.RestLifeTimer > 0) keys::RestLifeTimer.Set(context().prefs(), profile.RestLifeTimer);
    keys::DateOfExit.Set(context().prefs(), context().clock().NowText());
    SaveLifesAndGems();
    context().prefs().Save();
}

void InitScript::EnsureIn(GameObject* host) {
    Scene* s = host ? host->scene() : nullptr;
    if (!s || s->FindObjectOfType<InitScript>()) return;
    host->AddComponent<InitScript>();
}

}  // namespace InitScriptName
}  // namespace gp
