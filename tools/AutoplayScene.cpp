// The autoplayer in the game scene: the aiming line swept through the
// pointer, read off the scene's own line, and the shot released there.
#include "tools/Autoplayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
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
#include "rules/Lamp.h"
#include "rules/GameEvent.h"
#include "tools/ScriptedPlayer.h"

namespace gp {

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

double EffectValue(const Prediction& p, Powerups power);

// How much a player would like hitting `t` with `colour`.
double Value(const Prediction& p, ItemColor colour) {
    Ball* t = p.target.get();
    if (!t) return p.ceiling ? 1.0 : -5.0;
    // A power-up bubble of the level goes off when a plain shot lands by it.
    if (t->itemType() == ItemTypes::Extra && !t->executed) return EffectValue(p, t->powerUp);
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

// How much a player would like a power-up shot aimed at what `p` ends on:
// the bubbles its effect would take, counted around the aimed-at bubble
// (the shot lands beside it).
double EffectValue(const Prediction& p, Powerups power) {
    Ball* t = p.target.get();
    creatorBall* board = creatorBall::Instance();
    Square* at = t ? t->square.get() : nullptr;
    if (!at || !board) return -1e9;
    std::vector<Square*> cells;
    switch (power) {
        case Powerups::FIRE: cells = board->GetSquaresAround(at, 2); break;
        case Powerups::TRIPLE: cells = board->GetSquaresAround(at, 1); break;
        case Powerups::GROW:
            for (int r = at->row; r >= 0; --r) cells.push_back(board->GetSquare(r, at->col));
            break;
        case Powerups::WATER:
            for (int c = 0; c < creatorBall::columns; ++c) cells.push_back(board->GetSquare(at->row, c));
            break;
        case Powerups::NONE: return -1e9;
    }
    int taken = 0;
    for (Square* s : cells)
        if (Ball* b = s ? s->Busy() : nullptr; b && !b->Destroyed() && (b->color() != ItemColor::Unbreakable || power == Powerups::WATER))
            ++taken;
    // Taken bubbles score like a popped group; the higher, the more falls with them.
    return 60 + 30.0 * taken + 2.0 * t->gameObject()->position().y;
}

// The full lamp whose power-up does best, and where to aim it; `margin` is
// what a lamp must beat the plain shot by (stocks are worth keeping, the
// red lamp fills again with play).
struct LampPick {
    Lamp* lamp = nullptr;
    double value = -1e9;
    Prediction aim;
};

LampPick BestLamp(Scene& scene, const std::vector<Prediction>& seen) {
    LampPick best;
    for (Lamp* lamp : scene.FindObjectsOfType<Lamp>()) {
        if (!lamp->isActiveAndEnabled() || !lamp->CanBeUsed()) continue;
        const double margin = lamp->colorLamp == ItemColor::RED ? 0 : 120;
        for (const Prediction& p : seen) {
            const double v = EffectValue(p, lamp->powerup) - margin;
            if (v > best.value) best = {lamp, v, p};
        }
    }
    return best;
}

}  // namespace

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
        // A full lamp, when its effect takes more than the best plain shot.
        if (LampPick lamp = BestLamp(player.scene(), seen); lamp.lamp && lamp.value > std::max(bestNow, bestNext)) {
            std::string why;
            if (player.UseLamp(lamp.lamp->colorLamp, why)) {
                ShotResult sr = player.Shoot(lamp.aim.aim);
                if (std::getenv("GLIMMERPOP_AUTOPLAY_TRACE")) std::fprintf(stderr, "%s\n", sr.ToJson().c_str());
                continue;
            }
        }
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
    const GameState end = player.EndState();
    result.won = end == GameState::WinMenu || end == GameState::WinBanner;
    result.state = result.won ? PlayState::Won : player.Ended() ? PlayState::OutOfShots : PlayState::Aiming;
    result.stars = m ? m->stars : 0;
    result.score = mainscript::score;
    result.scoreAtWin = result.score;
    result.shots = player.shotsFired();
    return result;
}

}  // namespace gp
