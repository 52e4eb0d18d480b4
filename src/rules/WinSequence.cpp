// The win: kept the moment it is decided (stars, best score, the life it
// gives, the next level open), then celebrated: the field falls away and
// every shot left flies off as a bonus bubble worth 300.

#include <algorithm>
#include <limits>

#include "core/PrefKeys.h"
#include "core/SoundBase.h"
#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "play/LevelSession.h"
#include "rules/GameEvent.h"
#include "rules/PlayerProfile.h"

namespace gp {

namespace {

void ShowUnderCanvas(Scene& s, const std::string& name, bool on) {
    if (GameObject* canvas = s.Find("Canvas"))
        if (GameObject* o = canvas->Find(name)) o->SetActive(on);
}

}  // namespace

void GameEvent::KeepWin() {
    LevelSession* session = LevelSession::In(*scene());
    if (!session) return;
    Prefs& prefs = context().prefs();
    const int level = session->currentLevel;
    const int stars = session->model().stars();
    // The model's score already holds the bonus of the bubbles and shots left.
    const int64_t score = session->model().score();
    PlayerProfile::Of(context()).AddLife(1);
    keys::Won.Set(prefs, 1);
    // The next level opens with the stars of this one.
    if (keys::StarsCount(level).Get(prefs) < stars) keys::StarsCount(level).Set(prefs, stars);
    // The stored best is a 32-bit preference; a larger score is kept as its largest value.
    const int kept = int(std::min<int64_t>(score, std::numeric_limits<int>::max()));
    if (keys::Score(level).Get(prefs) < kept) keys::Score(level).Set(prefs, kept);
    prefs.Save();
}

Routine GameEvent::WinAction() {
    Scene& s = *scene();
    winStarted = true;
    // The cheer of the last big pop has its moment first.
    if (BannerShowing(*scene())) co_await WaitWhile([this] { return BannerShowing(*scene()); });
    ShowUnderCanvas(s, "LevelCleared", true);
    ShowUnderCanvas(s, "letterBurst", true);
    if (GameObject* music = s.Find("Music")) music->SetActive(false);
    SoundBase::Play(*scene(), "winSound");
    co_await WaitSeconds(1.0f);

    SoundBase::Play(*scene(), "aplauds");
    if (LevelSession* session = LevelSession::In(s)) session->DropField();
    co_await WaitSeconds(1.0f);

    // Every shot left is fired from the launcher, one after another.
    for (;;) {
        LevelSession* session = LevelSession::In(s);
        if (!session || !session->FireBonusShot()) break;
        co_await WaitSeconds(0.1f);
    }
    // Whatever is still falling or flying reaches its end.
    for (;;) {
        LevelSession* session = LevelSession::In(s);
        if (!session || session->FieldGone()) break;
        co_await WaitSeconds(0.1f);
    }
    co_await WaitSeconds(1.0f);

    GameStateStore::Of(context()).Set(GameState::WinBanner);
    ShowUnderCanvas(s, "LevelCleared", false);
    ShowUnderCanvas(s, "letterBurst", false);
    GameStateStore::Of(context()).Set(GameState::WinMenu);
}

}  // namespace gp
