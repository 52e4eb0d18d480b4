/*
 * Plays the power-up effects that clear several cells, mostly as coroutines spread over many
 * frames. Each gathers its cells first, covers them with effect objects, hides the bubbles
 * beneath, and pops them in a later step before calling back. Cells and bubbles are held by Ref,
 * because they may go during a wait. `running_` counts the coroutines at work, so each path out
 * after the increment must give its count back. The light line needs no coroutine here and hands
 * its bubbles straight to the FieldHost.
 */
#include "bubbles/PowerupEffects.h"

#include <algorithm>

#include "board/Square.h"
#include "board/creatorBall.h"
#include "bubbles/Ball.h"
#include "bubbles/EffectParts.h"
#include "bubbles/FieldHost.h"
#include "bubbles/WaitForDestroyComponent.h"
#include "platform/GameObject.h"
#include "platform/Layers.h"
#include "platform/ParticleEmitter.h"
#include "platform/Physics2D.h"
#include "platform/Collider2D.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/Templates.h"
#include "core/SoundBase.h"

namespace gp {

namespace {

// Draws an effect (and every picture and particle of it) `above` orders in
// front of a bubble, on the bubble's own sorting layer.
void DrawAbove(GameObject* effect, const Ball& bubble, int above) {
    // Effects may be null, as MakeAt returns null when the template gives no object; without a
    // bubble sprite the effect keeps its own order.
    const SpriteRenderer* sr = bubble.sprite();
    if (!effect || !sr) return;
    for (auto* s : effect->GetComponentsInChildren<SpriteRenderer>()) {
        s->sortingLayerName = sr->sortingLayerName;
        s->sortingOrder = sr->sortingOrder + above;
    }
    for (auto* e : effect->GetComponentsInChildren<ParticleEmitter>()) {
        e->sortingLayerName = sr->sortingLayerName;
        e->sortingOrder = sr->sortingOrder + above;
    }
}

// An effect template made at a cell and hung from it, keeping its size
// (cells are scaled to the grid spacing).
GameObject* MakeAt(const std::string& path, Square* cell) {
    GameObject* c = cell->gameObject();
    GameObject* o = Templates::Instantiate(path, c->position(), c->rotation());
    if (o) o->SetParent(c, true);
    return o;
}

void Remove(std::vector<Ref<GameObject>>& objects) {
    for (auto& r : objects)
        if (GameObject* o = r.get()) o->scene()->Destroy(o);
    objects.clear();
}

}  // namespace

// --- fire and triple -------------------------------------------------------

void PowerupEffects::ShowBlast(Vector3 at, float scale) {
    GameObject* blast = specialBallBlast.get();
    if (!blast) return;
    // Only x and y come from the caller; the picture keeps its own depth.
    blast->SetPosition({at.x, at.y, blast->position().z});
    blast->SetLocalScale({scale, scale, 1});
    // Shown again from the start when a second blast comes before it hid.
    blast->SetActive(false);
    blast->SetActive(true);
}

void PowerupEffects::DestroyAround(Ball& thisBall, int radius, std::function<void()> callback) {
    StartCoroutine(DestroyAroundCor(thisBall.ref<Ball>(), radius, std::move(callback)));
}

void PowerupEffects::TakeForBlast(Square* cell, const std::string& effect, std::vector<Ref<GameObject>>& effects,
                                  std::vector<Ref<Ball>>& pops) {
    // The effect appears on empty cells too. A bubble found there is hidden and marked now but
    // only listed in `pops`, so the whole blast pops together after the rings have spread.
    GameObject* fx = MakeAt(effect, cell);
    if (fx) effects.push_back(fx->ref());
    Ball* in = cell->Busy();
    if (!in) return;
    in->HideBallAndPrefabs();
    WaitForDestroyComponent::Mark(in->gameObject());
    pops.push_back(in->ref<Ball>());
    DrawAbove(fx, *in, 50);
}

Routine PowerupEffects::DestroyAroundCor(Ref<Ball> thisBall, int radius, std::function<void()> callback) {
    Ball* b = thisBall.get();
    creatorBall* board = creatorBall::Instance();
    Square* own = b ? b->square.get() : nullptr;
    // The callback must run even when there is nothing to do, or the caller would wait for an end
    // that never comes.
    if (!own || !board) {
        if (callback) callback();
        co_return;
    }
    ++running_;
    // Power, position and cell are read before the first wait; the bubble may be gone afterwards
    // and `b` is not used again.
    const std::string& effect = b->powerUp == Powerups::TRIPLE ? tripleEffect : fireEffect;
    const Vector3 at = b->gameObject()->position();
    // The blast spreads in rings: the bubble's own cell, the cells touching
    // it, then the ring beyond.
    std::vector<Ref<Square>> near, far;
    for (Square* s : board->GetSquaresAround(own, radius)) {
        if (s == own) continue;
        // Splits by distance from the bubble: a cell 0.8 away goes to `near`, one 1.5 away to
        // `far`.
        const float d = Vector3::Distance(s->gameObject()->position(), at);
        (d > 0 && d <= 0.9f ? near : far).push_back(s->ref<Square>());
    }
    std::vector<Ref<GameObject>> effects;
    std::vector<Ref<Ball>> pops;
    TakeForBlast(own, effect, effects, pops);
    co_await NextFrame();
    for (auto* ring : {&near, &far})
        for (auto& r : *ring) {
            if (Square* s = r.get()) TakeForBlast(s, effect, effects, pops);
            co_await WaitSeconds(0.0001f);
        }
    // Three sounds, about 0.1 s apart, play while the bubbles are hidden but not yet popped.
    for (int i = 0; i < 3; ++i) {
        co_await WaitSeconds(0.1f);
        SoundBase::Play("pops");
    }
    FieldHost* m = FieldHost::Instance();
    if (!m) {
        --running_;
        if (callback) callback();
        co_return;
    }
    // The count is given back only when the pops have ended. The component is reached through a
    // Ref, as it may be gone by then, and `mutable` lets Remove empty the lambda's own copy of the
    // effects.
    m->destroyBallsArray(pops, 0, false, [self = ref<PowerupEffects>(), effects, callback]() mutable {
        if (PowerupEffects* fx = self.get()) --fx->running_;
        if (!callback) return;
        Remove(effects);
        callback();
    });
}

// --- grow ------------------------------------------------------------------

void PowerupEffects::GrowEffectPub(Ball& thisBall, std::function<void()> callback) {
    StartCoroutine(GrowEffect(thisBall.ref<Ball>(), std::move(callback)));
}

Routine PowerupEffects::GrowEffect(Ref<Ball> thisBall, std::function<void()> callback) {
    Ball* b = thisBall.get();
    creatorBall* board = creatorBall::Instance();
    Square* own = b ? b->square.get() : nullptr;
    if (!own || !board) {
        if (callback) callback();
        co_return;
    }
    ++running_;
    SoundBase::Play("leaf");
    // The cell straight above is the default; a bubble found by the aiming line, if it sits in a
    // cell, takes its place.
    Square* start = board->GetSquare(own->row - 1, own->col);
    if (FieldHost* m = FieldHost::Instance())
        if (Ball* aimed = m->BallOnLine[0].get(); aimed && aimed->square) start = aimed->square.get();
    // Ten rows up from the start cell; above row 0 the top cell comes again,
    // so a leaf climbs the whole height even from the top rows.
    std::vector<Ref<Square>> cells;
    // k runs from 0 to 10, giving 11 entries: from row 12, rows 12 down to 2. With no start cell
    // the list stays empty, both loops are skipped and the callback still runs.
    for (int k = 0; k <= 10 && start; ++k) cells.push_back(board->GetSquare(start->row - k, start->col)->ref<Square>());
    // Copied before the bubble is destroyed, since the template name is needed through all the
    // waits below.
    const std::string leafTemplate = b->LeafEffect;
    b->HideBallAndPrefabs();
    b->destroy(false, nullptr, nullptr);

    std::vector<Ref<GameObject>> leaves;
    for (auto& r : cells) {
        Square* s = r.get();
        GameObject* leaf = s ? MakeAt(leafTemplate, s) : nullptr;
        // An empty Ref is stored when no leaf was made, so that leaves[i] still belongs to
        // cells[i] in the second loop.
        leaves.push_back(leaf ? leaf->ref() : Ref<GameObject>());
        if (!s) continue;
        if (Ball* in = s->Busy()) {
            WaitForDestroyComponent::Mark(in->gameObject());
            DrawAbove(leaf, *in, 20);
        }
        // The wait ends when the leaf is grown or has been removed. The cell's bubble is asked for
        // again afterwards, because it may have changed in the meantime.
        Ref<GameObject> growing = leaves.back();
        while (growing && !LeafGrow::Grown(growing.get())) co_await NextFrame();
        if (Ball* in = s->Busy()) in->HideBallAndPrefabs();
        co_await NextFixedStep();
    }
    // The pops follow in the same order as the climb, 0.05 s apart, so 11 cells take about 0.55 s.
    // Each leaf goes together with its cell's bubble.
    for (size_t i = 0; i < cells.size(); ++i) {
        if (Square* s = cells[i].get())
            if (Ball* in = s->Busy()) in->destroy(false, nullptr, nullptr);
        if (GameObject* leaf = leaves[i].get()) scene()->Destroy(leaf);
        co_await WaitSeconds(0.05f);
    }
    --running_;
    if (callback) callback();
}

// --- water and the light line ----------------------------------------------

Square* PowerupEffects::WaterTarget(Ball& ball) {
    // The choices run from weakest to strongest, each later one replacing the earlier: a filled
    // neighbour, the bubble's own cell, then the cell aimed at. Without a board the own cell is
    // returned, which may be null.
    creatorBall* board = creatorBall::Instance();
    FieldHost* m = FieldHost::Instance();
    Square* own = ball.square.get();
    if (!board || !own) return own;
    const int r = own->row, c = own->col;
    // For a bubble at row 5, column 4 this looks at (4,4), then (4,5), (4,6), (4,2), (5,5) and
    // (5,3), and keeps the first filled one. If none is filled, the last one looked up stays, and
    // it may be empty or null.
    Square* chosen = board->GetSquare(r - 1, c);
    if (!chosen) chosen = board->GetSquare(r - 1, c - 1);
    // Along the row above, then beside the bubble, until a cell holds one.
    const int tries[][2] = {{r - 1, c + 1}, {r - 1, c + 2}, {r - 1, c - 2}, {r, c + 1}, {r, c - 1}};
    for (auto [tr, tc] : tries)
        if (!chosen || !chosen->Busy()) chosen = board->GetSquare(tr, tc);
    // A bubble of the level (or one in the top row) washes its own row; a
    // shot washes the row it was aimed at.
    const bool current = m && m->lauchingBall.get() == &ball;
    // So the neighbour search above counts only for the bubble in the catapult, and only below row
    // 0.
    if (!current || r == 0) chosen = own;
    const bool latest = m && m->latestLaunchedBall.get() == &ball;
    if (latest)
        if (Ball* aimed = m->BallOnLine[0].get(); aimed && aimed->square) chosen = aimed->square.get();
    // A shot whose aimed cell has emptied falls back to its own cell.
    if ((!chosen || !chosen->Busy()) && latest) chosen = own;
    return chosen;
}

std::vector<Ball*> PowerupEffects::GetLine(Ball& ball) {
    // The bubble itself is put in first, so it is in the list even if the cast misses it, and the
    // search below keeps it from being added twice.
    std::vector<Ball*> line{&ball};
    const Vector2 at = ball.gameObject()->position().xy();
    const int ballLayer = LayerMask::NameToLayer("Ball");
    // The cast reaches 10 units to each side: from x = 2 it runs from -8 to 12.
    for (const RaycastHit2D& hit : Physics2D::LinecastAll(at - Vector2{10, 0}, at + Vector2{10, 0},
                                                           LayerMask::GetMask({"Ball"}))) {
        GameObject* o = hit.collider ? hit.collider->gameObject() : nullptr;
        Ball* b = o && o->layer() == ballLayer ? o->GetComponent<Ball>() : nullptr;
        if (b && std::find(line.begin(), line.end(), b) == line.end()) line.push_back(b);
    }
    return line;
}

void PowerupEffects::DestroyLine(Ball& ball, bool waterEffect, std::function<void()> callback) {
    creatorBall* board = creatorBall::Instance();
    Square* own = ball.square.get();
    FieldHost* m = FieldHost::Instance();
    // Water takes the board cells of the row, up to 10 columns to each side. Without a board or a
    // cell the list is empty, but the coroutine still runs and calls back.
    if (waterEffect) {
        std::vector<Ref<Square>> cells;
        if (board && own)
            for (Square* s : board->GetSquares({float(own->col - 10), float(own->row)},
                                               {float(own->col + 10), float(own->row)}))
                if (s) cells.push_back(s->ref<Square>());
        StartCoroutine(WaterEffectCor(ball.ref<Ball>(), std::move(cells), std::move(callback)));
        return;
    }
    if (!m) {
        if (callback) callback();
        return;
    }
    // The whole line counts as one step of the combo, however many bubbles it takes.
    m->SetComboCount(m->ComboCount() + 1);
    std::vector<Ref<Ball>> list;
    for (Ball* b : GetLine(ball)) list.push_back(b->ref<Ball>());
    m->destroyBallsArray(std::move(list), 0, false, std::move(callback));
}

Routine PowerupEffects::WaterEffectCor(Ref<Ball> ball, std::vector<Ref<Square>> cells, std::function<void()> callback) {
    ++running_;
    // Taken before the shot is destroyed below, as that may be this very bubble.
    const Vector3 from = ball ? ball->gameObject()->position() : Vector3{};
    for (auto& r : cells)
        if (Square* s = r.get())
            if (Ball* in = s->Busy()) in->disableBasicExplosion = true;
    // Nearest cells come first, so the water spreads outwards. Missing cells get a huge distance
    // and go last, and the stable sort keeps equally distant cells in their row order: distances
    // 1, 0, 1 become own, left, right if the row came left to right.
    std::stable_sort(cells.begin(), cells.end(), [from](const Ref<Square>& a, const Ref<Square>& b) {
        const float da = a ? Vector3::Distance(a->gameObject()->position(), from) : 1e9f;
        const float db = b ? Vector3::Distance(b->gameObject()->position(), from) : 1e9f;
        return da < db;
    });
    if (FieldHost* m = FieldHost::Instance())
        if (Ball* shot = m->latestLaunchedBall.get()) shot->destroy(false, nullptr, nullptr);

    std::vector<Ref<GameObject>> splashes;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (Square* s = cells[i].get()) {
            GameObject* splash = MakeAt(waterExplosion, s);
            if (splash) {
                WaitForDestroyComponent::Mark(splash);
                splashes.push_back(splash->ref());
            }
            if (Ball* in = s->Busy()) {
                in->HideBallAndPrefabs();
                DrawAbove(splash, *in, 20);
            }
        }
        // Waits after entries 0, 2, 4 and so on: the first cell comes alone, then two at a time.
        // Eleven cells make six waits, about 0.12 s.
        if (i % 2 == 0) co_await WaitSeconds(0.02f);
    }
    SoundBase::Play("wave");
    // A water bubble the wave reaches goes with it: it starts no wave of its own.
    static const std::vector<Powerups> kNoSecondWave{Powerups::WATER};
    for (auto& r : cells) {
        if (Square* s = r.get())
            if (Ball* in = s->Busy()) {
                WaitForDestroyComponent::Mark(in->gameObject());
                // destroy gets a pointer to the list, which is static and so stays valid after
                // this coroutine has ended.
                in->destroy(true, &kNoSecondWave, nullptr);
            }
        co_await WaitSeconds(0.01f);
    }
    // The splashes, marked as pending since they were made, stay until the whole row has been told
    // to pop.
    Remove(splashes);
    --running_;
    if (callback) callback();
}

void PowerupEffects::LightLine(Ball& ball) {
    const Vector3 at = ball.gameObject()->position();
    // The lightning is only a picture and is not kept; the pops come from DestroyLine, with no
    // callback to wait for.
    Templates::Instantiate(lightningLine, {at.x, at.y, at.z - 5});
    DestroyLine(ball, false, nullptr);
}

}  // namespace gp
