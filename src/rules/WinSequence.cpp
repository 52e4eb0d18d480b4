// The win sequence: the field falls away, every shot left flies off as a
// bonus bubble worth 300, and the stars and best score are kept.

#include <algorithm>
#include <limits>
#include <vector>

#include "board/Square.h"
#include "bubbles/Ball.h"
#include "core/LevelData.h"
#include "platform/GameObject.h"
#include "core/PrefKeys.h"
#include "rules/PlayerProfile.h"
#include "platform/Scene.h"
#include "play/mainscript.h"
#include "rules/GameEvent.h"
#include "core/SoundBase.h"

namespace gp {

namespace {

void ShowUnderCanvas(Scene& s, const std::string& name, bool on) {
    if (GameObject* canvas = s.Find("Canvas"))
        if (GameObject* o = canvas->Find(name)) o->SetActive(on);
}

std::vector<Ref<Ball>> TaggedBalls(Scene& s) {
    std::vector<Ref<Ball>> out;
    for (GameObject* o : s.FindGameObjectsWithTag("Ball"))
        if (Ball* b = o->GetComponent<Ball>()) out.push_back(b->ref<Ball>());
    return out;
}

// Bubbles that start falling in one frame at most. A falling bubble is a
// new body for the physics; the fullest board (1320 bubbles) dropped in one
// frame stalls it for several frames, so the field falls in waves.
constexpr size_t kFallsPerFrame = 100;

// The resting bubbles, lowest first: the field falls away from the bottom.
std::vector<Ref<Ball>> RestingLowestFirst(Scene& s) {
    std::vector<Ref<Ball>> out;
    for (auto& r : TaggedBalls(s))
        if (Ball* b = r.get(); b && !b->enabled()) out.push_back(r);
    std::stable_sort(out.begin(), out.end(), [](const Ref<Ball>& a, const Ref<Ball>& b) {
        return a->gameObject()->position().y < b->gameObject()->position().y;
    });
    return out;
}

}  // namespace

Routine GameEvent::WinAction() {
    Scene& s = *scene();
    winStarted = true;
    if (PlayerProfile* profile = PlayerProfile::Current()) profile->AddLife(1);
    // The cheer of the last big pop has its moment first.
    if (BannerShowing()) co_await WaitWhile([] { return BannerShowing(); });
    ShowUnderCanvas(s, "LevelCleared", true);
    ShowUnderCanvas(s, "letterBurst", true);
    if (GameObject* music = s.Find("Music")) music->SetActive(false);
    SoundBase::Play("winSound");
    co_await WaitSeconds(1.0f);

    SoundBase::Play("aplauds");
    {
        std::vector<Ref<Ball>> resting = RestingLowestFirst(s);
        for (size_t i = 0; i < resting.size(); ++i) {
            if (i > 0 && i % kFallsPerFrame == 0) co_await NextFrame();
            if (Ball* b = resting[i].get(); b && !b->enabled()) b->StartFall();
        }
    }
    co_await WaitSeconds(1.0f);

    std::vector<Ref<Ball>> field;
    if (mainscript* m = mainscript::Instance())
        if (GameObject* container = m->Balls.get())
            for (GameObject* child : container->children())
                if (Ball* b = child->GetComponent<Ball>()) field.push_back(b->ref<Ball>());
    for (auto& r : field)
        if (Ball* b = r.get()) b->StartFall();

    // Every shot left is fired from the second slot, which keeps refilling.
    for (;;) {
        mainscript* m = mainscript::Instance();
        Square* second = m && m->boxSecond ? m->boxSecond->GetComponent<Square>() : nullptr;
        if (second && second->Busy()) {
            co_await WaitSeconds(0.1f);
            m = mainscript::Instance();
            second = m && m->boxSecond ? m->boxSecond->GetComponent<Square>() : nullptr;
            if (second)
                if (Ball* b = second->Busy()) {
                    LevelData::LimitAmount(LevelData::LimitAmount() - 1);
                    second->SetBusy(nullptr);
                    if (GameObject* container = m->Balls.get()) b->gameObject()->SetParent(container, true);
                    b->gameObject()->tag = "Ball";
                    b->PushBallAFterWin();
                }
        }
        co_await NextFrame();
        if (LevelData::LimitAmount() <= 0) break;
    }
    for (auto& r : field)
        if (Ball* b = r.get()) b->StartFall();

    // Whatever is left on the launcher side flies off too.
    for (;;) {
        auto left = TaggedBalls(s);
        if (left.empty()) {
            co_await WaitSeconds(1.0f);
            break;
        }
        co_await WaitSeconds(0.1f);
        for (auto& r : TaggedBalls(s))
            if (Ball* b = r.get(); b && !b->falling) {
                b->gameObject()->tag = "Destroy";
                b->PushBallAFterWin();
            }
    }

    SetGameStatus(GameState::WinBanner);
    keys::Won.Set(1);
    mainscript* m = mainscript::Instance();
    int level = m ? m->currentLevel : 0;
    int stars = m ? m->stars : 0;
    if (keys::StarsCount(level).Get() < stars) keys::StarsCount(level).Set(stars);
    // The stored best is a 32-bit preference; a larger score is kept as its largest value.
    const int kept = int(std::min<int64_t>(mainscript::score, std::numeric_limits<int>::max()));
    if (keys::Score(level).Get() < kept) keys::Score(level).Set(kept);
    ShowUnderCanvas(s, "LevelCleared", false);
    ShowUnderCanvas(s, "letterBurst", false);
    SetGameStatus(GameState::WinMenu);
}

}  // namespace gp
