/*
 * Keeps the player's lives, gems and sound flags as class-wide values, loaded from the preference
 * store in Awake; each change to lives or gems through its methods is saved at once. The rules
 * reach the same values through ProfileAccess, which forwards to the static members once Register
 * has installed it. While enabled, the component also listens for level selection, stores the
 * chosen level and asks for the play menu. Disabling it or pausing the application saves the
 * refill timer and exit time for a later session.
 */
#include "progress/InitScript.h"

#include <fmt/format.h>

#include "core/LevelData.h"
#include "core/LevelEditorBase.h"
#include "platform/AudioSource.h"
#include "platform/Clock.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/Templates.h"
#include "core/PrefKeys.h"
#include "rules/GameEvent.h"
#include "rules/PlayerProfile.h"
#include "core/SoundBase.h"

namespace gp {

Event<const void*, LevelReachedEventArgs> LevelSelection::LevelSelected;

namespace InitScriptName {

InitScript* InitScript::instance_ = nullptr;
int InitScript::Lifes = 0;
int InitScript::CapOfLife = 5;
int InitScript::Gems = 0;
float InitScript::RestLifeTimer = 0;
std::string InitScript::DateOfExit;
bool InitScript::sound = false;
bool InitScript::music = false;

namespace {

void Flush() { Prefs::Current().Save(); }

// The rules' view of the profile; the values are class-wide, so it works
// in every scene.
class ProfileAccess final : public PlayerProfile {
public:
    int Lives() const override { return InitScript::Lifes; }
    int GetLife() override { return InitScript::GetLife(); }
    int LifeCap() const override { return InitScript::CapOfLife; }
    void AddLife(int count) override { InitScript::AddLife(count); }
    void SpendLife(int count) override { InitScript::SpendLife(count); }
    int ProfileGems() const override { return InitScript::Gems; }
    bool SpendGems(int count) override { return InitScript::SpendGems(count); }
    void SetSoundFlag(bool on) override { InitScript::sound = on; }
    void SetMusicFlag(bool on) override { InitScript::music = on; }
};

}  // namespace

float InitScript::RefillInterval() const {
    // In seconds: 0 hours, 15 minutes and 30 seconds give 930.
    return TotalTimeForRestLifeHours * 60 * 60 + TotalTimeForRestLifeMin * 60 + TotalTimeForRestLifeSec;
}

// Reading can also write: with a cap of 5, a stored 7 is cut to 5 and saved before it is returned.
int InitScript::GetLife() {
    if (Lifes > CapOfLife) {
        Lifes = CapOfLife;
        keys::Lifes.Set(Lifes);
        Flush();
    }
    return Lifes;
}

void InitScript::AddLife(int count) {
    Lifes += count;
    // Lives above the cap are lost: 4 plus 3 with a cap of 5 gives 5.
    if (Lifes > CapOfLife) Lifes = CapOfLife;
    keys::Lifes.Set(Lifes);
    Flush();
}

void InitScript::SpendLife(int count) {
    if (Lifes <= 0) return;
    Lifes -= count;
    keys::Lifes.Set(Lifes);
    Flush();
}

void InitScript::RestoreLifes() {
    Lifes = CapOfLife;
    keys::Lifes.Set(Lifes);
    Flush();
}

void InitScript::SetGems(int count) {
    Gems = count;
    keys::Gems.Set(Gems);
    Flush();
}

void InitScript::AddGems(int count) {
    Gems += count;
    keys::Gems.Set(Gems);
    Flush();
}

bool InitScript::SpendGems(int count) {
    // A negative count is refused because subtracting it would add gems; spending the exact
    // balance is allowed and leaves 0.
    if (count < 0 || count > Gems) {
        Log::Error(fmt::format("SpendGems({}) with {} gems refused: every caller checks the balance first", count,
                               Gems));
        return false;
    }
    SoundBase::Play("coins");
    Gems -= count;
    keys::Gems.Set(Gems);
    Flush();
    return true;
}

void InitScript::OnLevelClicked(const void*, LevelReachedEventArgs args) {
    // A click that lands on the interface must not also pick the level beneath it.
    if (EventSystem::IsPointerOverGameObject()) return;
    if (Scene* s = scene(); s && s->Find("MenuPlay")) return;  // the play menu is open already
    // The level is stored and its target fetched before the status changes, so whatever reacts to
    // PlayMenu finds the clicked level in place.
    keys::OpenLevel.Set(args.Number);
    Flush();
    LevelData::GetTargetOnLevel(args.Number);
    GameEvent::SetGameStatus(GameState::PlayMenu);
}

void InitScript::Awake() {
    instance_ = this;
    // The settings object is created, if absent, before the cap and refill times are read from it.
    if (!LevelEditorBase::THIS)
        if (GameObject* o = Templates::Instantiate("LevelEditorBase", {})) o->name = "LevelEditorBase";
    RestLifeTimer = keys::RestLifeTimer.Get();
    DateOfExit = keys::DateOfExit.Get();
    Gems = keys::Gems.Get();
    Lifes = keys::Lifes.Get();
    // Must come before the first-launch block, which fills the lives up to this cap. Without
    // settings the cap keeps its present value, 5 at program start.
    if (LevelEditorBase* settings = LevelEditorBase::THIS) {
        CapOfLife = settings->CapOfLife;
        TotalTimeForRestLifeHours = settings->TotalTimeForRestLifeHours;
        TotalTimeForRestLifeMin = settings->TotalTimeForRestLifeMin;
        TotalTimeForRestLifeSec = settings->TotalTimeForRestLifeSec;
    }
    // On a first launch these values replace the lives and gems just loaded, and setting "Lauched"
    // keeps later starts from doing so again.
    if (keys::Lauched.Get() == 0) {
        Lifes = CapOfLife;
        Gems = LevelEditorBase::THIS ? LevelEditorBase::THIS->FirstGems : 20;
        keys::Gems.Set(Gems);
        keys::Lifes.Set(Lifes);
        keys::Lauched.Set(1);
        keys::Music.Set(1.0f);
        keys::Sound.Set(1);
        Flush();
    }
    // Read after the first-launch block, so a new player's flags come out on.
    sound = keys::Sound.Get() != 0;
    music = keys::Music.Get() > 0;
    if (GameObject* player = scene()->Find("Music"))
        if (auto* src = player->GetComponent<AudioSource>()) src->volume = keys::Music.Get();
    if (SoundBase* sb = SoundBase::Instance(); sb && sb->audioSource)
        sb->audioSource->volume = float(keys::Sound.Get());
}

void InitScript::OnEnable() {
    // The listener holds a ref and not the bare pointer, so an event arriving after the component
    // has gone does nothing.
    levelListener_ = LevelSelection::LevelSelected.Add([r = ref<InitScript>()](const void* sender, LevelReachedEventArgs a) {
        if (InitScript* self = r.get()) self->OnLevelClicked(sender, a);
    });
}

// Only sets the two keys; both callers flush afterwards, so everything goes out in one save.
void InitScript::SaveLifesAndGems() {
    keys::Lifes.Set(Lifes);
    keys::Gems.Set(Gems);
}

void InitScript::OnDisable() {
    // Zero means no listener, so a repeated disable does not remove it twice.
    if (levelListener_) LevelSelection::LevelSelected.Remove(levelListener_);
    levelListener_ = 0;
    keys::RestLifeTimer.Set(RestLifeTimer);
    // Leaving a level is no absence: the game scene keeps the map's exit time.
    if (scene()->activeSceneName() != "game") {
        DateOfExit = Clock::NowText();
        keys::DateOfExit.Set(DateOfExit);
    }
    SaveLifesAndGems();
    Flush();
}

void InitScript::OnDestroy() {
    // A later Awake may have put another component here, and that one must stay registered.
    if (instance_ == this) instance_ = nullptr;
}

void InitScript::OnApplicationPause(bool paused) {
    if (!paused) return;
    // Only a running timer is stored here, while OnDisable stores whatever value it has. The exit
    // time is written in every scene, the game scene included.
    if (RestLifeTimer > 0) keys::RestLifeTimer.Set(RestLifeTimer);
    keys::DateOfExit.Set(Clock::NowText());
    SaveLifesAndGems();
    Flush();
}

void InitScript::Register() {
    // A static object outlives every scene, so the pointer handed over stays valid, and repeated
    // calls reuse it.
    static ProfileAccess access;
    PlayerProfile::SetCurrent(&access);
}

void InitScript::EnsureIn(GameObject* host) {
    Scene* s = host ? host->scene() : nullptr;
    // Keeps a scene from getting a second InitScript; a null host, or one outside a scene, is left
    // alone.
    if (!s || s->FindObjectOfType<InitScript>()) return;
    host->AddComponent<InitScript>();
}

}  // namespace InitScriptName
}  // namespace gp
