/*
 * Ties the game's one PlayerProfile, held in the context, to the life of a scene. Awake copies the
 * settings into the profile before beginning it, then sets the scene's volumes from the stored
 * preferences. Update steps the lives, and disabling, pausing and quitting write them back.
 * Between OnEnable and OnDisable a level selection is turned into a stored open level and the
 * PlayMenu state.
 */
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

// In seconds: the header's defaults of 0 h, 15 min and 60 s give 0 + 900 + 60 = 960.
float InitScript::RefillInterval() const {
    return TotalTimeForRestLifeHours * 60 * 60 + TotalTimeForRestLifeMin * 60 + TotalTimeForRestLifeSec;
}

void InitScript::OnLevelClicked(const void*, LevelReachedEventArgs args) {
    if (EventSystem::IsPointerOverGameObject(*scene())) return;
    if (scene()->Find("MenuPlay")) return;  // the play menu is open already
    // Stored before the state changes, so that whatever reacts to PlayMenu reads the level just
    // chosen.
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
    // Looked up again because the template may not have produced one; the profile then keeps its
    // own cap, gems and refill time.
    if (const LevelEditorBase* settings = LevelEditorBase::In(*scene())) {
        profile.CapOfLife = settings->CapOfLife;
        profile.FirstGems = settings->FirstGems;
        TotalTimeForRestLifeHours = settings->TotalTimeForRestLifeHours;
        TotalTimeForRestLifeMin = settings->TotalTimeForRestLifeMin;
        TotalTimeForRestLifeSec = settings->TotalTimeForRestLifeSec;
        // Has to follow the three assignments above, since RefillInterval reads those members.
        profile.RefillSeconds = RefillInterval();
    }
    // The first scene of the run counts the lives before anything stores a new moment.
    profile.Begin();
    profile.sound = keys::Sound.Get(prefs) != 0;
    // The stored Music value is also the volume used below, so anything above 0 counts as on.
    profile.music = keys::Music.Get(prefs) > 0;
    if (GameObject* player = scene()->Find("Music"))
        if (auto* src = player->GetComponent<AudioSource>()) src->volume = keys::Music.Get(prefs);
    if (SoundBase* sb = SoundBase::In(*scene()); sb && sb->audioSource)
        sb->audioSource->volume = float(keys::Sound.Get(prefs));
}

void InitScript::OnEnable() {
    // The listener holds a Ref instead of `this`, so a call arriving after the object is gone does
    // nothing.
    levelListener_ = LevelSelection::Of(context()).Add([r = ref<InitScript>()](const void* sender, LevelReachedEventArgs a) {
        if (InitScript* self = r.get()) self->OnLevelClicked(sender, a);
    });
}

void InitScript::Update() {
    // Only the instance the scene holds as its sole one steps the lives, so a second one does not
    // step them too.
    if (InitScript::In(*scene()) == this) PlayerProfile::Of(context()).UpdateLives();
}

void InitScript::OnDisable() {
    if (levelListener_) LevelSelection::Of(context()).Remove(levelListener_);
    levelListener_ = 0;
    PlayerProfile& profile = PlayerProfile::Of(context());
    // A level left while its continue offer shows is lost.
    if (scene()->activeSceneName() == "game") profile.LoseStakedLife();
    // Saved after the staked life is settled, so the stored lives include that loss.
    profile.SaveLives();
    context().prefs().Save();
}

void InitScript::OnDestroy() { scene()->ReleaseSole(this); }

void InitScript::OnApplicationPause(bool paused) {
    // Coming back, the next frame counts the time away; leaving, the
    // countdown is stored as it reads now.
    if (!paused) return;
    PlayerProfile::Of(context()).SaveLives();
    context().prefs().Save();
}

void InitScript::OnApplicationQuit() {
    PlayerProfile& profile = PlayerProfile::Of(context());
    // Unlike OnDisable, this does not depend on which scene is active.
    profile.LoseStakedLife();
    profile.SaveLives();
    context().prefs().Save();
}

void InitScript::EnsureIn(GameObject* host) {
    Scene* s = host ? host->scene() : nullptr;
    if (!s || s->FindObjectOfType<InitScript>()) return;
    host->AddComponent<InitScript>();
}

}  // namespace InitScriptName
}  // namespace gp
