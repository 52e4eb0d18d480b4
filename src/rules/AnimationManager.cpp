/*
 * Handles the buttons and closing of the game's menu screens, with one component type serving them
 * all: CloseMenu and Play choose what to do by the name of the object they sit on, so renaming a
 * screen changes its behaviour. Roads to the map meet in GoToMap, which shows the loading screen
 * and queues a delayed scene change. Lives and gems go through PlayerProfile, and the play state
 * through GameStateStore, where closing a screen may end a pause.
 */
#include "rules/AnimationManager.h"

#include "play/LevelSession.h"

#include <algorithm>

#include "core/GameIdentity.h"
#include "core/LevelData.h"
#include "core/LevelEditorBase.h"
#include "platform/Context.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "core/PrefKeys.h"
#include "rules/GameEvent.h"
#include "rules/LevelOrigin.h"
#include "rules/MenuComplete.h"
#include "rules/MenuManager.h"
#include "rules/MenuPause.h"
#include "rules/PlayerProfile.h"
#include "core/SoundBase.h"

namespace gp {

namespace {

// How many screens a game has shown: the order they came in.
struct ShownScreens final {
    uint64_t count = 0;
};

// A scene change after the screens' half-second pause. The menu manager
// owns the wait so that hiding the screen that asked does not cancel it,
// and the scene change ends it; without a manager it waits on its own.
Routine LoadAfter(Scene* s, std::string name) {
    co_await WaitSeconds(0.5f);
    s->LoadScene(name);
}

bool PausePageStaysOpen(const GameObject* closing) {
    // The closing screen is still active when this is asked, so it has to be left out of the
    // search.
    for (MenuPause* page : closing->scene()->FindObjectsOfType<MenuPause>())
        if (page->gameObject() != closing) return true;
    return false;
}

GameObject* UnderCanvas(Scene& s, const std::string& name) {
    GameObject* canvas = s.Find("Canvas");
    return canvas ? canvas->Find(name) : nullptr;
}

// No life left for what was pressed: the lives pop-up says when the next
// comes and offers the refill.
void ShowLives(Scene& s) {
    if (GameObject* lives = UnderCanvas(s, "lifePop")) lives->SetActive(true);
}

}  // namespace

void AnimationManager::OnEnable() {
    // Each enabling takes a fresh number, so a reopened screen counts as the newest: pages
    // numbered 4 and 5, with the first shown again, become 6 and 5.
    shownOrder_ = ++context().Get<ShownScreens>().count;
    if (PlayOnEnable) SoundBase::Play(*scene(), "swish", 0);
}

std::vector<AnimationManager*> AnimationManager::ActiveScreens(const Scene& scene) {
    auto screens = scene.FindObjectsOfType<AnimationManager>();
    // Sorts the oldest shown first, so the last entry is the screen opened most recently.
    std::stable_sort(screens.begin(), screens.end(),
                     [](auto* a, auto* b) { return a->shownOrder() < b->shownOrder(); });
    return screens;
}

void AnimationManager::LoadSceneLater(const std::string& name) {
    if (MenuManager* m = MenuManager::In(*scene()))
        m->StartCoroutine(LoadAfter(scene(), name));
    else
        scene()->StartRoutine(nullptr, LoadAfter(scene(), name));
}

void AnimationManager::OnFinished() {
    // Only a screen that also carries MenuComplete reacts to the end of its animation.
    if (auto* win = GetComponent<MenuComplete>()) win->OnAnimationFinished();
}

void AnimationManager::PlaySoundButton() { SoundBase::Play(*scene(), "click"); }

void AnimationManager::CloseMenu() {
    // A manager on the direct parent hears of the close first, while this screen is still active.
    if (GameObject* parent = gameObject()->parent())
        if (auto* manager = parent->GetComponent<MenuManager>()) manager->OnCloseMenuEvent();
    SoundBase::Play(*scene(), "click");
    const std::string& name = gameObject()->name;
    // The GameOver state set here is not Pause, so the resume check further down leaves it alone.
    if (name == "PreFailedBanner") {
        GameStateStore::Of(context()).Set(GameState::GameOver);  // the continue offer was declined
    } else if (name == "MenuComplete") {
        // What the win invites to comes now that its screen has been seen;
        // the map after it.
        MenuManager* menus = MenuManager::In(*scene());
        // The callback may run later, when this screen could be gone, so it holds a Ref and tests
        // it instead of capturing a bare `this`.
        auto self = ref<AnimationManager>();
        // When InviteAfterWin returns true, the trip to the map is left to the callback; with no
        // manager or a false answer it starts at once.
        if (!menus || !menus->InviteAfterWin([self] {
                if (AnimationManager* m = self.get()) m->GoToMap();
            }))
            GoToMap();
        // Counts closed win screens: the first two store 1 and 2, the third makes 3, sends the
        // event and starts again from 0.
        const int played = keys::levelLogNo.Get(context().prefs()) + 1;
        keys::levelLogNo.Set(context().prefs(), played);
        if (played >= 3) {
            RulesSetup::Of(context()).Analytics("3 Levels played per day", "3 Levels played per day", 1);
            keys::levelLogNo.Set(context().prefs(), 0);
        }
    } else if (name == "MenuGameOver") {
        GoToMap();
    }
    // Play resumes when the pause is over: not when a screen closes over a
    // pause page that stays open (the settings over it).
    if (scene()->activeSceneName() == "game" && GameStateStore::Of(context()).Get() == GameState::Pause &&
        !PausePageStaysOpen(gameObject()))
        GameStateStore::Of(context()).Set(GameState::WaitAfterClose);
    gameObject()->SetActive(false);
    Log::Message(name);
    SoundBase::Play(*scene(), "swish", 1);
}

void AnimationManager::GoToMap() {
    if (MenuManager* m = MenuManager::In(*scene()))
        if (GameObject* loading = m->Loading.get()) loading->SetActive(true);
    LoadSceneLater(LevelOrigin::Of(context()).homeScene);
    // The queued load waits half a second first, so the star total is already 0 when the next
    // scene starts.
    keys::totalStar.Set(context().prefs(), 0);
    SoundBase::Play(*scene(), "click");
}

void AnimationManager::Pause() {
    if (LevelSession* session = LevelSession::In(*scene())) session->Pause();
}

void AnimationManager::ShowMenu(GameObject* menu) {
    if (menu) menu->SetActive(true);
}

void AnimationManager::ShowLoading(GameObject* loading) {
    if (loading) loading->SetActive(true);
}

void AnimationManager::LoseLifeAndGoMap() {
    // The life is spent at once, before the delayed scene change, so it is gone even during the
    // loading screen.
    PlayerProfile::Of(context()).SpendLife(1);
    GoToMap();
}

void AnimationManager::Play() {
    const std::string& name = gameObject()->name;
    if (name == "PreFailedBanner") {
        // Without level settings the continue costs nothing, and it adds 5 shots below.
        const int cost = LevelEditorBase::In(*scene()) ? LevelEditorBase::In(*scene())->FailedCost : 0;
        PlayerProfile& p = PlayerProfile::Of(context());
        if (p.CanAfford(cost)) {
            // The charge and the life it keeps, saved together.
            p.SpendGems(cost);
            p.KeepStakedLife();
            context().prefs().Save();
            SoundBase::Play(*scene(), "coins");
            const int extra = LevelEditorBase::In(*scene()) ? LevelEditorBase::In(*scene())->ExtraFailedMoves : 5;
            if (LevelSession* session = LevelSession::In(*scene())) session->AddShots(extra);
            // The same state that CloseMenu sets when a pause ends. This branch hides the banner
            // itself, because CloseMenu would take the offer as declined.
            GameStateStore::Of(context()).Set(GameState::WaitAfterClose);
            gameObject()->SetActive(false);
        } else {
            // With a cost of 15 and 6 gems held, the shop is asked for 9. The banner stays open,
            // so the offer can still be accepted afterwards.
            BuyGems(cost - p.Gems());  // too few gems: the shop, saying how many more
        }
    } else if (name == "MenuGameOver" || name == "PlayMain") {
        GoToMap();
    } else if (name == "MenuPlay") {
        // This only checks for a life; none is taken here before the game scene loads.
        if (PlayerProfile::Of(context()).Lives() >= 1) {
            if (MenuManager* m = MenuManager::In(*scene()))
                if (GameObject* loading = m->Loading.get()) loading->SetActive(true);
            LoadSceneLater("game");
        } else {
            ShowLives(*scene());
        }
    }
    SoundBase::Play(*scene(), "click");
}

void AnimationManager::BuyGems(int missing) {
    SoundBase::Play(*scene(), "click");
    if (MenuManager* m = MenuManager::In(*scene())) m->ShowCurrencyShop(missing);
}

void AnimationManager::RestartLevel() {
    // Reloads the current scene directly, without the half-second wait or the loading screen.
    if (PlayerProfile::Of(context()).Lives() >= 1)
        scene()->LoadScene(scene()->activeSceneName());
    else
        ShowLives(*scene());
}

void AnimationManager::PlayTutorial() {
    // The tutorial is marked as seen for this level number only. Play starts even when there is no
    // session to mark.
    if (const LevelSession* session = LevelSession::In(*scene()))
        keys::TutorialSeen(session->currentLevel).Set(context().prefs(), 1);
    GameStateStore::Of(context()).Set(GameState::Playing);
}

void AnimationManager::GoOnFailed() {
    Log::Message("goOnFailedCalled");
    gameObject()->SetActive(false);
}

void AnimationManager::Next() {
    SoundBase::Play(*scene(), "click");
    // Next is a close: on the win screen it takes the MenuComplete branch, with its invitation and
    // its count.
    CloseMenu();
}

void AnimationManager::ShowAds() {
    // On the continue banner this declines the offer through CloseMenu, which sets GameOver; on
    // other screens it does nothing.
    if (gameObject()->name == "PreFailedBanner") CloseMenu();
}

void AnimationManager::ShowGameOver() {
    SoundBase::Play(*scene(), "gameOver");
    if (GameObject* o = UnderCanvas(*scene(), "MenuGameOver")) o->SetActive(true);
    if (GameObject* o = UnderCanvas(*scene(), "letterBurst")) o->SetActive(true);
    // Hidden last, after the game-over screen and the burst have been switched on.
    gameObject()->SetActive(false);
}

void AnimationManager::ShowSettings(GameObject* menuSettings) {
    SoundBase::Play(*scene(), "click");
    if (menuSettings) menuSettings->SetActive(!menuSettings->activeSelf());
}

void AnimationManager::SoundOff(GameObject* Off) {
    // `Off` is the mark shown while sound is off, so an active mark means this tap turns the sound
    // on. A null `Off` counts as inactive and switches the sound off.
    const bool on = Off && Off->activeSelf();
    SoundBase* table = SoundBase::In(*scene());
    float volume = on ? 1.f : 0.f;
    if (table && table->audioSource) table->audioSource->volume = volume;
    PlayerProfile::Of(context()).SetSoundFlag(on);
    if (Off) Off->SetActive(!on);
    keys::Sound.Set(context().prefs(), int(volume));
    context().prefs().Save();
    // The mixer follows the value just stored: 1 gives 1, and 0 gives -80.
    AudioMixer::SetFloat(context().audio(), game::kSoundVolume, keys::Sound.Get(context().prefs()) != 0 ? 1.f : -80.f);
}

// Works like SoundOff, but on the "Music" object's own player. The flag and the key are stored
// even when no such player is found.
void AnimationManager::MusicOff(GameObject* Off) {
    const bool on = Off && Off->activeSelf();
    AudioSource* player = nullptr;
    if (GameObject* music = scene()->Find("Music")) player = music->GetComponent<AudioSource>();
    if (player) player->volume = on ? 1.f : 0.f;
    PlayerProfile::Of(context()).SetMusicFlag(on);
    if (Off) Off->SetActive(!on);
    // Stores the volume read back from the player, or the intended one if there is no player.
    keys::Music.Set(context().prefs(), player ? player->volume : (on ? 1.f : 0.f));
    context().prefs().Save();
}

void AnimationManager::Quit() {
    if (scene()->activeSceneName() == "game") {
        // Leaving from the game scene adds one life and goes to the map; from another scene the
        // request goes to the scene itself.
        PlayerProfile::Of(context()).AddLife(1);
        GoToMap();
    } else {
        scene()->Quit();
    }
}

}  // namespace gp
