// The win sequence: the field falls away, every shot left flies off as a
// bonus bubble worth 300, and the stars and best score are kept.

#include <algorithm>
#include <limits>

#include "core/PrefKeys.h"
#include "core/SoundBase.h"
#include "platform/Context.h"
#include "platform/GameObject.h"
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

Routine GameEvent::WinAction() {
    Scene& s = *scene();
    winStarted = true;
    PlayerProfile::Of(context()).AddLife(1);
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
    keys::Won.Set(context().prefs(), 1);
    LevelSession* session = LevelSession::In(s);
    const int level = session ? session->currentLevel : 0;
    const int stars = session ? session->model().stars() : 0;
    const int64_t score = session ? session->model().score() : 0;
    if (keys::StarsCount(level).Get(context().prefs()) < stars) keys::StarsCount(level).Set(context().prefs(), stars);
    // The stored best is a 32-bit preference; a larger score is kept as its largest value.
    const int kept = int(std::min<int64_t>(score, std::numeric_limits<int>::max()));
    if (keys::Score(level).Get(context().prefs()) < kept) keys::Score(level).Set(context().prefs(), kept);
    ShowUnderCanvas(s, "LevelCleared", false);
    ShowUnderCanvas(s, "letterBurst", false);
    GameStateStore::Of(context()).Set(GameState::WinMenu);
}

}  // namespace gp
