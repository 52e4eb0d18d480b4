/*
 * Switches groups of map pictures on and off as the camera moves, and keeps the walker's and the
 * levels' pictures in step with the game. Culling compares each group's heights with the view
 * after the frame's updates; the two looks poll their mover or level and swap pictures only when
 * the state differs from the one last drawn. Targets are fetched through references on each call,
 * and missing ones are skipped.
 */
#include "content/MapView.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/SpriteLibrary.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextRenderer.h"
#include "platform/Time.h"
#include "progress/MapCamera.h"
#include "progress/MapLevel.h"
#include "progress/WaypointsMover.h"

namespace gp::content {

void MapCulling::Refresh() {
    Camera* camera = GetComponent<Camera>();
    const float half = camera ? camera->orthographicSize : 7.2f;
    const float y = gameObject()->position().y;
    lastY_ = y;
    const float lo = y - half - kMargin, hi = y + half + kMargin;
    active_ = 0;
    for (Group& g : groups) {
        GameObject* o = g.object.get();
        if (!o) continue;
        // With the view's centre at 10 and half height 7.2, lo is 1.3 and hi 18.7: a group from 18
        // to 24 is on, one from 19 is off.
        const bool on = g.top >= lo && g.bottom <= hi;
        if (on) ++active_;
        if (o->activeSelf() != on) o->SetActive(on);
    }
}

// lastY_ starts far away, so the first call refreshes. Groups added later wait for the view to
// move unless Refresh is called.
void MapCulling::LateUpdate() {
    // Groups only change when the view has moved by a fair part of the margin.
    if (std::abs(gameObject()->position().y - lastY_) < kMargin * 0.25f) return;
    Refresh();
}

void PellinaLook::Update() {
    SpriteRenderer* sr = body.get();
    WaypointsMover* m = mover.get();
    if (!sr || !m) return;
    const float x = m->gameObject()->position().x;
    int frame = 0;
    if (m->IsRunning()) {
        stepTime_ += Time::deltaTime;
        // Swaps frames 1 and 2 every 0.16 seconds: at 0.2 the division gives 1, so frame 2 shows.
        frame = 1 + int(stepTime_ / 0.16f) % 2;
        if (std::abs(x - lastX_) > 1e-4f) sr->flipX = x < lastX_;
    } else {
        stepTime_ = 0;
    }
    lastX_ = x;
    if (frame == frame_) return;
    frame_ = frame;
    static const char* frames[] = {"pellina", "pellina_step1", "pellina_step2"};
    sr->sprite = SpriteLibrary::Get(frames[frame]);
}

void LockedLook::Set(Ref<MapLevel> level, Ref<SpriteRenderer> badge, Ref<TextRenderer> number) {
    level_ = std::move(level);
    badge_ = std::move(badge);
    number_ = std::move(number);
    Update();
}

void LockedLook::Update() {
    MapLevel* l = level_.get();
    if (!l) return;
    const int locked = l->IsLocked ? 1 : 0;
    if (locked == shown_) return;
    shown_ = locked;
    if (SpriteRenderer* b = badge_.get()) b->sprite = SpriteLibrary::Get(locked ? "map_level_locked" : "map_level_open");
    if (TextRenderer* t = number_.get()) {
        t->SetColor(locked ? Color(0.86f, 0.88f, 0.95f, 1) : Color::White());
        t->outlineColor = locked ? Color(0.2f, 0.22f, 0.35f, 1) : Color(0.35f, 0.05f, 0.2f, 1);
    }
    // No empty star slots under a level not yet reached.
    for (const char* slot : {"StarsHoster/Slot1", "StarsHoster/Slot2", "StarsHoster/Slot3"})
        if (GameObject* o = gameObject()->Find(slot)) o->SetActive(!locked);
}

}  // namespace gp::content
