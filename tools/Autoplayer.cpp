#include "tools/Autoplayer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fmt/format.h>
#include <vector>

#include "board/Square.h"
#include "board/creatorBall.h"
#include "bubbles/Ball.h"
#include "core/LevelData.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Layers.h"
#include "platform/Physics2D.h"
#include "platform/Random.h"
#include "platform/Collider2D.h"
#include "platform/Scene.h"
#include "play/mainscript.h"
#include "rules/GameEvent.h"
#include "tools/ScriptedPlayer.h"

namespace gp {

std::string AutoplayResult::ToJson() const {
    return fmt::format(R"({{"level": {}, "won": {}, "stars": {}, "score": {}, "shots": {}, "state": "{}"}})", level,
                       won ? "true" : "false", stars, score, shots, ToString(state));
}

namespace {

struct Prediction {
    Vector3 aim;
    Ref<Ball> target;
    bool bounce = false;
    bool ceiling = false;
};

// The same-coloured group a shot of `colour` would join next to `t`.
int GroupSize(Ball* t, ItemColor colour) {
    if (!t || t->color() != colour) return 0;
    std::vector<Ball*> group{t};
    t->checkNextNearestColor(group, 0);
    return int(group.size());
}

// How much a player would like hitting `t` with `colour`.
double Value(const Prediction& p, ItemColor colour) {
    Ball* t = p.target.get();
    if (!t) return p.ceiling ? 1.0 : -5.0;
    int group = GroupSize(t, colour);
    double v = 0;
    if (group >= 2) v += 100 + 30 * group;  // it pops
    else if (group == 1) v += 20;        // a pair to build on
    else v -= 10;
    // Higher bubbles cut off more below them.
    v += 2.0 * t->gameObject()->position().y;
    TargetType goal = LevelData::GetTarget();
    if (goal == TargetType::Round) {
        for (auto& n : t->nearBalls)
            if (Ball* b = n.get(); b && b->gameObject()->CompareTag("centerball")) v += 400;
        if (t->gameObject()->CompareTag("centerball")) v += 600;
    }
    if (goal == TargetType::RescuePets && group >= 2) {
        std::vector<Ball*> g{t};
        t->checkNextNearestColor(g, 0);
        for (Ball* b : g)
            if (b->itemType() == ItemTypes::Cub) v += 120;
    }
    if (goal == TargetType::Top && t->square && t->square->row <= 1 && group >= 2) v += 40;
    if (p.bounce) v -= 3;
    return v;
}

}  // namespace

AutoplayResult Autoplay(int level, const std::optional<std::string>& levelText, uint64_t seed, std::string& error,
                        ContinuePolicy offer) {
    // Each level from the same seed: a level plays the same alone or in a
    // run of all of them.
    Random::Game().Seed(seed);
    ScriptedPlayer player;
    player.continuePolicy = offer;
    if (!player.Open(level, levelText, error)) {
        AutoplayResult result;
        result.level = level;
        result.state = player.state();
        return result;
    }
    return AutoplayWith(player, level);
}

AutoplayResult AutoplayWith(ScriptedPlayer& player, int level) {
    AutoplayResult result;
    result.level = level;
    for (int guard = 0; guard < 400 && player.WaitReady(); ++guard) {
        mainscript* m = mainscript::Instance();
        Camera* cam = Camera::main();
        Ball* shot = m->lauchingBall.get();
        Vector3 from = shot->gameObject()->position();
        // Sweep the aiming line: press, drag across the field, read what
        // the line ends on for each aim.
        std::vector<Prediction> seen;
        bool pressed = false;
        for (int i = 0; i <= 70; ++i) {
            float angle = (12.f + float(i) * (156.f / 70.f)) * kDeg2Rad;
            Vector3 aim = from + Vector3{std::cos(angle), std::sin(angle), 0} * 4.5f;
            if (aim.y <= m->lowerLineAngle + 0.1f) aim.y = m->lowerLineAngle + 0.1f;
            Vector2 px = cam->WorldToScreenPoint(aim);
            Input::InjectMouseMove(px);
            if (!pressed) Input::InjectMouseButton(0, true, px);
            pressed = true;
            player.Frames(1);
            Prediction p;
            p.aim = aim;
            p.target = m->BallOnLine[0];
            p.bounce = m->touchTheBorder[0];
            p.ceiling = bool(m->reverseMesh[0]);
            seen.push_back(p);
        }
        ItemColor now = shot->color();
        ItemColor next = now;
        if (GameObject* second = m->boxSecond.get())
            if (auto* sq = second->GetComponent<Square>(); sq && sq->Busy()) next = sq->Busy()->color();
        double bestNow = -1e9, bestNext = -1e9;
        Prediction pickNow, pickNext;
        for (auto& p : seen) {
            double a = Value(p, now), b = Value(p, next);
            if (a > bestNow) {
                bestNow = a;
                pickNow = p;
            }
            if (b > bestNext) {
                bestNext = b;
                pickNext = p;
            }
        }
        // Let go below the aiming band: that releases without a shot.
        Vector2 low = cam->WorldToScreenPoint({from.x, m->lowerLineAngle - 1.f, 0});
        Input::InjectMouseMove(low);
        Input::InjectMouseButton(0, false, low);
        player.Frames(1);
        Prediction pick = pickNow;
        if (next != now && bestNext > bestNow + 40 && shot->powerUp == Powerups::NONE) {
            m->ChangeBoost();
            if (!player.WaitReady()) break;
            pick = pickNext;
        }
        ShotResult sr = player.Shoot(pick.aim);
        if (std::getenv("GLIMMERPOP_AUTOPLAY_TRACE")) std::fprintf(stderr, "%s\n", sr.ToJson().c_str());
    }
    player.SettleEnd();
    mainscript* m = mainscript::Instance();
    result.state = player.EndState();
    result.won = result.state == GameState::WinMenu || result.state == GameState::WinBanner;
    result.stars = m ? m->stars : 0;
    result.score = mainscript::score;
    result.shots = player.shotsFired();
    return result;
}

}  // namespace gp
