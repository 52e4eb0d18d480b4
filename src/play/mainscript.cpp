#include "play/mainscript.h"

#include <algorithm>

#include "board/Square.h"
#include "board/creatorBall.h"
#include "bubbles/PowerupEffects.h"
#include "core/GameIdentity.h"
#include "core/GameLayers.h"
#include "core/LevelData.h"
#include "platform/AdNetwork.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider2D.h"
#include "platform/CircleCollider2D.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Layers.h"
#include "platform/Physics2D.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/SoleInstance.h"
#include "platform/Time.h"
#include "core/PrefKeys.h"
#include "core/GameStateStore.h"
#include "core/LevelCounter.h"
#include "core/SoundBase.h"

namespace gp {

mainscript* mainscript::inst_ = nullptr;
std::function<void(float)> mainscript::updateProgressBar;
std::function<bool()> mainscript::backKeyTaken;

void mainscript::Awake() {
    if (!ClaimInstance(inst_, this)) return;
    Register(this);
    LevelCounter::levelsCounted += 1;
    if (LevelCounter::ensureProfile) LevelCounter::ensureProfile(gameObject());
    // The level played is the stored open level, as picking it on the map
    // stores it; a game opened with no level stored plays level 1 and
    // stores that, so the counters and the win record read the same number.
    currentLevel = std::max(1, keys::OpenLevel.Get(keys::OpenLevelPlayDefault));
    if (keys::OpenLevel.Get() != currentLevel) keys::OpenLevel.Set(currentLevel);
    int sound = keys::Sound.Get();
    if (SoundBase* sb = SoundBase::Instance(); sb && sb->audioSource) sb->audioSource->volume = float(sound);
    AudioMixer::SetFloat(game::kSoundVolume, sound != 0 ? 1.f : -80.f);
    if (auto* fx = GetComponent<PowerupEffects>()) effects = fx->ref<PowerupEffects>();
    if (GameObject* c = scene()->Find("Creator"))
        if (auto* cb = c->GetComponent<creatorBall>()) creator = cb->ref<creatorBall>();
    if (GameObject* t = scene()->Find("TopBorder")) TopBorder = t->ref();
    if (GameObject* b = scene()->Find("-Ball")) Balls = b->ref();
    if (GameObject* b = scene()->Find("borderForRoundedLevels")) roundTopBorder = b->position().y;
    LevelData::readStars = [] { return inst_ ? inst_->stars : 0; };
    LevelData::writeCurrentLevel = [](int level) {
        if (inst_) inst_->currentLevel = level;
    };
}

void mainscript::Start() {
    score = 0;
    colorsDict.clear();
    noSound = keys::noSound.Get() == 1;
    GameStateStore::Set(GameState::WaitForPopup);
    destroyListener_ = Ball::OnDestroy.Add([this](ItemColor c) { BlockGame(c); });
    keys::Won.Set(0);
    Prefs::Current().Save();
}

void mainscript::OnDestroy() {
    if (destroyListener_) Ball::OnDestroy.Remove(destroyListener_);
    destroyListener_ = 0;
    if (inst_ == this) {
        inst_ = nullptr;
        Register(nullptr);
        LevelData::readStars = nullptr;
        LevelData::writeCurrentLevel = nullptr;
    }
}

void mainscript::Update() {
    deltaTime += (Time::deltaTime - deltaTime) * 0.1f;
    if (auto* src = GetComponent<AudioSource>()) src->volume = noSound ? 0.f : 1.f;
    // A back key an advert card or a screen over the level took is not the level's.
    if (Input::GetKeyDown(KeyCode::Escape) && !AdNetwork::Current().HoldsBackKey() &&
        !(backKeyTaken && backKeyTaken())) {
        // Once the level is decided there is no play left to pause: a pause
        // then would hand the resume a finished level to start again.
        if (scene()->activeSceneName() != "game")
            scene()->Quit();
        else if (!LevelHasEnded(GameStateStore::Get()))
            GameStateStore::Set(GameState::Pause);
    }
    if (dropDownTime != 0 && Time::time > dropDownTime) {
        dropDownTime = 0;
        StartCoroutine(getBallsForMesh());
    }

    // Win and out of shots. A round field counts as complete once a shot
    // has reached its centre, so it is declared won here like the others.
    const GameState st = GameStateStore::Get();
    const bool complete = LevelData::CheckTargetComplete();
    if (complete && (st == GameState::Playing || st == GameState::BlockedGame)) {
        GameStateStore::Set(GameState::WinProccess);
    } else if (st == GameState::Playing && !block) {
        if (complete)
            GameStateStore::Set(GameState::WinProccess);
        else if (LevelData::LimitAmount() <= 0 && !newBall && !complete && st != GameState::WinProccess)
            GameStateStore::Set(GameState::OutOfMoves);
    }

    // The score bar, then the stars.
    if (LevelData::star3 > 0 && LevelData::star1 > 0 && updateProgressBar) {
        double s1 = LevelData::star1, s3 = LevelData::star3;
        double fill = (double(score) * 100.0) / ((s1 / (s1 * 100.0 / s3)) * 100.0) / 100.0;
        updateProgressBar(float(fill));
    }
    const int thresholds[3] = {LevelData::star1, LevelData::star2, LevelData::star3};
    for (int i = 0; i < 3; ++i)
        if (score >= thresholds[i]) {
            stars = std::max(stars, i + 1);
            if (GameObject* icon = starsObject[size_t(i)].get()) icon->SetActive(true);
        }
}

void mainscript::SetComboCount(int n) {
    comboCount_ = n;
    if (n >= 1) SoundBase::Play("combo", std::min(n - 1, 4));
    if (n >= 6) SoundBase::Play("combo", 3);
}

bool mainscript::ReleaseWouldShoot(const Ball* b, Vector3 aim) const {
    if (!b || b->launched || b->setTarget || newBall2 || !b->newBall) return false;
    const GameState st = GameStateStore::Get();
    if (st != GameState::Playing && st != GameState::WaitForTarget2) return false;
    if (creatorBall* c = creator.get(); c && c->levelMoving) return false;
    return aim.y > lowerLineAngle && aim.y < 6;
}

void mainscript::BlockGame(ItemColor) {
    block = true;
    creatorBall* c = creator.get();
    // Only the blocking routine clears the block, so one runs whenever it
    // is set: a bubble popped outside a group (a missed shot bursting, a
    // pop on a round field, which never scrolls) would otherwise hold the
    // out-of-shots check off for good.
    if (!blockCheckStarted || (c && c->levelMoving)) StartCoroutine(GameBlocker());
}

bool mainscript::EndsPlay(GameState s) { return LevelHasEnded(s) || s == GameState::Pause; }

Routine mainscript::GameBlocker() {
    blockCheckStarted = true;
    co_await NextFrame();
    for (;;) {
        bool destroying = std::any_of(destroyingBalls.begin(), destroyingBalls.end(), [](const Ref<Ball>& r) {
            Ball* b = r.get();
            return b && b->color() != ItemColor::Unbreakable && !b->Destroyed();
        });
        creatorBall* c = creator.get();
        if (!destroying && !(c && c->levelMoving) && GameStateStore::Get() != GameState::BlockedGame) break;
        co_await NextFrame();
    }
    blockCheckStarted = false;
    // Back to play, but never out of a level's ending: the out-of-shots
    // and win sequences, the offer and the pause own the state then.
    if (!EndsPlay(GameStateStore::Get())) GameStateStore::Set(GameState::Playing);
    destroyingBalls.clear();
    block = false;
}

// After a shot: free cells take the bubble lying on them.
Routine mainscript::getBallsForMesh() {
    if (creatorBall* c = creator.get())
        c->ForEachBubbleOnCells(0.1f, [](Square& sq, Ball& b) {
            if (!sq.Busy()) sq.SetBusy(&b);
        });
    co_await WaitSeconds(0.2f);
}

void mainscript::connectNearBallsGlobal() {
    fixedBalls.clear();
    for (GameObject* o : scene()->FindGameObjectsWithTag("Ball"))
        if (Ball* b = o->GetComponent<Ball>()) {
            fixedBalls.push_back(b->ref<Ball>());
            if (o->layer() == layers::Ball) b->connectNearBalls();
        }
}

}  // namespace gp
