#include "rules/AnimationManager.h"

#include "play/LevelSession.h"

#include <algorithm>

#include "core/GameIdentity.h"
#include "core/LevelData.h"
#include "core/LevelEditorBase.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "core/PrefKeys.h"
#include "rules/GameEvent.h"
#include "rules/MenuComplete.h"
#include "rules/MenuManager.h"
#include "rules/MenuPause.h"
#include "rules/PlayerProfile.h"
#include "core/SoundBase.h"

namespace gp {

std::string AnimationManager::homeScene = "mapNew";

namespace {

uint64_t gShownCount = 0;

int Lives() { return PlayerProfile::Current() ? PlayerProfile::Current()->Lives() : 0; }

// A scene change after the screens' half-second pause. The menu manager
// owns the wait so that hiding the screen that asked does not cancel it,
// and the scene change ends it; without a manager it waits on its own.
Routine LoadAfter(std::string name) {
    co_await WaitSeconds(0.5f);
    if (Scene* s = Scene::Current()) s->LoadScene(name);
}

bool PausePageStaysOpen(const GameObject* closing) {
    for (MenuPause* page : closing->scene()->FindObjectsOfType<MenuPause>())
        if (page->gameObject() != closing) return true;
    return false;
}

GameObject* UnderCanvas(Scene& s, const std::string& name) {
    GameObject* canvas = s.Find("Canvas");
    return canvas ? canvas->Find(name) : nullptr;
}

}  // namespace

void AnimationManager::OnEnable() {
    shownOrder_ = ++gShownCount;
    if (PlayOnEnable) SoundBase::Play("swish", 0);
}

std::vector<AnimationManager*> AnimationManager::ActiveScreens(const Scene& scene) {
    auto screens = scene.FindObjectsOfType<AnimationManager>();
    std::stable_sort(screens.begin(), screens.end(),
                     [](auto* a, auto* b) { return a->shownOrder() < b->shownOrder(); });
    return screens;
}

void AnimationManager::LoadSceneLater(const std::string& name) {
    if (MenuManager* m = MenuManager::Instance())
        m->StartCoroutine(LoadAfter(name));
    else
        scene()->StartRoutine(nullptr, LoadAfter(name));
}

void AnimationManager::OnFinished() {
    if (auto* win = GetComponent<MenuComplete>()) win->OnAnimationFinished();
}

void AnimationManager::PlaySoundButton() { SoundBase::Play("click"); }

void AnimationManager::CloseMenu() {
    if (GameObject* parent = gameObject()->parent())
        if (auto* manager = parent->GetComponent<MenuManager>()) manager->OnCloseMenuEvent();
    SoundBase::Play("click");
    const std::string& name = gameObject()->name;
    if (name == "PreFailedBanner") {
        GameEvent::SetGameStatus(GameState::GameOver);  // the continue offer was declined
    } else if (name == "MenuComplete") {
        GoToMap();
        const int played = keys::levelLogNo.Get() + 1;
        keys::levelLogNo.Set(played);
        if (played >= 3) {
            if (GameEvent::hooks.analytics)
                GameEvent::hooks.analytics("3 Levels played per day", "3 Levels played per day", 1);
            keys::levelLogNo.Set(0);
        }
    } else if (name == "MenuGameOver") {
        GoToMap();
    }
    // Play resumes when the pause is over: not when a screen closes over a
    // pause page that stays open (the settings over it).
    if (scene()->activeSceneName() == "game" && GameEvent::GameStatus() == GameState::Pause &&
        !PausePageStaysOpen(gameObject()))
        GameEvent::SetGameStatus(GameState::WaitAfterClose);
    gameObject()->SetActive(false);
    Log::Message(name);
    SoundBase::Play("swish", 1);
}

void AnimationManager::GoToMap() {
    if (MenuManager* m = MenuManager::Instance())
        if (GameObject* loading = m->Loading.get()) loading->SetActive(true);
    LoadSceneLater(homeScene);
    keys::totalStar.Set(0);
    SoundBase::Play("click");
}

void AnimationManager::Pause() { GameEvent::SetGameStatus(GameState::Pause); }

void AnimationManager::ShowMenu(GameObject* menu) {
    if (menu) menu->SetActive(true);
}

void AnimationManager::ShowLoading(GameObject* loading) {
    if (loading) loading->SetActive(true);
}

void AnimationManager::LoseLifeAndGoMap() {
    if (PlayerProfile* p = PlayerProfile::Current()) p->SpendLife(1);
    GoToMap();
}

void AnimationManager::Play() {
    const std::string& name = gameObject()->name;
    if (name == "PreFailedBanner") {
        const int cost = LevelEditorBase::THIS ? LevelEditorBase::THIS->FailedCost : 0;
        PlayerProfile* p = PlayerProfile::Current();
        if (p && p->ProfileGems() >= cost) {
            p->SpendGems(cost);
            const int extra = LevelEditorBase::THIS ? LevelEditorBase::THIS->ExtraFailedMoves : 5;
            if (LevelSession* session = LevelSession::In(*scene())) session->AddShots(extra);
            GameEvent::SetGameStatus(GameState::WaitAfterClose);
            gameObject()->SetActive(false);
        } else {
            BuyGems();
        }
    } else if (name == "MenuGameOver" || name == "PlayMain") {
        GoToMap();
    } else if (name == "MenuPlay") {
        if (Lives() >= 1) {
            if (MenuManager* m = MenuManager::Instance())
                if (GameObject* loading = m->Loading.get()) loading->SetActive(true);
            LoadSceneLater("game");
        }
    }
    SoundBase::Play("click");
}

void AnimationManager::BuyGems() {
    SoundBase::Play("click");
    if (MenuManager* m = MenuManager::Instance()) m->ShowCurrencyShop();
}

void AnimationManager::RestartLevel() {
    if (Lives() >= 1) scene()->LoadScene(scene()->activeSceneName());
}

void AnimationManager::PlayTutorial() { GameEvent::SetGameStatus(GameState::Playing); }

void AnimationManager::GoOnFailed() {
    Log::Message("goOnFailedCalled");
    gameObject()->SetActive(false);
}

void AnimationManager::Next() {
    SoundBase::Play("click");
    CloseMenu();
}

void AnimationManager::ShowAds() {
    if (gameObject()->name == "PreFailedBanner") CloseMenu();
}

void AnimationManager::ShowGameOver() {
    SoundBase::Play("gameOver");
    if (GameObject* o = UnderCanvas(*scene(), "MenuGameOver")) o->SetActive(true);
    if (GameObject* o = UnderCanvas(*scene(), "letterBurst")) o->SetActive(true);
    gameObject()->SetActive(false);
}

void AnimationManager::ShowSettings(GameObject* menuSettings) {
    SoundBase::Play("click");
    if (menuSettings) menuSettings->SetActive(!menuSettings->activeSelf());
}

void AnimationManager::SoundOff(GameObject* Off) {
    const bool on = Off && Off->activeSelf();
    SoundBase* table = SoundBase::Instance();
    float volume = on ? 1.f : 0.f;
    if (table && table->audioSource) table->audioSource->volume = volume;
    if (PlayerProfile* p = PlayerProfile::Current()) p->SetSoundFlag(on);
    if (Off) Off->SetActive(!on);
    keys::Sound.Set(int(volume));
    Prefs::Current().Save();
    AudioMixer::SetFloat(game::kSoundVolume, keys::Sound.Get() != 0 ? 1.f : -80.f);
}

void AnimationManager::MusicOff(GameObject* Off) {
    const bool on = Off && Off->activeSelf();
    AudioSource* player = nullptr;
    if (GameObject* music = scene()->Find("Music")) player = music->GetComponent<AudioSource>();
    if (player) player->volume = on ? 1.f : 0.f;
    if (PlayerProfile* p = PlayerProfile::Current()) p->SetMusicFlag(on);
    if (Off) Off->SetActive(!on);
    keys::Music.Set(player ? player->volume : (on ? 1.f : 0.f));
    Prefs::Current().Save();
}

void AnimationManager::Quit() {
    if (scene()->activeSceneName() == "game") {
        if (PlayerProfile* p = PlayerProfile::Current()) p->AddLife(1);
        GoToMap();
    } else {
        scene()->Quit();
    }
}

}  // namespace gp
