/*
 * Maps game states to screens and carries out what goes with them, such as charging a life or
 * counting a win. While enabled it listens to the game state store, and OnStatusChanged does the
 * switching. A win chooses its invitation at once and keeps it in afterWin_; InviteAfterWin uses
 * it up when the win screen closes, and Update runs the stored follow-up once the invitation page
 * is gone.
 */
#include "rules/MenuManager.h"

#include "core/LevelData.h"
#include "core/LevelEditorBase.h"
#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/UIText.h"
#include "play/LevelSession.h"
#include "core/PrefKeys.h"
#include "rules/AnimationManager.h"
#include "rules/GameEvent.h"
#include "rules/PlayerProfile.h"
#include "rules/PurchasedMenu.h"

namespace gp {


namespace {
// An unset reference is passed over, so a scene need not hold every screen.
void Show(const Ref<GameObject>& r) {
    if (GameObject* o = r.get()) o->SetActive(true);
}
bool Showing(const Ref<GameObject>& r) {
    GameObject* o = r.get();
    return o && o->activeSelf();
}
}  // namespace

MenuManager* MenuManager::In(const Scene& scene) { return scene.Sole<MenuManager>(); }

void MenuManager::Awake() { scene()->TakeSole(this); }

void MenuManager::OnEnable() {
    // Taken again on each enable, so a switcher that was disabled and comes back becomes the
    // scene's current one.
    scene()->TakeSole(this);
    preFailVideoSeen = false;
    // The listener holds a reference, not a bare pointer, and is removed in OnDisable through the
    // id kept in listener_, where 0 means none.
    listener_ = GameStateStore::Of(context()).OnStatus.Add([r = ref<MenuManager>()](GameState s) {
        if (MenuManager* self = r.get()) self->OnStatusChanged(s);
    });
}

void MenuManager::OnDisable() {
    if (listener_) GameStateStore::Of(context()).OnStatus.Remove(listener_);
    listener_ = 0;
}

void MenuManager::OnDestroy() { scene()->ReleaseSole(this); }

void MenuManager::OnStatusChanged(GameState status) {
    switch (status) {
        case GameState::PlayMenu:
            Show(MenuPlay);
            if (OnMenuLeadboard) OnMenuLeadboard();
            break;
        case GameState::Playing: {
            const int n = keys::levelForAd.Get(context().prefs());
            // The same test as for the advert in WinMenu. The count rises only on a win, so the
            // advert is requested during the very level whose win may show it: at counts 1, 5, 9
            // and so on.
            if (n >= 1 && n % 4 == 1 && loadInter) loadInter();
            break;
        }
        case GameState::GameOver: {
            Show(MenuFailed);
            // The life the continue offer held at stake, or the level's own.
            PlayerProfile& profile = PlayerProfile::Of(context());
            // One branch or the other runs, so a game over takes the staked life or an ordinary
            // one, not both.
            if (profile.LifeAtStake())
                profile.LoseStakedLife();
            else
                profile.SpendLife(1);
            context().prefs().Save();
            if (OnMenuLeadboard) OnMenuLeadboard();
            break;
        }
        case GameState::PreFailed:
            // The first failure makes the offer. A later one goes straight to GameOver, unless the
            // banner is still up, in which case the repeated state changes nothing.
            if (!preFailVideoSeen) {
                Show(PreFailedBanner);
                preFailVideoSeen = true;
                // Stored as the offer shows: a run that ends here loses the life.
                PlayerProfile::Of(context()).StakeLife();
                context().prefs().Save();
            } else if (!Showing(PreFailedBanner)) {
                GameStateStore::Of(context()).Set(GameState::GameOver);
            }
            break;
        case GameState::Pause:
            // The back key in a level pauses it, every time.
            Show(exitPage);
            break;
        case GameState::WinMenu: {
            // What this win invites to, at most one, shown once the win
            // screen has been seen and closed.
            const int n = keys::levelForAd.Get(context().prefs());
            const bool rated = keys::rateShown.Get(context().prefs()) != "notShown" || keys::gameRated.Get(context().prefs()) != 0;
            // Uses the count before this win is added, and the first match wins. Count 0 invites
            // to nothing; 1 gives the advert, or the share page when showInter is unset; 2 and 3
            // give the rating page unless already rated; 4 gives the share page; 5 the advert
            // again.
            afterWin_ = n >= 1 && n % 4 == 1 && showInter ? Invitation::Advert
                        : (n == 1 || n == 4) && sharePage.get() ? Invitation::Share
                        : !rated && n >= 2 && ratePage.get() ? Invitation::Rating
                                                              : Invitation::None;
            Log::Message(std::to_string(n + 1) + keys::levelForAd.name());
            keys::levelForAd.Set(context().prefs(), n + 1);
            StartCoroutine(WinDelay());
            break;
        }
        case GameState::PrePlayBanner:
            Show(PrePlayBanner);
            break;
        default:
            break;
    }
}

Routine MenuManager::WinDelay() {
    co_await WaitSeconds(2.0f);
    Show(MenuWin);
    LevelSession* session = LevelSession::In(*scene());
    // Level 0 stands for no session and is not a reward level, so no pop-up follows.
    const int level = session ? session->currentLevel : 0;
    if (keys::reward(level).Get(context().prefs()) == "false" && RewardLevel(level)) Show(RewardPopup);
}

bool MenuManager::InviteAfterWin(std::function<void()> then) {
    const Invitation invitation = afterWin_;
    // Cleared before acting, so one win invites once and a second call returns false.
    afterWin_ = Invitation::None;
    switch (invitation) {
        case Invitation::None:
            return false;
        case Invitation::Advert:
            showInter();  // the card stays over the scene that comes next
            then();
            return true;
        case Invitation::Share:
        case Invitation::Rating: {
            GameObject* page = (invitation == Invitation::Share ? sharePage : ratePage).get();
            // The page may have gone since the win chose it; false tells the caller to move on by
            // itself, as `then` has not been run.
            if (!page) return false;
            page->SetActive(true);
            inviting_ = page->ref();
            thenWin_ = std::move(then);
            return true;
        }
    }
    return false;
}

void MenuManager::Update() {
    // The invitation after a win has closed: the game moves on.
    if (!thenWin_) return;
    // A page that no longer exists counts as closed, so the follow-up is not held back forever.
    if (GameObject* page = inviting_.get(); page && page->activeSelf()) return;
    // Moved out and cleared before the call, because the follow-up may itself set a new one or
    // leave the scene. The explicit null is needed since a moved-from std::function is not
    // guaranteed to be empty.
    auto then = std::move(thenWin_);
    thenWin_ = nullptr;
    then();
}

void MenuManager::openSharePage() { Show(sharePage); }

// Turns the share page into its thank-you form before showing it. It changes only the page; the
// gems are not added here.
void MenuManager::openShareReceive() {
    GameObject* page = sharePage.get();
    if (!page) return;
    if (GameObject* collect = page->Find("Panel/collectGems")) collect->SetActive(true);
    if (GameObject* share = page->Find("Panel/shareLink")) share->SetActive(false);
    if (GameObject* d = page->Find("Panel/Description"))
        if (auto* t = d->GetComponent<UIText>()) t->text = "You got 5 free Gems";
    page->SetActive(true);
}

// The life is kept and the shots are added before the state changes, so listeners to
// WaitAfterClose find both in place. Without level settings the continue gives 5 shots.
void MenuManager::GrantContinue(Scene& s) {
    PlayerProfile::Of(s.context()).KeepStakedLife();
    const LevelEditorBase* settings = LevelEditorBase::In(s);
    const int extra = settings ? settings->ExtraFailedMoves : 5;
    if (LevelSession* session = LevelSession::In(s)) session->AddShots(extra);
    GameStateStore::Of(s.context()).Set(GameState::WaitAfterClose);
    if (GameObject* banner = s.Find("PreFailedBanner")) {
        banner->SetActive(false);
        if (auto* anim = banner->GetComponent<AnimationManager>()) anim->GoOnFailed();
    }
}

void MenuManager::showRewardVideo() {
    if (showVideo) {
        showVideo();
        return;
    }
    Log::Message("rewarded video: no advert service yet; the continue is granted at once");
    GrantContinue(*scene());
}

void MenuManager::ShowTutorial() { Show(MenuTutorial[0]); }

// Numbers outside 1..9 are ignored, which keeps the array index in range; the page at index 0 has
// its own method, ShowTutorial.
void MenuManager::showTutorialN(int n) {
    if (n >= 1 && n <= 9) Show(MenuTutorial[n]);
}

void MenuManager::ShowCurrencyShop(int missing) {
    if (openGemShop) openGemShop(missing);
}

void MenuManager::ShowPurchased(BoostType bType) {
    GameObject* screen = MenuPurchased.get();
    if (!screen) return;
    screen->SetActive(true);
    if (auto* menu = screen->GetComponent<PurchasedMenu>()) menu->SetIconSprite(bType);
}

void MenuManager::OnCloseMenuEvent() {}

bool MenuManager::ShowByName(const std::string& name) {
    Ref<GameObject>* field = nullptr;
    if (name == "CongratulationsMenu") field = &CongratulationsMenu;
    if (name == "MenuTutorial") field = &MenuTutorial[0];
    // "MenuTutorial" has 12 characters, so a 13th from '1' to '9' picks the page: "MenuTutorial3"
    // gives index 3. "MenuTutorial0" and "MenuTutorial10" match nothing and end in false.
    if (name.size() == 13 && name.rfind("MenuTutorial", 0) == 0 && name[12] >= '1' && name[12] <= '9')
        field = &MenuTutorial[name[12] - '0'];
    if (!field || !field->get()) return false;
    Show(*field);
    return true;
}

}  // namespace gp
